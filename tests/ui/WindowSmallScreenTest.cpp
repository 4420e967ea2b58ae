// The window on a screen too small for its smallest size (1280 x 900 at a scale factor of 2):
// it opens at what the screen has, never beyond it, and scrolls to the controls it cannot show.

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "ui/uMain.h"

class WindowSmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheScreenAndScrolls();
};

void WindowSmallScreenTest::opensOnTheScreenAndScrolls() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect room = form.screen()->availableGeometry();
    QVERIFY2(room.width() < 692 && room.height() < 515, "the screen is not small enough");

    QTRY_VERIFY2(room.contains(form.frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    auto* page = form.findChild<QScrollArea*>("GrowingPage");
    QVERIFY(page);
    QCOMPARE(page->widget()->size(), QSize(692, 515));
    QVERIFY(page->horizontalScrollBar()->isVisible());
    QVERIFY(page->verticalScrollBar()->isVisible());

    // Rename, at the far corner, is reached by scrolling, where it stands as ever.
    auto* rename = form.findChild<QPushButton*>("Button2");
    QCOMPARE(rename->geometry(), QRect(574, 487, 89, 23));
    page->ensureWidgetVisible(rename);
    const QPoint shown = rename->mapTo(page->viewport(), QPoint(0, 0));
    QVERIFY(page->viewport()->rect().contains(QRect(shown, rename->size())));
}

QTEST_MAIN(WindowSmallScreenTest)
#include "WindowSmallScreenTest.moc"
