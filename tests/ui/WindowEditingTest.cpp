// The grid edited as a spreadsheet, through the keys a user presses, on a loaded real folder:
// the editing keys, the shapes of a paste and leaving rows out, each undone by Ctrl+Z.

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/uMain.h"

namespace {

// What a fresh load of the three files shows, one string per row with the cells joined by bars:
// Old File, #, artist, title and a fifth column that starts empty, hence the bar at the end. The
// tests count rows and columns from 0, so "at 0 2" is the artist cell of a.mp3. Expected rows that
// an edit leaves alone are taken from here.
const QStringList kLoadedRows = {
    "a.mp3|01|Artist|Title|",
    "b.mp3|02|Artist|Title|",
    "c.mp3|03|Artist|Title|",
};

}  // namespace

// Drives a real window with short scripts of key presses and clicks, then compares the grid, the
// result lines and the files on disk with what each data row expects. Qt Test pairs a slot with
// the one of the same name ending in _data and runs it once per row. The editing and paste tables
// share their columns and their check, while the tables for leaving rows out go on through a
// preview and a Rename.
class WindowEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editingKeys_data();
    void editingKeys();
    void pasteShapes_data();
    void pasteShapes();
    void leaveOut_data();
    void leaveOut();
    void leaveOutFromTheContextMenu();
    void loadDropsTheEditSteps();

private:
    void AddRows();
    // Runs `script`, checks the rows it leaves, and that one Ctrl+Z in the grid gives back the
    // rows as loaded when `undone` is set.
    void CheckEdit(const QString& script, const QStringList& rows, bool undone);

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<TForm1> m_form;
};

// Runs before every data row, not just once per slot, so no script sees the edits or renames of
// another.
void WindowEditingTest::init() {
    m_folder = std::make_unique<TempFolder>();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        m_folder->AddFile(name);
    }
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Key presses need an active window to reach the focused widget, so nothing is sent before
    // this. A failure here in init makes Qt Test skip the test body.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->LoadFolder(TextOfBytes(m_folder->Path()));
    // Checked at the start so that a later mismatch is due to the script and not to the load.
    QCOMPARE(GridRows(*m_form, 3), kLoadedRows);
}

// The window goes before the folder it has loaded, the reverse of the order in init.
void WindowEditingTest::cleanup() {
    m_form.reset();
    m_folder.reset();
}

// The column names and types must match the QFETCH lines of editingKeys and pasteShapes, which
// look them up by name at run time.
void WindowEditingTest::AddRows() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("undone");  // one Ctrl+Z gives back the rows as loaded
}

void WindowEditingTest::CheckEdit(const QString& script, const QStringList& rows, bool undone) {
    RunWindowScript(*m_form, script);
    // Catches an Escape that closes the window instead of only ending the edit.
    QVERIFY(m_form->isVisible());
    QCOMPARE(GridRows(*m_form, 3), rows);
    // False covers two cases: scripts that change nothing, and scripts of several steps, where a
    // single undo would give back only the last one.
    if (undone) {
        // The undo is pressed from a fixed cell, whatever cell the script edited.
        RunWindowScript(*m_form, "at 2 4; key Ctrl+Z");
        QCOMPARE(GridRows(*m_form, 3), kLoadedRows);
    }
}

void WindowEditingTest::editingKeys_data() {
    AddRows();
    // clang-format off
    QTest::newRow("typing is one step") << "at 0 2; type Zed; key Return" << QStringList{"a.mp3|01|Zed|Title|", kLoadedRows[1], kLoadedRows[2]} << true;
    QTest::newRow("Escape takes the edit back and keeps the window") << "at 0 2; type Zed; key Escape" << kLoadedRows << false;
    QTest::newRow("Escape twice") << "at 0 3; type X; key Escape; key Escape" << kLoadedRows << false;
    // Tab passes from the last column of row 0 over Old File to column 1 of row 1, where the 7
    // lands. These are two edits, so one undo would not restore both.
    QTest::newRow("Tab at a row's end edits the next row's #") << "at 0 4; type Mix; key Tab; type 7; key Return" << QStringList{"a.mp3|01|Artist|Title|Mix", "b.mp3|7|Artist|Title|", kLoadedRows[2]} << false;
    QTest::newRow("typing never opens an Old File cell") << "at 1 0; type x" << kLoadedRows << false;
    QTest::newRow("F2 opens an Old File cell on purpose") << "at 1 0; key F2; key End; type x; key Return" << QStringList{kLoadedRows[0], "b.mp3x|02|Artist|Title|", kLoadedRows[2]} << true;
    // The selection is two rows by five columns; the two Old File cells keep their text and the
    // other eight are emptied in one step.
    QTest::newRow("Delete clears the selection but Old File") << "at 0 0; shift Right 4; shift Down 1; key Delete" << QStringList{"a.mp3||||", "b.mp3||||", kLoadedRows[2]} << true;
    QTest::newRow("Backspace clears one cell") << "at 2 3; key Backspace" << QStringList{kLoadedRows[0], kLoadedRows[1], "c.mp3|03|Artist||"} << true;
    // Typing Top and filling down are separate steps: one undo would still leave Top in row 0.
    QTest::newRow("Ctrl+D fills down from the top cell") << "at 0 2; type Top; key Return; at 0 2; shift Down 2; key Ctrl+D" << QStringList{"a.mp3|01|Top|Title|", "b.mp3|02|Top|Title|", "c.mp3|03|Top|Title|"} << false;
    QTest::newRow("Ctrl+D is one step") << "at 0 1; shift Down 2; key Ctrl+D" << QStringList{"a.mp3|01|Artist|Title|", "b.mp3|01|Artist|Title|", "c.mp3|01|Artist|Title|"} << true;
    QTest::newRow("Ctrl+D never writes Old File") << "at 0 0; shift Down 2; key Ctrl+D" << kLoadedRows << false;
    QTest::newRow("Ctrl+Shift+Z brings an undone step back") << "at 2 3; key Delete; key Ctrl+Z; key Ctrl+Shift+Z" << QStringList{kLoadedRows[0], kLoadedRows[1], "c.mp3|03|Artist||"} << true;
    // The editor's own undo brings back Artist, so Return commits the text the cell already had.
    QTest::newRow("Ctrl+Z in an open editor is the editor's") << "at 0 2; type Ab; key Ctrl+Z; key Return" << kLoadedRows << false;
    // clang-format on
}

void WindowEditingTest::editingKeys() {
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    QFETCH(bool, undone);
    CheckEdit(script, rows, undone);
}

void WindowEditingTest::pasteShapes_data() {
    AddRows();
    // clang-format off
    QTest::newRow("a column of titles") << "clip T1\\nT2\\nT3\\n; at 0 3; key Ctrl+V" << QStringList{"a.mp3|01|Artist|T1|", "b.mp3|02|Artist|T2|", "c.mp3|03|Artist|T3|"} << true;
    QTest::newRow("one value into a selected range") << "clip Same; at 0 2; shift Down 2; key Ctrl+V" << QStringList{"a.mp3|01|Same|Title|", "b.mp3|02|Same|Title|", "c.mp3|03|Same|Title|"} << true;
    QTest::newRow("one value, one cell") << "clip Same; at 1 4; key Ctrl+V" << QStringList{kLoadedRows[0], "b.mp3|02|Artist|Title|Same", kLoadedRows[2]} << true;
    QTest::newRow("a block with Windows line ends") << "clip A\\tT\\r\\nB\\tU\\r\\n; at 1 2; key Ctrl+V" << QStringList{kLoadedRows[0], "b.mp3|02|A|T|", "c.mp3|03|B|U|"} << true;
    // The paste starts at row 1 of three, so x and y find a row while z and w do not; no rows are
    // added.
    QTest::newRow("lines beyond the last row are dropped") << "clip x\\ny\\nz\\nw; at 1 3; key Ctrl+V" << QStringList{kLoadedRows[0], "b.mp3|02|Artist|x|", "c.mp3|03|Artist|y|"} << true;
    QTest::newRow("cells beyond the last column are dropped") << "clip m\\tn\\to; at 0 4; key Ctrl+V" << QStringList{"a.mp3|01|Artist|Title|m", kLoadedRows[1], kLoadedRows[2]} << true;
    // The skipped file name still takes up its column, so 09 lands in # and does not slide left.
    QTest::newRow("never into Old File") << "clip new.mp3\\t09; at 0 0; key Ctrl+V" << QStringList{"a.mp3|09|Artist|Title|", kLoadedRows[1], kLoadedRows[2]} << true;
    // Old File can be copied though not pasted into. Pasted from column 1, the four cells shift
    // one to the right: a.mp3 goes into # and Title into the fifth column.
    QTest::newRow("copied cells paste elsewhere") << "at 0 0; shift Right 3; key Ctrl+C; at 2 1; key Ctrl+V" << QStringList{kLoadedRows[0], kLoadedRows[1], "c.mp3|a.mp3|01|Artist|Title"} << true;
    QTest::newRow("an empty clipboard changes nothing") << "clip ; at 0 2; key Ctrl+V" << kLoadedRows << false;
    // clang-format on
}

void WindowEditingTest::pasteShapes() {
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    QFETCH(bool, undone);
    CheckEdit(script, rows, undone);
}

void WindowEditingTest::leaveOut_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("onDisk");  // after a Rename that follows

    // The folder after a Rename with no row left out, in the order the folder lists its names.
    const QStringList none = {"01_Artist_-_Title__kv71.mp3", "02_Artist_-_Title__kv71.mp3",
                              "03_Artist_-_Title__kv71.mp3"};
    // clang-format off
    QTest::newRow("Ctrl+Space on two rows") << "at 0 2; shift Down 1; key Ctrl+Space" << QStringList{"Left out: a.mp3 -> 01_Artist_-_Title__kv71.mp3", "Left out: b.mp3 -> 02_Artist_-_Title__kv71.mp3", "c.mp3 -> 03_Artist_-_Title__kv71.mp3"} << "1 to rename, 0 would fail, 2 left out: by choice" << QStringList{"03_Artist_-_Title__kv71.mp3", "a.mp3", "b.mp3"};
    QTest::newRow("twice puts the rows back") << "at 1 3; key Ctrl+Space; key Ctrl+Space" << QStringList{"a.mp3 -> 01_Artist_-_Title__kv71.mp3", "b.mp3 -> 02_Artist_-_Title__kv71.mp3", "c.mp3 -> 03_Artist_-_Title__kv71.mp3"} << "3 to rename, 0 would fail" << none;
    // Row 1 is already out when rows 0 and 1 are selected. Flipping each row by itself would bring
    // row 1 back; instead both end up out.
    QTest::newRow("a mixed selection goes out as one") << "at 1 3; key Ctrl+Space; at 0 3; shift Down 1; key Ctrl+Space" << QStringList{"Left out: a.mp3 -> 01_Artist_-_Title__kv71.mp3", "Left out: b.mp3 -> 02_Artist_-_Title__kv71.mp3", "c.mp3 -> 03_Artist_-_Title__kv71.mp3"} << "1 to rename, 0 would fail, 2 left out: by choice" << QStringList{"03_Artist_-_Title__kv71.mp3", "a.mp3", "b.mp3"};
    QTest::newRow("Ctrl+Z puts the row back") << "at 2 0; key Ctrl+Space; key Ctrl+Z" << QStringList{"a.mp3 -> 01_Artist_-_Title__kv71.mp3", "b.mp3 -> 02_Artist_-_Title__kv71.mp3", "c.mp3 -> 03_Artist_-_Title__kv71.mp3"} << "3 to rename, 0 would fail" << none;
    // Leaving out does not outlast a load, unlike typed cells, which loadDropsTheEditSteps shows
    // staying with their file.
    QTest::newRow("Load puts every row back") << "at 2 0; key Ctrl+Space; click Button3" << QStringList{"a.mp3 -> 01_Artist_-_Title__kv71.mp3", "b.mp3 -> 02_Artist_-_Title__kv71.mp3", "c.mp3 -> 03_Artist_-_Title__kv71.mp3"} << "3 to rename, 0 would fail" << none;
    // clang-format on
}

void WindowEditingTest::leaveOut() {
    QFETCH(QString, script);
    QFETCH(QStringList, lines);
    QFETCH(QString, summary);
    QFETCH(QStringList, onDisk);

    RunWindowScript(*m_form, script);
    // A left-out row is greyed in the grid.
    const QAbstractItemModel* cells = m_form->findChild<QTableView*>("sg")->model();
    for (int row = 0; row < 3; ++row) {
        // The expected grey is derived from the expected preview line, so the table needs no
        // column for it.
        const bool leftOut = lines[row].startsWith("Left out");
        QCOMPARE(cells->index(row, 2).data(Qt::ForegroundRole).isValid(), leftOut);
    }
    // Button1 only previews: it fills the result lines and the summary, and the files are renamed
    // by Button2 further down.
    RunWindowScript(*m_form, "click Button1");
    QCOMPARE(ResultLines(*m_form), lines);
    QCOMPARE(m_form->findChild<QLabel*>("SummaryLabel")->text(), summary);

    RunWindowScript(*m_form, "click Button2");
    QStringList names;
    for (const std::string& name : m_folder->Names()) {
        names << TextOfBytes(name);
    }
    QCOMPARE(names, onDisk);
    // Each file was created holding its own name as content, so a left-out file must still hold
    // it. The expected lists never keep c.mp3, so it is not looked for.
    for (const char* kept : {"a.mp3", "b.mp3"}) {
        if (names.contains(kept)) {
            QCOMPARE(m_folder->Content(kept), std::string(kept));
        }
    }
}

void WindowEditingTest::leaveOutFromTheContextMenu() {
    RunWindowScript(*m_form, "at 1 2");
    auto* sg = m_form->findChild<QTableView*>("sg");
    // The menu opens modally; its entry is chosen with the keys once it is up.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // No entry is active when the menu opens, so Down is pressed until the wanted one is. The
        // loop ends only if that entry is in the menu and can be reached by key.
        while (menu->activeAction() == nullptr ||
               menu->activeAction()->objectName() != "LeaveOutAction") {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // visualRect gives viewport coordinates, so the event goes to the viewport, with the same
    // point mapped to the screen as its global position.
    const QPoint point = sg->visualRect(sg->model()->index(1, 2)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, sg->viewport()->mapToGlobal(point));
    // This returns only once the menu has closed, which is why the timer that works the menu is
    // set beforehand.
    QApplication::sendEvent(sg->viewport(), &event);
    RunWindowScript(*m_form, "click Button1");
    // value(1) gives an empty string when there are too few lines, so the comparison fails instead
    // of reading past the end.
    QCOMPARE(ResultLines(*m_form).value(1),
             QString("Left out: b.mp3 -> 02_Artist_-_Title__kv71.mp3"));
}

void WindowEditingTest::loadDropsTheEditSteps() {
    RunWindowScript(*m_form, "at 0 2; type Zed; key Return; click Button3");
    // The typing stays with its file, which a load of the same folder may put on another row:
    // undoing it by its row would then write into another file's row.
    QStringList typed = kLoadedRows;
    typed[0] = "a.mp3|01|Zed|Title|";
    QCOMPARE(GridRows(*m_form, 3), typed);
    // Ctrl+Z is pressed on the very cell that was typed in, and Zed must stay.
    RunWindowScript(*m_form, "at 0 2; key Ctrl+Z");
    QCOMPARE(GridRows(*m_form, 3), typed);
    QVERIFY(!m_form->findChild<QAction*>("UndoAction")->isEnabled());
}

// Supplies a main that creates the application object and runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowEditingTest)
#include "WindowEditingTest.moc"
