/*
 * Moves a window's direct child widgets onto a scrollable page and places the anchored ones anew
 * when the page is resized. The scroll area stretches the page with the window down to the page's
 * minimum size, the event filter sees the resize, and PlaceControls does the arithmetic. Controls
 * must exist before the constructor runs, and have their geometry before Anchor records it.
 */
#include "ui/GrowingPage.h"

#include <algorithm>

#include <QEvent>
#include <QVBoxLayout>

GrowingPage::GrowingPage(QWidget* window, QSize smallest)
    : QScrollArea(window), m_page(new QWidget(this)) {
    setObjectName(QStringLiteral("GrowingPage"));
    m_page->setObjectName(QStringLiteral("Page"));
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        // The scroll area is itself a child of the window by now, so it is in the list and must
        // not be put onto its own page.
        if (control != this) {
            control->setParent(m_page);
        }
    }
    // Taken over in the order they were made, the controls are stacked as they were, save for
    // those that asked to lie beneath the others.
    for (QWidget* control : controls) {
        if (control != this && control->property("beneath").toBool()) {
            control->lower();
        }
    }
    m_page->setMinimumSize(smallest);
    m_page->resize(smallest);
    m_page->installEventFilter(this);
    setWidget(m_page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Only the controls take the focus; the page is no stop of the Tab key.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

void GrowingPage::Anchor(QWidget* control, Across across, Down down) {
    // Records the geometry as it is now, so this must be called while the page has its smallest
    // size; otherwise extra space already handed out would be added again.
    m_anchored.push_back({control, control->geometry(), across, down});
}

bool GrowingPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize) {
        PlaceControls();
    }
    // Passed on in every case: the base class needs the page's resize to update its scroll bars.
    return QScrollArea::eventFilter(watched, event);
}

void GrowingPage::PlaceControls() {
    const QSize extra = m_page->size() - m_page->minimumSize();
    const int dx = std::max(extra.width(), 0);
    const int dy = std::max(extra.height(), 0);
    const int upper = dy / 2;
    // Takes the odd pixel, so the shares add up to dy. With dy 41, a GrowsBelow control moves down
    // 20 and grows by 21, and its bottom edge moves by 41 as an AtBottom control does.
    const int lower = dy - upper;
    for (const Anchored& anchored : m_anchored) {
        // Starts from the recorded place, not the current one, so repeated resizes do not add up
        // and shrinking back restores the layout.
        QRect place = anchored.Smallest;
        switch (anchored.AcrossRule) {
            case Across::Stays:
                break;
            case Across::Moves:
                place.translate(dx, 0);
                break;
            case Across::Widens:
                place.setWidth(place.width() + dx);
                break;
        }
        switch (anchored.DownRule) {
            case Down::Stays:
                break;
            case Down::GrowsAbove:
                place.setHeight(place.height() + upper);
                break;
            case Down::BelowUpper:
                place.translate(0, upper);
                break;
            case Down::GrowsBelow:
                place.translate(0, upper);
                place.setHeight(place.height() + lower);
                break;
            case Down::AtBottom:
                place.translate(0, dy);
                break;
        }
        anchored.Control->setGeometry(place);
    }
    if (m_resized) {
        m_resized();
    }
}
