// The window driven as a user drives it, on a real folder: load, edit a cell, preview,
// rename, and the ways of naming the folder besides typing it and pressing Load files.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/DriveImage.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/uMain.h"

namespace {

// Reads the display text in row order, so comparing the result with a list checks the order and
// the number of rows as well as the texts.
QStringList ColumnTexts(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

// A line of the result list with how it is shown.
struct ShownLine {
    QString Text;
    // True when the model gives any foreground at all; which colour it is goes unchecked here.
    bool Coloured;  // in a colour of its own
    bool WithIcon;
    QString ToolTip;
    QString Description;  // what a screen reader says about it
};

// How a line is expected to be shown: a marked line has a colour of its own and an icon, so
// that the mark is never the colour alone, and a screen reader gets its tooltip.
struct ExpectedLine {
    QString Text;
    bool Marked;
    QString ToolTip;
};

// Asks the model for each role instead of looking at painted pixels. A role without a value turns
// into a null icon or an empty string, so an unmarked line comes out as false, false and two empty
// texts.
std::vector<ShownLine> ShownLines(const QListView* list) {
    std::vector<ShownLine> lines;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        lines.push_back({index.data().toString(), index.data(Qt::ForegroundRole).isValid(),
                         !index.data(Qt::DecorationRole).value<QIcon>().isNull(),
                         index.data(Qt::ToolTipRole).toString(),
                         index.data(Qt::AccessibleDescriptionRole).toString()});
    }
    return lines;
}

void CompareLines(const std::vector<ShownLine>& actual, const std::vector<ExpectedLine>& expected) {
    // A failed QCOMPARE returns from this helper, so a list that is too short stops here and is
    // not indexed past its end below.
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].Text, expected[i].Text);
        QCOMPARE(actual[i].Coloured, expected[i].Marked);
        QCOMPARE(actual[i].WithIcon, expected[i].Marked);
        QCOMPARE(actual[i].ToolTip, expected[i].ToolTip);
        QCOMPARE(actual[i].Description, expected[i].ToolTip);
    }
}

// The grid's in-place editor while one is open.
QLineEdit* OpenCellEditor(const QTableView* grid) {
    // An open editor holds the keyboard focus, which is how it is found. The cast gives null when
    // nothing has the focus or when another kind of widget has it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The path box is a QLineEdit too, so the type alone does not prove that a cell is being
    // edited; the editor must also sit inside the grid.
    return editor && grid->isAncestorOf(editor) && editor->isVisible() ? editor : nullptr;
}

}  // namespace

class RenameFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadEditPreviewRename();
    void swapChainAndCycle();
    void nameTheDriveCannotHold();
    void folderNamedOtherwise_data();
    void folderNamedOtherwise();
    void resultLinesAreCopied();

private:
    // Replaces the text of the path box and stops there; loading is left to the caller, who
    // presses Button3 or Return.
    void TypeFolderPath(const std::string& path);
    // Starts editing the cell by typing, as a user does, and leaves the editor open.
    void TypeIntoCell(int row, int column, const QString& text);

    std::unique_ptr<TForm1> m_form;
};

void RenameFlowTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // QApplication::focusWidget() is null while no window of the program is active, so the editor
    // lookup and the typing need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void RenameFlowTest::cleanup() {
    // Runs once the test function has returned, so the test's local folder object is destroyed
    // before the window is.
    m_form.reset();
}

void RenameFlowTest::TypeFolderPath(const std::string& path) {
    auto* edit = FindControl<QLineEdit>(*m_form, "Edit1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, TextOfBytes(path));
}

void RenameFlowTest::TypeIntoCell(int row, int column, const QString& text) {
    auto* sg = FindControl<QTableView>(*m_form, "sg");
    sg->setFocus();
    // The current cell decides where the next key press opens an editor.
    sg->setCurrentIndex(sg->model()->index(row, column));
    // The first character goes to the grid, which opens the editor and passes the key on; the rest
    // goes to the editor itself. For "Zed" that is "Z" and then "ed"; for "b" nothing is left to
    // type. The text must not be empty, and its first character must exist in Latin-1.
    QTest::keyClick(sg, text.at(0).toLatin1());
    QLineEdit* editor = OpenCellEditor(sg);
    QVERIFY(editor);
    QTest::keyClicks(editor, text.mid(1));
}

void RenameFlowTest::loadEditPreviewRename() {
    TempFolder folder;
    folder.AddFile("a.mp3");
    folder.AddFile("b.mp3");
    folder.AddFile("c.mp3");
#ifdef _WIN32
    // Windows names are UTF-16: the one that must come through whole is outside the ANSI code
    // page.
    const char* const fourth = "歌.mp3";
    const QString shownName = QString::fromUtf8(fourth);
#else
    const char* const fourth = "\xe9t\xe9.mp3";  // Latin-1 bytes, not valid in the UTF-8 locale
    const QString shownName = QString::fromUtf8("\xef\xbf\xbdt\xef\xbf\xbd.mp3");
#endif
    folder.AddFile(fourth);
    folder.AddFile("notes.txt");

    TypeFolderPath(folder.Path());
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    const QAbstractItemModel* table = FindControl<QTableView>(*m_form, "sg")->model();
    QCOMPARE(ColumnTexts(table, 0), QStringList({"a.mp3", "b.mp3", "c.mp3", shownName}));
    QCOMPARE(ColumnTexts(table, 1), QStringList({"01", "02", "03", "04"}));
    QCOMPARE(ColumnTexts(table, 2), QStringList({"Artist", "Artist", "Artist", "Artist"}));
    QCOMPARE(ColumnTexts(table, 3), QStringList({"Title", "Title", "Title", "Title"}));

    // Another program takes b.mp3's new name after the load.
    folder.AddFile("02_Artist_-_Title__kv71.mp3", "keep");

    TypeIntoCell(0, 2, "Zed");
    const QLineEdit* editor = OpenCellEditor(FindControl<QTableView>(*m_form, "sg"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("Zed"));
    // click() leaves the focus, and so the open editor, where it is.
    FindControl<QPushButton>(*m_form, "Button1")->click();
    QVERIFY(OpenCellEditor(FindControl<QTableView>(*m_form, "sg")));

    const QString taken =
        "a file named 02_Artist_-_Title__kv71.mp3 already exists; nothing was replaced";
    const std::vector<ExpectedLine> lines = {
        {"a.mp3 -> 01_Zed_-_Title__kv71.mp3", false, ""},
        {"b.mp3 -> 02_Artist_-_Title__kv71.mp3", true, taken},
        {"c.mp3 -> 03_Artist_-_Title__kv71.mp3", false, ""},
        {shownName + " -> 04_Artist_-_Title__kv71.mp3", false, ""},
    };
    CompareLines(ShownLines(FindControl<QListView>(*m_form, "lf")), lines);
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(),
             QString("3 to rename, 1 would fail"));
    QCOMPARE(folder.Names(), std::vector<std::string>({"02_Artist_-_Title__kv71.mp3", "a.mp3",
                                                       "b.mp3", "c.mp3", "notes.txt", fourth}));

    FindControl<QPushButton>(*m_form, "Button2")->click();
    // Each line now says what became of it, with a mark of its own.
    const std::vector<ExpectedLine> done = {
        {"Renamed: a.mp3 -> 01_Zed_-_Title__kv71.mp3", true, ""},
        {"Failed: b.mp3 -> 02_Artist_-_Title__kv71.mp3", true, taken},
        {"Renamed: c.mp3 -> 03_Artist_-_Title__kv71.mp3", true, ""},
        {"Renamed: " + shownName + " -> 04_Artist_-_Title__kv71.mp3", true, ""},
    };
    CompareLines(ShownLines(FindControl<QListView>(*m_form, "lf")), done);
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("3 renamed, 1 failed"));
    QCOMPARE(folder.Names(),
             std::vector<std::string>({"01_Zed_-_Title__kv71.mp3", "02_Artist_-_Title__kv71.mp3",
                                       "03_Artist_-_Title__kv71.mp3", "04_Artist_-_Title__kv71.mp3",
                                       "b.mp3", "notes.txt"}));
    QCOMPARE(folder.Content("01_Zed_-_Title__kv71.mp3"), std::string("a.mp3"));
    QCOMPARE(folder.Content("02_Artist_-_Title__kv71.mp3"), std::string("keep"));
    QCOMPARE(folder.Content("03_Artist_-_Title__kv71.mp3"), std::string("c.mp3"));
    QCOMPARE(folder.Content("04_Artist_-_Title__kv71.mp3"), std::string(fourth));
    QCOMPARE(folder.Content("b.mp3"), std::string("b.mp3"));
}

// Renumbering after an inserted track (a chain), two titles traded (a swap) and three names
// rotated (a cycle), typed into the grid and carried out by the window's own buttons.
void RenameFlowTest::swapChainAndCycle() {
    TempFolder folder;
    // In the order of the grid's rows, which the artists below rely on.
    const std::vector<std::string> names = {"01.mp3", "02.mp3", "03.mp3", "a.mp3",
                                            "b.mp3",  "x.mp3",  "y.mp3",  "z.mp3"};
    for (const std::string& name : names) {
        folder.AddFile(name);
    }
    TypeFolderPath(folder.Path());
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    QCOMPARE(ColumnTexts(FindControl<QTableView>(*m_form, "sg")->model(), 0).size(), 8);
    // With this template the artist cell is the whole new name: typing "02" gives "02.mp3".
    FindControl<QComboBox>(*m_form, "Edit5")->setEditText("%artist%.mp3");
    // Row by row: 01 to 02, 02 to 03 and 03 to 04 form the chain, where 04 is free, so 03 has to
    // move first. Then a and b trade names, and x to y, y to z, z to x closes the cycle.
    const QStringList artists = {"02", "03", "04", "b", "a", "y", "z", "x"};
    for (int row = 0; row < artists.size(); ++row) {
        TypeIntoCell(row, 2, artists[row]);
        // Return goes to the open editor and ends the edit, so the next row starts from the grid
        // again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    FindControl<QPushButton>(*m_form, "Button1")->click();
    // The cycle counts as a swap: two traded names and three rotated ones make 5.
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(),
             QString("8 to rename, 3 of them in a chain, 5 in a swap, 0 would fail"));
    const QString chain = "in a chain: renamed once the file holding its new name has moved on";
    const QString swap = "in a swap: renamed by way of a temporary name";
    const std::vector<ShownLine> shown = ShownLines(FindControl<QListView>(*m_form, "lf"));
    QCOMPARE(shown.size(), std::size_t(8));
    for (std::size_t line = 0; line < shown.size(); ++line) {
        // CompareLines() expects colour and icon to go together; these lines have an icon without
        // a colour, so they are checked one by one.
        QVERIFY(!shown[line].Coloured);
        QVERIFY(shown[line].WithIcon);
        QCOMPARE(shown[line].ToolTip, line < 3 ? chain : swap);
        QCOMPARE(shown[line].Description, line < 3 ? chain : swap);
    }
    QCOMPARE(shown[0].Text, QString("01.mp3 -> 02.mp3"));

    FindControl<QPushButton>(*m_form, "Button2")->click();
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("8 renamed, 0 failed"));
    // Seven of the eight names were there before, so the names alone would hardly show a wrong
    // move; the contents below do.
    QCOMPARE(folder.Names(), std::vector<std::string>({"02.mp3", "03.mp3", "04.mp3", "a.mp3",
                                                       "b.mp3", "x.mp3", "y.mp3", "z.mp3"}));
    // New name first, then the old name that the file was created with and still holds.
    const std::vector<std::pair<std::string, std::string>> contents = {
        {"02.mp3", "01.mp3"}, {"03.mp3", "02.mp3"}, {"04.mp3", "03.mp3"}, {"a.mp3", "b.mp3"},
        {"b.mp3", "a.mp3"},   {"x.mp3", "z.mp3"},   {"y.mp3", "x.mp3"},   {"z.mp3", "y.mp3"}};
    for (const auto& [name, content] : contents) {
        QCOMPARE(folder.Content(name), content);
    }
}

// On a FAT stick a name with ":" is refused in Preview with what to change; the grid's menu
// switches on the rule that replaces it, and Preview and Rename then carry the row out.
void RenameFlowTest::nameTheDriveCannotHold() {
#ifdef _WIN32
    QSKIP("drive images are mounted through Linux's loop devices and FUSE");
#else
    MountedImage image(VfatFuse);
    if (image.MaySkip()) {
        QSKIP(("fusefat not tried: " + image.WhyNotMounted()).c_str());
    }
    QCOMPARE(image.WhyNotMounted(), std::string());
    image.AddFile("a.mp3", "song a");
    TypeFolderPath(image.Path());
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    FindControl<QComboBox>(*m_form, "Edit5")->setEditText("q:x.mp3");

    FindControl<QPushButton>(*m_form, "Button1")->click();
    CompareLines(ShownLines(FindControl<QListView>(*m_form, "lf")),
                 {{"a.mp3 -> q:x.mp3", true,
                   "the FAT drive (through fusefat) cannot hold \":\" in a name"}});
    auto* replace = m_form->findChild<QAction*>("DriveNameAction");
    QVERIFY(replace);
    QVERIFY(FindControl<QTableView>(*m_form, "sg")->actions().contains(replace));
    QVERIFY(!replace->isChecked());

    replace->trigger();
    CompareLines(ShownLines(FindControl<QListView>(*m_form, "lf")),
                 {{"a.mp3 -> q_x.mp3", false, ""}});
    FindControl<QPushButton>(*m_form, "Button2")->click();
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("1 renamed, 0 failed"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(image.Path())) {
        names.push_back(entry.path().filename().string());
    }
    QCOMPARE(names, std::vector<std::string>({"q_x.mp3"}));
    std::ifstream file(image.PathOf("q_x.mp3"), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(file), {}), std::string("song a"));
#endif
}

void RenameFlowTest::folderNamedOtherwise_data() {
    // The values are compared as plain strings in folderNamedOtherwise(); anything but "enter" and
    // "drop file" is run as a dropped folder.
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter in the path box") << "enter";
    QTest::newRow("folder dropped on the window") << "drop folder";
    QTest::newRow("file of the folder dropped") << "drop file";
}

void RenameFlowTest::folderNamedOtherwise() {
    QFETCH(QString, how);
    TempFolder folder;
    folder.AddFile("one.mp3");
    folder.AddFile("two.mp3");

    if (how == "enter") {
        TypeFolderPath(folder.Path());
        // Return alone has to load the folder; Button3 is not pressed in this test.
        QTest::keyClick(FindControl<QLineEdit>(*m_form, "Edit1"), Qt::Key_Return);
    } else {
        const std::string dropped = how == "drop file" ? folder.PathOf("two.mp3") : folder.Path();
        // The drag events keep a pointer to this object, so it has to outlive both of them.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(TextOfBytes(dropped))});
        const QPoint point(300, 150);
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_form.get(), &enter);
        // sendEvent() delivers the drop below even after a refused enter, whereas a real drag
        // would end there, so the acceptance is checked by itself.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_form.get(), &drop);
        QVERIFY(drop.isAccepted());
    }

    // A dropped file stands for its folder: after dropping two.mp3 the box shows the folder's
    // path, and one.mp3 is listed too.
    QCOMPARE(FindControl<QLineEdit>(*m_form, "Edit1")->text(), TextOfBytes(folder.Path()));
    QCOMPARE(ColumnTexts(FindControl<QTableView>(*m_form, "sg")->model(), 0),
             QStringList({"one.mp3", "two.mp3"}));
}

// The lines of a Rename, copied as a user copies a list's lines: all of them with Ctrl+A and
// Ctrl+C, or the clicked one from the list's own menu, each with its state word and reason.
void RenameFlowTest::resultLinesAreCopied() {
    TempFolder folder;
    folder.AddFile("a.mp3");
    folder.AddFile("b.mp3");
    TypeFolderPath(folder.Path());
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    folder.AddFile("02_Artist_-_Title__kv71.mp3", "keep");
    FindControl<QPushButton>(*m_form, "Button2")->click();

    auto* list = FindControl<QListView>(*m_form, "lf");
    list->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString("Renamed: a.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
                     "Failed: b.mp3 -> 02_Artist_-_Title__kv71.mp3 (a file named "
                     "02_Artist_-_Title__kv71.mp3 already exists; nothing was replaced)\n"));

    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QAction* copy = list->findChild<QAction*>("CopyLines");
    QVERIFY(copy);
    QVERIFY(list->actions().contains(copy));
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    copy->trigger();
    QVERIFY(QApplication::clipboard()->text().startsWith("Failed: b.mp3 -> "));
    QCOMPARE(QApplication::clipboard()->text().count('\n'), 1);
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(RenameFlowTest)
#include "RenameFlowTest.moc"
