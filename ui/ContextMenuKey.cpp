/*
 * Turns Shift+F10 into a keyboard context-menu event sent to the view's viewport, so the view's
 * usual menu handling answers it.
 */
#include "ui/ContextMenuKey.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>

void OpenContextMenuOnShiftF10(QAbstractItemView* view) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, view, [view] {
        const QRect item = view->visualRect(view->currentIndex());
        // Without a current item the rectangle is invalid, and the viewport's top left corner
        // serves instead.
        const QPoint at = item.isValid() ? item.center() : QPoint(0, 0);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &event);
    });
}
