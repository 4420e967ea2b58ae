/*
 * Builds a fixed dark palette, and picks between it and the desktop's own by the lightness of the
 * window colour. The choice is a copy, so adjusting its selection leaves the desktop's palette as
 * it was.
 */
#include "ui/DarkPalette.h"

#include <QColor>

#include "ui/ReadableItemText.h"

QPalette DarkPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor dimmed(0x7f, 0x7f, 0x7f);
    const QColor selection(0x2a, 0x82, 0xda);

    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Link, selection);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The calls above name no colour group and so set Disabled too; the dimmed text has to come
    // after them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, dimmed);
    }
    return palette;
}

QPalette ProgramPalette(const QPalette& desktop, bool desktopIsDark) {
    // Lightness runs from 0 to 255: a window of grey 0x35 has 53 and stays, one of grey 0xf0 has
    // 240 and is replaced if the desktop says dark.
    constexpr int kMiddle = 128;
    QPalette palette = desktopIsDark && desktop.color(QPalette::Window).lightness() >= kMiddle
                           ? DarkPalette()
                           : desktop;
    // Also for the selected text of the boxes, which no item delegate draws.
    MakeSelectionReadable(&palette);
    return palette;
}
