// What a screen reader hears of the window's actions, through the events Qt hands its bridge:
// each action on a real folder is announced once, with its result, by a notification that takes
// no focus; a client that keeps the cells' texts reads what a fresh read does after each change
// of the table; and the summary's every message can be reached from the keyboard.

#include <map>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "tests/support/Mp3Bytes.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/uMain.h"

namespace {

// What the test's stand-in for a screen reader heard: the notifications that appeared, and the
// cells' texts as a client that keeps them knows them, by row and column.
struct Listener {
    QStringList Spoken;
    std::map<std::pair<int, int>, QString> CachedCells;
    int CellEvents = 0;
    // What happened to editable texts, in order: "focus", or "name NAME".
    QStringList EditorEvents;
};
Listener g_listener;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* object = event->accessibleInterface();
    if (object == nullptr) {
        return;
    }
    if (event->type() == QAccessible::ObjectShow && object->role() == QAccessible::Notification) {
        g_listener.Spoken << object->text(QAccessible::Name);
    }
    if (object->role() == QAccessible::EditableText) {
        if (event->type() == QAccessible::Focus) {
            g_listener.EditorEvents << "focus";
        } else if (event->type() == QAccessible::NameChanged) {
            g_listener.EditorEvents << "name " + object->text(QAccessible::Name);
        }
    }
    if (event->type() == QAccessible::NameChanged && object->role() == QAccessible::Cell) {
        QAccessibleTableCellInterface* cell = object->tableCellInterface();
        g_listener.CachedCells[{cell->rowIndex(), cell->columnIndex()}] =
            object->text(QAccessible::Name);
        ++g_listener.CellEvents;
    }
}

}  // namespace

class AnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachActionIsSpokenOnce();
    void cachedCellsReadAsFreshOnes();
    void summaryIsReadWhole();
    void editorIsNamedOnceItHasTheFocus();

private:
    QTableView* Grid() const { return FindControl<QTableView>(*m_form, "sg"); }
    // What the window announces while `action` runs and its events are handled, and that the
    // focus stayed where it was.
    QStringList SpokenDuring(const std::function<void()>& action);
    // Reads every cell in sight as a client does the first time, keeping what it read.
    void ReadCellsAfresh();
    // The cells in sight as a fresh read finds them, beside what the keeping client knows.
    void CompareCachedCells(const char* after);

    std::unique_ptr<TForm1> m_form;
};

void AnnouncementTest::initTestCase() {
    // The AT-SPI bridge turns itself on once it has heard from the session's bus.
    QWidget first;
    first.show();
    QTRY_VERIFY_WITH_TIMEOUT(
        QAccessible::isActive() || QGuiApplication::platformName() == "offscreen", 5000);
    if (!QAccessible::isActive()) {
        QSKIP("this platform has no accessibility bridge to announce through");
    }
    QAccessible::installUpdateHandler(Listen);
}

void AnnouncementTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Xvfb has no window manager to activate the window as it appears.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    g_listener = {};
}

void AnnouncementTest::cleanup() {
    m_form.reset();
}

QStringList AnnouncementTest::SpokenDuring(const std::function<void()>& action) {
    QWidget* focus = QApplication::focusWidget();
    g_listener.Spoken.clear();
    action();
    // An Alt key clicks its button a moment later, as a mouse would; the announcement follows
    // the handler's end, and a second one would follow as soon.
    if (QTest::qWaitFor([] { return !g_listener.Spoken.isEmpty(); }, 2000)) {
        QTest::qWait(200);
    }
    if (QApplication::focusWidget() != focus) {
        return {"the focus moved"};
    }
    return g_listener.Spoken;
}

void AnnouncementTest::eachActionIsSpokenOnce() {
    TempFolder folder;
    WriteTaggedMp3(folder.PathOf("a.mp3"), {"3", "Kelmor", "Sunrise"}, 4, Id3Encoding::Utf8);
    WriteTaggedMp3(folder.PathOf("b.mp3"), {"4", "Kelmor", "Dusk"}, 4, Id3Encoding::Utf8);
    folder.AddFile("c.mp3", MpegFrames(4));
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(folder.Path()));
    Grid()->setFocus();
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [this, key, modifiers] {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
    };
    const auto click = [this](const char* button) {
        return [this, button] {
            QTest::mouseClick(FindControl<QPushButton>(*m_form, button), Qt::LeftButton);
            Grid()->setFocus();
        };
    };
    const auto selectTwoRows = [this] {
        Grid()->setCurrentIndex(Grid()->model()->index(0, 2));
        QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Space, Qt::ControlModifier);
    };
    const struct {
        const char* Step;
        std::function<void()> Action;
        QString Words;  // a pattern, for the time an undone rename is named by
    } steps[] = {
        {"Load", click("Button3"), "3 files loaded"},
        {"Fill from tags", press(Qt::Key_T, Qt::ControlModifier),
         "2 filled from tags, 1 without a tag"},
        {"Undo", press(Qt::Key_Z, Qt::ControlModifier), "Undone: Fill from tags"},
        {"Redo", press(Qt::Key_Y, Qt::ControlModifier), "Redone: Fill from tags"},
        {"Leave out", selectTwoRows, "2 rows left out"},
        {"Put back", press(Qt::Key_Space, Qt::ControlModifier), "2 rows put back"},
        {"Undo of a put back", press(Qt::Key_Z, Qt::ControlModifier), "Undone: putting back"},
        {"Preview", click("Button1"), "1 to rename, 0 would fail, 2 left out: by choice"},
        {"Rename", click("Button2"), "1 renamed, 0 failed, 2 left out: by choice"},
        {"Undo of a rename", press(Qt::Key_Z, Qt::ControlModifier),
         "1 name given back; Undone: the rename of 1 files at \\d\\d:\\d\\d"},
    };
    for (const auto& [step, action, words] : steps) {
        const QStringList spoken = SpokenDuring(action);
        QCOMPARE(spoken.size(), 1);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(words))
                     .match(spoken[0])
                     .hasMatch(),
                 qPrintable(spoken[0]));
        // The summary shows what was said, its first message on the line.
        QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(),
                 spoken[0].section("; ", 0, 0));
        qInfo("%s: %s", step, qPrintable(spoken[0]));
    }
}

void AnnouncementTest::ReadCellsAfresh() {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(Grid())->tableInterface();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            g_listener.CachedCells[{row, column}] =
                table->cellAt(row, column)->text(QAccessible::Name);
        }
    }
}

void AnnouncementTest::CompareCachedCells(const char* after) {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(Grid())->tableInterface();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString fresh = table->cellAt(row, column)->text(QAccessible::Name);
            const QString kept = g_listener.CachedCells[std::pair(row, column)];
            const QString where = QString("after %1, row %2, column %3: kept '%4', now '%5'")
                                      .arg(after)
                                      .arg(row)
                                      .arg(column)
                                      .arg(kept, fresh);
            QVERIFY2(kept == fresh, qPrintable(where));
        }
    }
}

void AnnouncementTest::cachedCellsReadAsFreshOnes() {
    TempFolder folder;
    WriteTaggedMp3(folder.PathOf("a.mp3"), {"3", "Kelmor", "Sunrise"}, 4, Id3Encoding::Utf8);
    for (int file = 0; file < 60; ++file) {
        folder.AddFile(QString("b%1.mp3").arg(file, 2, 10, QChar('0')).toStdString(), "x");
    }
    ReadCellsAfresh();
    const struct {
        const char* Step;
        QString Script;
    } steps[] = {
        {"a load", "click Button3"},
        {"a fill", "at 0 0; key Ctrl+T"},
        {"a typed edit", "at 0 1; type 04; key Return"},
        {"a paste", "clip Nox\\tDawn; at 1 2; key Ctrl+V"},
        {"an undo", "key Ctrl+Z"},
    };
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(folder.Path()));
    for (const auto& [step, script] : steps) {
        g_listener.CellEvents = 0;
        RunWindowScript(*m_form, script);
        CompareCachedCells(step);
        // Only the cells in sight, however many of the 61 rows changed; a fill or a paste tells
        // of them twice, as it writes them and as the step that takes them back writes them.
        const int inSight = (Grid()->rowAt(Grid()->viewport()->height() - 1) + 1) * 5;
        qInfo("%s: %d cell events, %d cells in sight", step, g_listener.CellEvents, inSight);
        QVERIFY2(g_listener.CellEvents <= 2 * inSight,
                 qPrintable(QString::number(g_listener.CellEvents)));
    }
    QCOMPARE(g_listener.CachedCells[std::pair(0, 1)], QString("04"));
}

void AnnouncementTest::summaryIsReadWhole() {
    TempFolder folder;
    folder.AddFile("a.mp3");
    folder.AddFile("b.mp3");
    m_form->LoadFolder(TextOfBytes(folder.Path()));
    FindControl<QComboBox>(*m_form, "Edit5")->setEditText("%Artist%_%title%");
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button1"), Qt::LeftButton);
    auto* summary = FindControl<QLabel>(*m_form, "SummaryLabel");
    const QStringList messages = {"%Artist% is not a placeholder; did you mean %artist%?",
                                  "2 new names without .mp3", "1 to rename, 1 would fail"};
    QCOMPARE(summary->text(), messages[0]);
    QCOMPARE(QAccessible::queryAccessibleInterface(summary)->text(QAccessible::Name),
             messages.join("; "));

    // Tab reaches it, and Enter shows every message whole.
    FindControl<QWidget>(*m_form, "MenuButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), summary);
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::keyClick(summary, Qt::Key_Return);
    QCOMPARE(shown, messages.join("\n"));
}

// Orca, told of the editor's text before its focus, says the text alone; a name given once the
// focus is there it says.
void AnnouncementTest::editorIsNamedOnceItHasTheFocus() {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 2));
    g_listener.EditorEvents.clear();
    QTest::keyClick(Grid(), Qt::Key_F2);
    QTRY_COMPARE(g_listener.EditorEvents, QStringList({"focus", "name Artist, row 1"}));
}

QTEST_MAIN(AnnouncementTest)
#include "AnnouncementTest.moc"
