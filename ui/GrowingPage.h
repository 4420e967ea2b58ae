#pragma once

#include <functional>
#include <vector>

#include <QRect>
#include <QScrollArea>
#include <QSize>

// A window's controls on a page that grows with the window and never shrinks below the
// window's own size: each control keeps the place it was given at that size, and takes its
// share of the extra width and height by its anchor. Where the window is smaller than the
// page, as on a screen too small for it, scroll bars show the rest.
class GrowingPage : public QScrollArea {
    Q_OBJECT

public:
    // How a control follows the extra width: stays where it is, moves right with the window's
    // right edge, or widens by all of it.
    enum class Across { Stays, Moves, Widens };
    // How it follows the extra height, which an upper and a lower growing control share:
    // stays, grows by the upper share, moves down by the upper share, moves down by the upper
    // share and grows by the lower, or moves down with the bottom edge.
    enum class Down { Stays, GrowsAbove, BelowUpper, GrowsBelow, AtBottom };

    // Takes every control of `window` onto the page, whose smallest size is `smallest`, and
    // fills the window with the page. A control with the property "beneath" set stays beneath
    // the others.
    GrowingPage(QWidget* window, QSize smallest);

    void Anchor(QWidget* control, Across across, Down down);
    // Called after every change of the page's size, once the controls are in their places.
    void OnResized(std::function<void()> resized) { m_resized = std::move(resized); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* Control;
        QRect Smallest;  // its place at the page's smallest size
        Across AcrossRule;
        Down DownRule;
    };

    void PlaceControls();

    QWidget* m_page;
    std::vector<Anchored> m_anchored;
    std::function<void()> m_resized;
};
