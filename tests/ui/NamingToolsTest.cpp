// The naming tools in the real window on a loaded real folder: sorting the grid by a column and
// numbering in that order, the case commands and search and replace, each an undoable step, and
// the plain-letters switch, with the names Rename then gives the files on the disk.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/DriveImage.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/ReplaceDialog.h"
#include "ui/uMain.h"

namespace {

// Sorted because a directory iterator gives entries in no set order, while the tests compare with
// a fixed list. It takes a plain path, so it also serves the mounted image, which is not a
// TempFolder.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Read in binary so that the bytes come back unchanged; a file that cannot be opened gives an
// empty string, which no expected content equals.
std::string ContentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

// Each test starts from three files whose titles were typed into the grid, triggers the window's
// actions by their object names, and compares the rows and result lines as shown. Actions that
// open a dialog are answered by a timer set beforehand. Where files are renamed, their contents
// are checked too, since the names alone would not show that two files had been swapped.
class NamingToolsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sortedGridIsAViewOfTheSameRows();
    void caseCommands_data();
    void caseCommands();
    void searchAndReplaceCountsFirst();
    void plainLettersShowInPreview();
    void asciiOnlyStickGetsReadableNames();
    void replacementCharacter_data();
    void replacementCharacter();

private:
    void ClickHeader(int column);
    void Trigger(const char* action);
    QStringList NamesOnDisk() const;

    // Declared before the window, so that the window is also destroyed first if cleanup does not
    // run.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void NamingToolsTest::init() {
    m_folder = std::make_unique<TempFolder>();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        // The content defaults to the file's own name, which later identifies the file under its
        // new one.
        m_folder->AddFile(name);
    }
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->LoadFolder(TextOfBytes(m_folder->Path()));
    // By title the files come in the order b, c, a, which differs from their order by name. The
    // mixed capitals matter as well: a sort that minds case would put "alpha" last instead of
    // first.
    RunWindowScript(*m_form,
                    "at 0 3; type ZULU HIGHWAY; key Return; at 1 3; type alpha; key Return; "
                    "at 2 3; type Mike; key Return");
    QCOMPARE(GridRows(*m_form, 3),
             QStringList({"a.mp3|01|Artist|ZULU HIGHWAY|", "b.mp3|02|Artist|alpha|",
                          "c.mp3|03|Artist|Mike|"}));
}

void NamingToolsTest::cleanup() {
    // The window goes before the folder it has loaded.
    m_form.reset();
    m_folder.reset();
}

void NamingToolsTest::ClickHeader(int column) {
    QHeaderView* header = FindControl<QTableView>(*m_form, "sg")->horizontalHeader();
    // The section's position is given in the viewport's coordinates, so the click goes to the
    // viewport too, a few pixels inside the section.
    const QPoint point(header->sectionViewportPosition(column) + 4, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// Triggers the action directly, so neither focus nor shortcut plays a part. If the action opens a
// modal dialog this returns only once it is closed, so the timer that answers it has to be set
// first.
void NamingToolsTest::Trigger(const char* action) {
    FindControl<QAction>(*m_form, action)->trigger();
}

QStringList NamingToolsTest::NamesOnDisk() const {
    QStringList names;
    for (const std::string& name : m_folder->Names()) {
        names << TextOfBytes(name);
    }
    return names;
}

// The rows follow the header clicked; edits and numbering go by the rows as shown, the plan
// and the rename by the table's rows, so each file gets the name of its own row.
void NamingToolsTest::sortedGridIsAViewOfTheSameRows() {
    // Selects one cell, so that the count below shows whether the header click changed the
    // selection.
    RunWindowScript(*m_form, "at 1 1");
    ClickHeader(3);
    // The click sorts and selects nothing, which would narrow the next tool to the column.
    QCOMPARE(FindControl<QTableView>(*m_form, "sg")->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(GridRows(*m_form, 3), QStringList({"b.mp3|02|Artist|alpha|", "c.mp3|03|Artist|Mike|",
                                                "a.mp3|01|Artist|ZULU HIGHWAY|"}));
    // Numbers follow the rows as shown: b, c and a get 01, 02 and 03, though a.mp3 comes first in
    // the table.
    Trigger("NumberInOrder");
    QCOMPARE(GridRows(*m_form, 3), QStringList({"b.mp3|01|Artist|alpha|", "c.mp3|02|Artist|Mike|",
                                                "a.mp3|03|Artist|ZULU HIGHWAY|"}));
    // Fill down takes the top cell as shown.
    RunWindowScript(*m_form, "at 0 4; type Dub; key Return; at 0 4; shift Down 1; key Ctrl+D");
    // A second click on the same header turns the order round. "Dub" moves along with b.mp3 and
    // c.mp3, so it was written to the rows shown and not to the table's first two.
    ClickHeader(3);
    QCOMPARE(GridRows(*m_form, 3),
             QStringList({"a.mp3|03|Artist|ZULU HIGHWAY|", "c.mp3|02|Artist|Mike|Dub",
                          "b.mp3|01|Artist|alpha|Dub"}));
    RunWindowScript(*m_form, "click Button1");
    // The result lines come in the order shown as well, and each file still has its own row's
    // values.
    QCOMPARE(ResultLines(*m_form), QStringList({"a.mp3 -> 03_Artist_-_ZULU_HIGHWAY__kv71.mp3",
                                                "c.mp3 -> 02_Artist_-_Mike__Dub_kv71.mp3",
                                                "b.mp3 -> 01_Artist_-_alpha__Dub_kv71.mp3"}));
    RunWindowScript(*m_form, "click Button2");
    QCOMPARE(NamesOnDisk(),
             QStringList({"01_Artist_-_alpha__Dub_kv71.mp3", "02_Artist_-_Mike__Dub_kv71.mp3",
                          "03_Artist_-_ZULU_HIGHWAY__kv71.mp3"}));
    // The contents prove that each file got the name of its own row: what was b.mp3 is now number
    // 01.
    QCOMPARE(m_folder->Content("01_Artist_-_alpha__Dub_kv71.mp3"), std::string("b.mp3"));
    QCOMPARE(m_folder->Content("03_Artist_-_ZULU_HIGHWAY__kv71.mp3"), std::string("a.mp3"));

    // Undo of the rename gives every file its own name back.
    RunWindowScript(*m_form, "key Ctrl+Z");
    // The rename is the latest step, so one undo reaches it, and it takes back all three files
    // together.
    QCOMPARE(NamesOnDisk(), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
    QCOMPARE(m_folder->Content("a.mp3"), std::string("a.mp3"));
}

void NamingToolsTest::caseCommands_data() {
    QTest::addColumn<QString>("select");  // a script; nothing selected means every value
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("rows");
    // clang-format off
    QTest::newRow("Title Case of every value") << "at 0 0" << "TitleCase" << QStringList{"a.mp3|01|Artist|Zulu Highway|", "b.mp3|02|Artist|Alpha|", "c.mp3|03|Artist|Mike|"};
    // The selection is the Artist and Title cells of the second row, so the other rows keep their
    // capitals.
    QTest::newRow("UPPER of two cells") << "at 1 2; shift Right 1" << "UpperCase" << QStringList{"a.mp3|01|Artist|ZULU HIGHWAY|", "b.mp3|02|ARTIST|ALPHA|", "c.mp3|03|Artist|Mike|"};
    // The selection runs from Old File to Title in the first row; its artist and title change, and
    // the other rows do not.
    QTest::newRow("lower never writes Old File") << "at 0 0; shift Right 3" << "LowerCase" << QStringList{"a.mp3|01|artist|zulu highway|", "b.mp3|02|Artist|alpha|", "c.mp3|03|Artist|Mike|"};
    // clang-format on
}

void NamingToolsTest::caseCommands() {
    QFETCH(QString, select);
    QFETCH(QString, action);
    QFETCH(QStringList, rows);
    const QStringList before = GridRows(*m_form, 3);
    RunWindowScript(*m_form, select);
    // The converted text lives until the end of this statement, which is long enough for the
    // pointer passed to Trigger.
    Trigger(action.toLatin1().constData());
    QCOMPARE(GridRows(*m_form, 3), rows);
    // One undo must restore every changed value, however many cells the command wrote.
    RunWindowScript(*m_form, "key Ctrl+Z");
    QCOMPARE(GridRows(*m_form, 3), before);
}

// The dialog counts the matches of what is typed before anything changes, refuses a broken
// expression with its reason, and replaces in the column chosen.
void NamingToolsTest::searchAndReplaceCountsFirst() {
    QStringList counts;
    // Starts as true so that the check below fails if the timer's code never gets as far as the
    // button.
    bool replaceEnabledForBrokenExpression = true;
    // Set before the dialog is opened and run inside its event loop. The locals can be captured by
    // reference because Trigger does not return until the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ReplaceDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->Scope->setCurrentIndex(dialog->Scope->findText("The Title column"));
        dialog->Regex->setChecked(true);
        // An unclosed bracket: the count line gives the reason instead of a number, and the
        // Replace button is off.
        dialog->SearchBox->setText("(");
        counts << dialog->MatchCount->text();
        replaceEnabledForBrokenExpression = dialog->ReplaceButton->isEnabled();
        dialog->MatchCase->setChecked(false);
        // Anchored at the start, the expression matches once in each of the three titles, hence "3
        // matches".
        dialog->SearchBox->setText("^(\\w)(\\w*)");
        counts << dialog->MatchCount->text();
        // For "ZULU HIGHWAY" the first group is "Z" and the second "ULU", giving "ULU-Z"; "
        // HIGHWAY" lies outside the match and stays.
        dialog->ReplaceBox->setText("\\2-\\1");
        dialog->ReplaceButton->click();
    });
    QCOMPARE(FindControl<QAction>(*m_form, "SearchAndReplace")->shortcut(), QKeySequence("Ctrl+H"));
    // The cursor is in the Old File column, yet the replacement goes to Title, because the
    // dialog's scope decides.
    RunWindowScript(*m_form, "at 0 0");
    Trigger("SearchAndReplace");
    QCOMPARE(counts, QStringList({"the expression is not valid: missing ): (", "3 matches"}));
    QVERIFY(!replaceEnabledForBrokenExpression);
    QCOMPARE(GridRows(*m_form, 3),
             QStringList({"a.mp3|01|Artist|ULU-Z HIGHWAY|", "b.mp3|02|Artist|lpha-a|",
                          "c.mp3|03|Artist|ike-M|"}));
    Trigger("UndoAction");
    QCOMPARE(GridRows(*m_form, 3).value(1), QString("b.mp3|02|Artist|alpha|"));
}

void NamingToolsTest::plainLettersShowInPreview() {
    RunWindowScript(*m_form, "at 1 2; type Beyonc\u00e9; key Return; click Button1");
    QCOMPARE(ResultLines(*m_form).value(1), QString("b.mp3 -> 02_Beyonc\u00e9_-_alpha__kv71.mp3"));
    // The switch updates the result lines by itself; the preview button is not pressed again.
    Trigger("PlainLettersAction");
    QCOMPARE(ResultLines(*m_form).value(1), QString("b.mp3 -> 02_Beyonce_-_alpha__kv71.mp3"));
}

// The tools together on a FAT stick through fusefat, which takes only ASCII: "AC/DC", an old
// ripper's capitals and "Beyonc\u00e9" end as legal, readable names, and Undo gives every file
// its old name back.
void NamingToolsTest::asciiOnlyStickGetsReadableNames() {
    MountedImage image(VfatFuse);
    // A failed mount skips the test only where skipping is allowed; otherwise the comparison below
    // fails and shows the reason.
    if (image.MaySkip()) {
        QSKIP(("fusefat not tried: " + image.WhyNotMounted()).c_str());
    }
    QCOMPARE(image.WhyNotMounted(), std::string());
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        // The content holds the original name, to recognise the file after the rename.
        image.AddFile(name, std::string("song ") + name);
    }
    // Loads the stick in place of the folder from init, so the titles typed there are gone and the
    // third row is back to "Artist" and "Title".
    m_form->LoadFolder(TextOfBytes(image.Path()));
    RunWindowScript(*m_form,
                    "at 0 2; type AC/DC; key Return; at 0 3; type HIGHWAY TO HELL; key Return; "
                    "at 1 2; type Beyonc\u00e9; key Return; at 1 3; type halo; key Return; at 0 0");
    // With only the first cell selected the command covers every value. It has to run before the
    // replacement, as it turns "HELL" into the "Hell" searched for, and "halo" into "Halo";
    // "AC/DC" keeps its capitals.
    Trigger("TitleCase");
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ReplaceDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->Scope->setCurrentIndex(dialog->Scope->findText("The Title column"));
        dialog->SearchBox->setText("Hell");
        dialog->ReplaceBox->setText("Heaven");
        dialog->ReplaceButton->click();
    });
    Trigger("SearchAndReplace");
    RunWindowScript(*m_form, "click Button1");
    QCOMPARE(ResultLines(*m_form).value(1), QString("b.mp3 -> 02_Beyonc\u00e9_-_Halo__kv71.mp3"));
    // While the accent is still in the name, the summary's tooltip points to the switch that would
    // remove it.
    QVERIFY(FindControl<QLabel>(*m_form, "SummaryLabel")
                ->toolTip()
                .contains("Write letters as plain ASCII"));

    // The two switches do different work: this one deals with the slash, so "AC/DC" gives "AC_DC",
    // and the next turns "é" into "e".
    Trigger("DriveNameAction");
    Trigger("PlainLettersAction");
    QCOMPARE(ResultLines(*m_form), QStringList({"a.mp3 -> 01_AC_DC_-_Highway_To_Heaven__kv71.mp3",
                                                "b.mp3 -> 02_Beyonce_-_Halo__kv71.mp3",
                                                "c.mp3 -> 03_Artist_-_Title__kv71.mp3"}));
    RunWindowScript(*m_form, "click Button2");
    QCOMPARE(
        NamesIn(image.Path()),
        std::vector<std::string>({"01_AC_DC_-_Highway_To_Heaven__kv71.mp3",
                                  "02_Beyonce_-_Halo__kv71.mp3", "03_Artist_-_Title__kv71.mp3"}));
    // The second file is still the one that was b.mp3, now under its new name on the stick.
    QCOMPARE(ContentOf(image.PathOf("02_Beyonce_-_Halo__kv71.mp3")), std::string("song b.mp3"));
    Trigger("UndoAction");
    QCOMPARE(NamesIn(image.Path()), std::vector<std::string>({"a.mp3", "b.mp3", "c.mp3"}));
    QCOMPARE(ContentOf(image.PathOf("a.mp3")), std::string("song a.mp3"));
}

void NamingToolsTest::replacementCharacter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("summary");
    // clang-format off
    QTest::newRow("a dash") << "-" << "a.mp3 -> 01_AC-DC_-_ZULU_HIGHWAY__kv71.mp3" << "3 to rename, 0 would fail";
    // A refused character leaves the underscore in use, so the line is the same as without a
    // change, and the summary says why.
    QTest::newRow("a slash is no replacement") << "/" << "a.mp3 -> 01_AC_DC_-_ZULU_HIGHWAY__kv71.mp3" << "The replacement must be one plain character that every drive holds";
    QTest::newRow("two characters neither") << "--" << "a.mp3 -> 01_AC_DC_-_ZULU_HIGHWAY__kv71.mp3" << "The replacement must be one plain character that every drive holds";
    // clang-format on
}

void NamingToolsTest::replacementCharacter() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, summary);
    RunWindowScript(*m_form, "at 0 2; type AC/DC; key Return");
    // Drive names are switched on first, so that the slash in "AC/DC" is replaced at all and the
    // chosen character has something to show.
    Trigger("DriveNameAction");
    // Runs inside the input dialog's event loop, so it is set before the action that opens it.
    QTimer::singleShot(0, [typed] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setTextValue(typed);
        dialog->accept();
    });
    Trigger("ReplacementAction");
    // Only the character put in for the slash changes, "AC-DC"; the underscores that stand for
    // spaces and separators stay.
    QCOMPARE(ResultLines(*m_form).value(0), line);
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), summary);
}

QTEST_MAIN(NamingToolsTest)
#include "NamingToolsTest.moc"
