// The window for someone who cannot see it or does not use a mouse: every control has a name a
// screen reader can say, each box is tied to its label, Tab reaches every control in the
// window's order and through the grid and out of it, Space and Enter press every button, the
// buttons have Alt keys, and a line's reason can be read from the keyboard.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "tests/support/TempFolder.h"
#include "ui/ByteText.h"
#include "ui/uMain.h"

namespace {

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void names_data();
    void names();
    void tabWalksTheWindow();
    void shiftTabWalksBack();
    void leavingTheGrid_data();
    void leavingTheGrid();
    void keysPress_data();
    void keysPress();
    void altKeys_data();
    void altKeys();
    void lineReasonFromTheKeyboard();
    void cellEditor();
    void shiftF10OpensTheGridMenu();
    void menuButtonSaysItOpensAMenu();
    void focusComesBackFromTheFolderChooser();

private:
    // The controls stand on the window's page, which scrolls where the screen is too small.
    QWidget* Page() const { return m_form->findChild<QWidget*>("Page"); }
    template <typename Control>
    Control* Find(const QString& name) const {
        return Page()->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    }
    // The names of the controls that have the focus in turn, pressing `key` from Edit2 until
    // the focus is back there, with one name for the whole stay in a control.
    QStringList Walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int* pressesInGrid);

    std::unique_ptr<TForm1> m_form;
};

void AccessibilityTest::initTestCase() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void AccessibilityTest::names_data() {
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("label");  // the label that names it, if any
    // clang-format off
    QTest::newRow("Edit2") << "Default Artist" << "Label2";
    QTest::newRow("Edit3") << "Default Song title" << "Label3";
    QTest::newRow("Edit4") << "Group-ID" << "Label4";
    QTest::newRow("Edit1") << "MP3 Path" << "Label1";
    QTest::newRow("BrowseButton") << "Choose the MP3 folder" << "";
    QTest::newRow("Button3") << "Load files" << "";
    QTest::newRow("sg") << "Files" << "";
    QTest::newRow("Edit5") << "File-Format" << "Label5";
    QTest::newRow("c0") << "Change \" \" to \"_\"" << "";
    QTest::newRow("c1") << "Change \"___\" to \"__\"" << "";
    QTest::newRow("c2") << "Change \"()\" to \"\"" << "";
    QTest::newRow("c3") << "Change \"__\" to \"_\"" << "";
    QTest::newRow("c4") << "uppercase to lowercase" << "";
    QTest::newRow("c5") << "Change \"_.mp3\" to \".mp3\"" << "";
    QTest::newRow("Button1") << "Preview" << "";
    QTest::newRow("Button2") << "Rename" << "";
    QTest::newRow("lf") << "Results" << "";
    QTest::newRow("Button4") << "About" << "";
    QTest::newRow("MenuButton") << "Menu" << "";
    // clang-format on
}

void AccessibilityTest::names() {
    QFETCH(QString, accessibleName);
    QFETCH(QString, label);
    QWidget* control = Find<QWidget>(QTest::currentDataTag());
    QVERIFY(control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    // The name the window gives the control, or else the one Qt takes from its caption.
    QCOMPARE(control->accessibleName().isEmpty() ? accessible->text(QAccessible::Name)
                                                 : control->accessibleName(),
             accessibleName);
    // Also a combo box, which Qt would name by its text on Linux.
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QCOMPARE(accessible->text(QAccessible::Value), combo->currentText());
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
    }

    QStringList labelledBy;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        labelledBy << other->object()->objectName();
    }
    QCOMPARE(labelledBy, label.isEmpty() ? QStringList() : QStringList(label));
    if (!label.isEmpty()) {
        QCOMPARE(Find<QLabel>(label)->buddy(), control);
    }
    // The focus rests in a combo box's line edit, which is named as its box, not by its text.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(combo->lineEdit());
        QCOMPARE(edit->text(QAccessible::Name), accessibleName);
    }
}

QStringList AccessibilityTest::Walk(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                    int* pressesInGrid) {
    Find<QWidget>("Edit2")->setFocus();
    QStringList visited = {FocusName()};
    *pressesInGrid = 0;
    // Far more presses than the window needs: a walk that never comes back stops here.
    for (int press = 0; press < 200; ++press) {
        if (FocusName() == "sg") {
            ++*pressesInGrid;
        }
        PressOnFocus(key, modifiers);
        if (FocusName() != visited.last()) {
            visited << FocusName();
        }
        if (FocusName() == "Edit2") {
            break;
        }
    }
    return visited;
}

void AccessibilityTest::tabWalksTheWindow() {
    auto* sg = Find<QTableView>("sg");
    sg->setCurrentIndex(sg->model()->index(0, 0));
    int pressesInGrid = 0;
    const QStringList visited = Walk(Qt::Key_Tab, Qt::NoModifier, &pressesInGrid);
    QCOMPARE(visited, QStringList({"Edit2",   "Edit3", "Edit4",   "Edit1",      "BrowseButton",
                                   "Button3", "sg",    "Edit5",   "c0",         "c1",
                                   "c2",      "c3",    "c4",      "c5",         "Button1",
                                   "Button2", "lf",    "Button4", "MenuButton", "SummaryLabel",
                                   "Edit2"}));
    // 8 rows, the first of 5 cells and the others of 4, Old File left out after the first:
    // 32 presses from the first cell to the last, and one more to leave.
    QCOMPARE(pressesInGrid, 33);
    QCOMPARE(sg->currentIndex(), sg->model()->index(7, 4));
}

void AccessibilityTest::shiftTabWalksBack() {
    auto* sg = Find<QTableView>("sg");
    sg->setCurrentIndex(sg->model()->index(7, 4));
    int pressesInGrid = 0;
    const QStringList visited = Walk(Qt::Key_Backtab, Qt::ShiftModifier, &pressesInGrid);
    QCOMPARE(visited, QStringList({"Edit2",   "SummaryLabel", "MenuButton", "Button4", "lf",
                                   "Button2", "Button1",      "c5",         "c4",      "c3",
                                   "c2",      "c1",           "c0",         "Edit5",   "sg",
                                   "Button3", "BrowseButton", "Edit1",      "Edit4",   "Edit3",
                                   "Edit2"}));
    QCOMPARE(pressesInGrid, 33);
    QCOMPARE(sg->currentIndex(), sg->model()->index(0, 0));
}

void AccessibilityTest::leavingTheGrid_data() {
    QTest::addColumn<QPoint>("fromCell");  // column, row
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QPoint>("cellAfter");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("Tab inside: next cell") << QPoint(2, 3) << int(Qt::Key_Tab) << none << "sg" << QPoint(3, 3);
    QTest::newRow("Tab at a row's end: next row's #") << QPoint(4, 3) << int(Qt::Key_Tab) << none << "sg" << QPoint(1, 4);
    QTest::newRow("Shift+Tab at a row's #: row above's end") << QPoint(1, 4) << int(Qt::Key_Backtab) << shift << "sg" << QPoint(4, 3);
    QTest::newRow("Tab at the last cell: out") << QPoint(4, 7) << int(Qt::Key_Tab) << none << "Edit5" << QPoint(4, 7);
    QTest::newRow("Shift+Tab inside: cell before") << QPoint(2, 3) << int(Qt::Key_Backtab) << shift << "sg" << QPoint(1, 3);
    QTest::newRow("Shift+Tab at the first cell: out") << QPoint(0, 0) << int(Qt::Key_Backtab) << shift << "Button3" << QPoint(0, 0);
    QTest::newRow("Ctrl+Tab inside: out") << QPoint(2, 3) << int(Qt::Key_Tab) << ctrl << "Edit5" << QPoint(2, 3);
    QTest::newRow("Ctrl+Shift+Tab inside: out") << QPoint(2, 3) << int(Qt::Key_Backtab) << ctrlShift << "Button3" << QPoint(2, 3);
    // clang-format on
}

void AccessibilityTest::leavingTheGrid() {
    QFETCH(QPoint, fromCell);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    QFETCH(QPoint, cellAfter);

    auto* sg = Find<QTableView>("sg");
    sg->setFocus();
    sg->setCurrentIndex(sg->model()->index(fromCell.y(), fromCell.x()));
    QTest::keyClick(sg, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusName(), focusAfter);
    QCOMPARE(sg->currentIndex(), sg->model()->index(cellAfter.y(), cellAfter.x()));
}

void AccessibilityTest::keysPress_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("checkedAfter");  // -1: a push button
    // The window starts with c0, c1, c2 and c5 checked.
    for (const auto& [keyName, key] :
         {std::pair{"Space", Qt::Key_Space}, std::pair{"Enter", Qt::Key_Return}}) {
        // clang-format off
        QTest::addRow("%s on Button3", keyName) << "Button3" << int(key) << -1;
        QTest::addRow("%s on c0", keyName) << "c0" << int(key) << 0;
        QTest::addRow("%s on c3", keyName) << "c3" << int(key) << 1;
        QTest::addRow("%s on c4", keyName) << "c4" << int(key) << 1;
        QTest::addRow("%s on c5", keyName) << "c5" << int(key) << 0;
        QTest::addRow("%s on Button1", keyName) << "Button1" << int(key) << -1;
        QTest::addRow("%s on Button2", keyName) << "Button2" << int(key) << -1;
        QTest::addRow("%s on Button4", keyName) << "Button4" << int(key) << -1;
        QTest::addRow("%s on BrowseButton", keyName) << "BrowseButton" << int(key) << -1;
        // clang-format on
    }
}

void AccessibilityTest::keysPress() {
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, checkedAfter);
    auto* button = Find<QAbstractButton>(name);
    QVERIFY(button);
    // The About box of an earlier row took the activation with it.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    Find<QWidget>("Edit2")->setFocus();
    for (int press = 0; press < 100 && QApplication::focusWidget() != button; ++press) {
        PressOnFocus(Qt::Key_Tab);
    }
    QCOMPARE(FocusName(), button->objectName());

    // The About box and the folder chooser open on the press; they are closed once shown.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    closer.start(20);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    PressOnFocus(Qt::Key(key));
    // Enter clicks as a mouse would, with the button seen down for a moment.
    QTRY_COMPARE(clicks.count(), 1);
    if (checkedAfter >= 0) {
        QCOMPARE(button->isChecked(), checkedAfter == 1);
        button->toggle();
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void AccessibilityTest::altKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+L") << int(Qt::Key_L) << "Button3";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "Button1";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "Button2";
}

void AccessibilityTest::altKeys() {
    QFETCH(int, key);
    QFETCH(QString, button);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto* path = Find<QLineEdit>("Edit1");
    path->setFocus();
    const QString before = path->text();
    QSignalSpy clicks(Find<QPushButton>(button), &QAbstractButton::clicked);
    PressOnFocus(Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
    // The letter is not typed into the box: the path stays as it was.
    QCOMPARE(path->text(), before);
    // The key is the caption's marked letter, so that the style can underline it and assistive
    // tools hear it as the button's key binding.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Find<QPushButton>(button));
    QCOMPARE(accessible->actionInterface()->keyBindingsForAction(
                 QAccessibleActionInterface::pressAction()),
             QStringList(QKeySequence(Qt::ALT | Qt::Key(key)).toString(QKeySequence::NativeText)));
}

void AccessibilityTest::lineReasonFromTheKeyboard() {
    TempFolder folder;
    folder.AddFile("a.mp3");
    folder.AddFile("b.mp3");
    m_form->LoadFolder(TextOfBytes(folder.Path()));
    // Both rows get one name: the second is listed as it would fail.
    auto* templateBox = Find<QComboBox>("Edit5");
    const QString startingTemplate = templateBox->currentText();
    templateBox->setEditText("%artist%.mp3");
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    templateBox->setEditText(startingTemplate);
    auto* summary = Find<QLabel>("SummaryLabel");
    const QString counts = summary->text();
    QCOMPARE(counts, QString("1 to rename, 1 would fail"));
    auto* list = Find<QListView>("lf");

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(summary->text(), QString("a row above also gets the name Artist.mp3"));
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(list)->child(1);
    QCOMPARE(line->text(QAccessible::Name), QString("Would fail: b.mp3 -> Artist.mp3"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(summary->text(), counts);
    m_form->LoadFolder(QString());
}

void AccessibilityTest::cellEditor() {
    auto* sg = Find<QTableView>("sg");
    sg->setFocus();
    sg->setCurrentIndex(sg->model()->index(1, 2));
    QTest::keyClick(sg, Qt::Key_Z);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && sg->isAncestorOf(editor));
    // Named once it has the focus.
    QTRY_COMPARE(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name),
                 QString("Artist, row 2"));

    // Ctrl+Tab leaves the grid from the editor, keeping what was typed.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(FocusName(), QString("Edit5"));
    QCOMPARE(sg->model()->index(1, 2).data().toString(), QString("z"));
    QTest::keyClick(sg, Qt::Key_Z, Qt::ControlModifier);
}

void AccessibilityTest::shiftF10OpensTheGridMenu() {
    auto* sg = Find<QTableView>("sg");
    sg->setFocus();
    sg->setCurrentIndex(sg->model()->index(2, 2));
    QStringList items;
    QPoint openedAt;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    items << action->text();
                }
            }
            openedAt = menu->pos();
            menu->close();
        }
    });
    closer.start(20);
    QTest::keyClick(sg, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(!items.isEmpty());
    QVERIFY2(items.contains("Fill from tags"), qPrintable(items.join(", ")));
    // At the current cell, where the Menu key would open it.
    const QRect cell = sg->visualRect(sg->currentIndex());
    QCOMPARE(openedAt, sg->viewport()->mapToGlobal(cell.center()));
}

void AccessibilityTest::menuButtonSaysItOpensAMenu() {
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(Find<QWidget>("MenuButton"));
    QCOMPARE(button->text(QAccessible::Name), QString("Menu"));
    QCOMPARE(button->text(QAccessible::Description), QString("Opens a menu: undo and more"));
}

void AccessibilityTest::focusComesBackFromTheFolderChooser() {
    auto* browse = Find<QWidget>("BrowseButton");
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Nine times, as often as it was lost before.
    for (int time = 0; time < 9; ++time) {
        browse->setFocus();
        QTimer::singleShot(50, [] {
            if (QWidget* chooser = QApplication::activeModalWidget()) {
                chooser->close();
            }
        });
        QTest::keyClick(browse, Qt::Key_Space);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(FocusName(), QString("BrowseButton"));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
