#include "ui/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns an sRGB channel from 0 to 1 into linear light; 0.5 becomes about 0.214.
double LinearChannel(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
           0.0722 * LinearChannel(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The larger luminance goes on top, so the order of the colours is irrelevant: black and white
    // give 1.05 / 0.05 = 21 either way.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor DimmedTextColour() {
    return {0x80, 0x80, 0x80};
}

QColor ReadableShade(const QColor& wanted, const QColor& background, double minimum) {
    // Black and white stand at least 4.58 from any colour, so going towards the one that stands
    // further arrives at any text minimum but the last few hundredths of the margin's; there it
    // stops at black or white, the furthest there is.
    const bool lighter =
        ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
    wanted.toHsl().getHsl(&hue, &saturation, &lightness);
    const int step = lighter ? 1 : -1;
    const int end = lighter ? 255 : 0;
    QColor shade = wanted.toRgb();
    while (ContrastRatio(shade, background) < minimum && lightness != end) {
        lightness += step;
        shade = QColor::fromHsl(hue, saturation, lightness).toRgb();
    }
    return shade;
}
