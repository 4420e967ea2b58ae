/*
 * Lets the style paint the check box, then draws an edge over its indicator and, with the focus, a
 * dotted ring. Both colours come from the palette at each paint and are shaded against the
 * window's background, so they follow a change of palette.
 */
#include "ui/TCheckBox95.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "ui/ReadableColour.h"

void TCheckBox95::paintEvent(QPaintEvent* event) {
    QCheckBox::paintEvent(event);
    QStyleOptionButton option;
    // The option carries the box's present state and size, from which the style works out where
    // the indicator and the ring lie.
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QColor background = palette().color(QPalette::Window);
    // The text colour's shade that reads on the background, halfway towards it: plainly an edge,
    // and not as loud as the caption.
    const QColor text = palette().color(QPalette::WindowText);
    const QColor edge = ReadableShade(QColor::fromRgbF((text.redF() + background.redF()) / 2,
                                                       (text.greenF() + background.greenF()) / 2,
                                                       (text.blueF() + background.blueF()) / 2),
                                      background);
    QPainter painter(this);
    painter.setPen(edge);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size: without the -1,
    // a 13-pixel box would get a 14-pixel edge.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        const QRect ring = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        painter.setPen(
            QPen(ReadableShade(palette().color(QPalette::Highlight), background, kEdgeContrast), 1,
                 Qt::DotLine));
        painter.drawRect(ring.adjusted(0, 0, -1, -1));
    }
}
