#include "bench/window/ShowUntilPainted.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

int ShowUntilPainted(QWidget& window) {
    window.show();
    // Exposure arrives as an event; waiting on events rather than on a timer adds no delay.
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    return 0;
}
