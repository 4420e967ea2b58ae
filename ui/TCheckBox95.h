#pragma once

#include <QCheckBox>

// The window's check box: a plain two-state box on the left of a one-line, left-aligned
// caption. Its own class so that the window's check boxes can be told from any other, and so
// that the box's edge stays visible on any palette: styles draw an unchecked box in shades
// close to the window's background, which on a dark palette all but hides it, and draw the
// focus ring in a tint of the highlight that on a light palette all but hides that.
class TCheckBox95 : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
