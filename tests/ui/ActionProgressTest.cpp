// The progress dialog of a long load or rename: it stays away from short actions, appears for
// long ones, named for what it shows, and its Cancel answers the action's next report with "stop".

#include <QAccessible>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "ui/ActionProgress.h"

class ActionProgressTest : public QObject {
    Q_OBJECT

private slots:
    void shortActionShowsNothing();
    void longActionShows_data();
    void longActionShows();
};

void ActionProgressTest::shortActionShowsNothing() {
    QWidget window;
    ActionProgress progress(&window, "Renaming", ActionProgress::Stop::Allowed);
    const ProgressCallback report = progress.Callback();
    for (std::size_t done = 1; done <= 100; ++done) {
        QVERIFY(report(done, 100));
    }
    QVERIFY(!window.findChild<QProgressDialog*>()->isVisible());
}

void ActionProgressTest::longActionShows_data() {
    QTest::addColumn<bool>("canStop");
    QTest::newRow("rename: Cancel stops it") << true;
    QTest::newRow("load: no Cancel") << false;
}

void ActionProgressTest::longActionShows() {
    QFETCH(bool, canStop);
    QWidget window;
    window.show();
    ActionProgress progress(
        &window, "Working",
        canStop ? ActionProgress::Stop::Allowed : ActionProgress::Stop::NotAllowed);
    const ProgressCallback report = progress.Callback();
    QVERIFY(report(1, 100));
    // The first row took longer than half a second: the rest will take longer still.
    QTest::qSleep(600);
    QVERIFY(report(2, 100));
    auto* dialog = window.findChild<QProgressDialog*>();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->labelText(), QString("Working"));
    // A screen reader names the dialog and its bar for what they show.
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name),
             QString("Working"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog->findChild<QProgressBar*>())
                 ->text(QAccessible::Name),
             QString("Working"));

    auto* cancel = dialog->findChild<QPushButton*>();
    QCOMPARE(cancel != nullptr, canStop);
    if (canStop) {
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!report(3, 100));
    }
}

QTEST_MAIN(ActionProgressTest)
#include "ActionProgressTest.moc"
