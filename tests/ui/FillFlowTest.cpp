// Both fills driven through the real window on a real folder: tagged MP3 files written with
// TagLib, untagged files named "NN - Artist - Title.mp3", and entries that give no tag; then
// Preview and Rename, and Ctrl+Z taking a fill back.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "tests/support/Mp3Bytes.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/FillPatternDialog.h"
#include "ui/WindowHistory.h"
#include "ui/uMain.h"

namespace {

// Reads the model and not the view, so a hidden column can be read as well.
QStringList ColumnTexts(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

// The note is read from column 2 of each row; a row without one gives an empty string, which keeps
// the list as long as the table.
QStringList RowToolTips(const QAbstractItemModel* model) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, 2).data(Qt::ToolTipRole).toString();
    }
    return texts;
}

}  // namespace

// Each test makes its own folder, loads it as a user would, and starts a fill with Ctrl+T for tags
// or Ctrl+Shift+T for names. It then reads the grid's model and the summary line, and where names
// matter it presses Button1 to preview or Button2 to rename and looks at the folder. A fresh
// window for each test keeps fills, selections and undo steps from passing between them.
class FillFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillFromTagsPreviewRenameUndo();
    void fillFromTagsOnlyTheSelectedRows();
    void anotherFolderGetsNothingOfTheLastOnesFill();
    void fillFromNamesPreviewRename();
    void fillFromNamesOnlyTheSelectedRows();
    void fillFromNamesCancelled();
    void otherColumnsShownFilledAndNamed();

private:
    void Load(const TempFolder& folder);
    const QAbstractItemModel* Table() const {
        return FindControl<QTableView>(*m_form, "sg")->model();
    }
    QString Summary() const { return FindControl<QLabel>(*m_form, "SummaryLabel")->text(); }
    // Answers the pattern dialog once it is open: types `pattern`, checks the match count and
    // presses Fill, or Cancel when `pattern` is empty.
    void AnswerPatternDialog(const QString& pattern, const QString& expectedCount);

    // Set by init and released by cleanup, so the helpers that look up controls work only while a
    // test runs.
    std::unique_ptr<TForm1> m_form;
};

void FillFlowTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Shortcuts such as Ctrl+T fire only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void FillFlowTest::cleanup() {
    m_form.reset();
}

// Puts the path in the folder box and presses the load button, then moves the focus to the grid. A
// second call in the same window loads another folder over the first.
void FillFlowTest::Load(const TempFolder& folder) {
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(folder.Path()));
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    FindControl<QTableView>(*m_form, "sg")->setFocus();
}

void FillFlowTest::AnswerPatternDialog(const QString& pattern, const QString& expectedCount) {
    // Call this before the key click that opens the dialog: that click does not return until the
    // dialog is closed, and the timer fires in the dialog's own event loop. The texts are captured
    // by value because this method has returned by then.
    QTimer::singleShot(0, this, [this, pattern, expectedCount] {
        auto* dialog = m_form->findChild<FillPatternDialog*>("FillPatternDialog");
        QVERIFY(dialog && dialog->isVisible());
        // It starts from the window's template, which may have made the names.
        QCOMPARE(dialog->Pattern(), FindControl<QComboBox>(*m_form, "Edit5")->currentText());
        if (pattern.isEmpty()) {
            dialog->reject();
            return;
        }
        // The match count must follow the text at once, as it is read on the next line with no
        // events handled between.
        dialog->PatternBox->setEditText(pattern);
        QCOMPARE(dialog->MatchCount->text(), expectedCount);
        QVERIFY(dialog->Underscores->isChecked());
        dialog->accept();
    });
}

void FillFlowTest::fillFromTagsPreviewRenameUndo() {
    TempFolder folder;
    WriteTaggedMp3(folder.PathOf("a.mp3"), {"3/12", "Björk", "Jóga"}, 3, Id3Encoding::Utf16WithBom);
    WriteTaggedMp3(folder.PathOf("b.mp3"), {"1", "Moby", "Porcelain (Dub Mix)"}, 4,
                   Id3Encoding::Utf8);
    // Frames without a tag make this an MP3 file with nothing to read, unlike the next one, which
    // only has the file ending.
    folder.AddFile("c.mp3", MpegFrames(4));
    folder.AddFile("d.mp3", "not audio at all, only text");
    folder.AddFolder("e.mp3");
    Load(folder);
    // Kept from before the rename, to compare with the file under its new name.
    const std::string untaggedBytes = folder.Content("c.mp3");

    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);

    // A track of "3/12" gives "03", without the total. Rows that cannot be filled keep the numbers
    // the load gave them, so c.mp3 has "03" too; the artist and title still keep the two names
    // apart.
    QCOMPARE(ColumnTexts(Table(), 1), QStringList({"03", "01", "03", "04", "05"}));
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Björk", "Moby", "Artist", "Artist", "Artist"}));
    QCOMPARE(ColumnTexts(Table(), 3),
             QStringList({"Jóga", "Porcelain", "Title", "Title", "Title"}));
    // The fill splits the title: "Porcelain (Dub Mix)" becomes "Porcelain" in the Title column and
    // "Dub Mix" in the Remix column.
    QCOMPARE(ColumnTexts(Table(), 4), QStringList({"", "Dub Mix", "", "", ""}));
    // Each of the five rows is counted once: 2 + 1 + 1 + 1.
    QCOMPARE(Summary(), QString("2 filled from tags, 1 without a tag, 1 not MP3, 1 not files"));
    QCOMPARE(RowToolTips(Table()),
             QStringList({"Tags read by TagLib", "Tags read by TagLib",
                          "Not filled: the file has no tag with a track, artist or title",
                          "Not filled: the file is not an MP3 file",
                          "left out of the batch; a folder, not a file; Not filled: this is a "
                          "folder or a special file, not a file"}));

    // Ctrl+Z takes the fill back, cell for cell.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z takes back the whole fill, tracks, artists and remixes together, not one cell at
    // a time.
    QCOMPARE(ColumnTexts(Table(), 2),
             QStringList({"Artist", "Artist", "Artist", "Artist", "Artist"}));
    QCOMPARE(ColumnTexts(Table(), 1), QStringList({"01", "02", "03", "04", "05"}));
    QCOMPARE(ColumnTexts(Table(), 4), QStringList({"", "", "", "", ""}));
    // And the history's redo puts it in again.
    m_form->History().Redo();
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Björk", "Moby", "Artist", "Artist", "Artist"}));
    QCOMPARE(ColumnTexts(Table(), 4), QStringList({"", "Dub Mix", "", "", ""}));

    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button1"), Qt::LeftButton);
    // The preview counts all five rows, 4 + 1. The text file d.mp3 is among the four: a row the
    // fill could not use is still renamed, from the values it was loaded with.
    QCOMPARE(Summary(), QString("4 to rename, 0 would fail, 1 left out: folder"));
    // Each name is built from its row's cells, with spaces written as underscores: "01", "Moby",
    // "Porcelain" and "Dub Mix" give 01_Moby_-_Porcelain__Dub_Mix_kv71.mp3. An empty remix leaves
    // its two underscores standing, as in Jóga__kv71.
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    // The folder named e.mp3 is listed, and left out.
    QCOMPARE(folder.Names(),
             std::vector<std::string>({"01_Moby_-_Porcelain__Dub_Mix_kv71.mp3",
                                       "03_Artist_-_Title__kv71.mp3", "03_Björk_-_Jóga__kv71.mp3",
                                       "04_Artist_-_Title__kv71.mp3", "e.mp3"}));
    // The program never writes a file's contents.
    QCOMPARE(folder.Content("03_Artist_-_Title__kv71.mp3"), untaggedBytes);
    QCOMPARE(folder.Content("04_Artist_-_Title__kv71.mp3"),
             std::string("not audio at all, only text"));
}

void FillFlowTest::fillFromTagsOnlyTheSelectedRows() {
    TempFolder folder;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        // All three files carry a tag, so a row that still says "Artist" after the fill was passed
        // over because of the selection and not for want of a tag.
        WriteTaggedMp3(folder.PathOf(name), {"9", "Tagged", name}, 4, Id3Encoding::Utf8);
    }
    Load(folder);
    auto* grid = FindControl<QTableView>(*m_form, "sg");
    // A range of cells in rows 2 and 3.
    grid->selectionModel()->select(QItemSelection(Table()->index(1, 1), Table()->index(2, 2)),
                                   QItemSelectionModel::ClearAndSelect);

    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);

    // Row 1 has no selected cell and keeps the value it was loaded with.
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Artist", "Tagged", "Tagged"}));
    QCOMPARE(Summary(), QString("2 of 3 rows filled from tags: the selected ones"));
}

// Every row of folder A filled from tags, all of them selected; then folder B, with more
// files and no tags. Nothing of A's tags reaches B's rows or names, and the selection made in A
// does not narrow the next fill.
void FillFlowTest::anotherFolderGetsNothingOfTheLastOnesFill() {
    TempFolder a;
    // One title has its mix in round brackets and the other in square ones; both kinds are split
    // off into the Remix column.
    WriteTaggedMp3(a.PathOf("1.mp3"), {"1", "Moby", "Porcelain (Club Mix)"}, 4, Id3Encoding::Utf8);
    WriteTaggedMp3(a.PathOf("2.mp3"), {"2", "Air", "Alpha [Radio Edit]"}, 4, Id3Encoding::Utf8);
    Load(a);
    auto* grid = FindControl<QTableView>(*m_form, "sg");
    // Ctrl+A goes to the grid itself, since it is the grid's own select-all that is wanted.
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(ColumnTexts(Table(), 4), QStringList({"Club Mix", "Radio Edit"}));

    TempFolder b;
    // Three files against the two rows of folder A test both the rows used again and a new one.
    // Real frames make them count as "without a tag" rather than "not MP3".
    for (const char* name : {"part 1.mp3", "part 2.mp3", "part 3.mp3"}) {
        b.AddFile(name, MpegFrames(2));
    }
    Load(b);
    // The load has to clear the Remix column, as folder B's files give nothing that would
    // overwrite A's mixes.
    QCOMPARE(ColumnTexts(Table(), 4), QStringList({"", "", ""}));
    // After a load only the first cell is selected, whatever was selected before.
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList({Table()->index(0, 0)}));
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);
    // All three rows were tried: the single cell selected by the load does not narrow a fill to
    // its row.
    QCOMPARE(Summary(), QString("0 filled from tags, 3 without a tag"));

    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    QCOMPARE(b.Names(),
             std::vector<std::string>({"01_Artist_-_Title__kv71.mp3", "02_Artist_-_Title__kv71.mp3",
                                       "03_Artist_-_Title__kv71.mp3"}));
}

void FillFlowTest::fillFromNamesPreviewRename() {
    TempFolder folder;
    folder.AddFile("01 - Air - Sexy Boy.mp3");
    folder.AddFile("02 - Air - Kelly Watch the Stars.mp3");
    folder.AddFile("notes.mp3");
    Load(folder);

    // "notes.mp3" has no " - " in it and is the row that does not match.
    AnswerPatternDialog("%track% - %artist% - %title%.mp3", "2 of 3 rows match");
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);

    // The row that does not match keeps the artist and title it was loaded with, and is renamed
    // from them below.
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Air", "Air", "Artist"}));
    QCOMPARE(ColumnTexts(Table(), 3), QStringList({"Sexy Boy", "Kelly Watch the Stars", "Title"}));
    QCOMPARE(Summary(), QString("2 matched the pattern, 1 did not"));
    // Rows filled from their names carry no note, while rows filled from tags say where their
    // values came from.
    QCOMPARE(RowToolTips(Table()),
             QStringList({"", "", "Not filled: the name does not match the pattern"}));

    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    QCOMPARE(folder.Names(), std::vector<std::string>({"01_Air_-_Sexy_Boy__kv71.mp3",
                                                       "02_Air_-_Kelly_Watch_the_Stars__kv71.mp3",
                                                       "03_Artist_-_Title__kv71.mp3"}));
    // AddFile without a content writes the file's name into it, so the content tells which file
    // this was before the rename.
    QCOMPARE(folder.Content("01_Air_-_Sexy_Boy__kv71.mp3"), std::string("01 - Air - Sexy Boy.mp3"));
}

void FillFlowTest::fillFromNamesOnlyTheSelectedRows() {
    TempFolder folder;
    folder.AddFile("01 - Air - Sexy Boy.mp3");
    folder.AddFile("02 - Air - Kelly Watch the Stars.mp3");
    folder.AddFile("notes.mp3");
    Load(folder);
    FindControl<QTableView>(*m_form, "sg")
        ->selectionModel()
        ->select(QItemSelection(Table()->index(1, 0), Table()->index(2, 0)),
                 QItemSelectionModel::ClearAndSelect);

    // Only the two selected rows are counted, one of which is "notes.mp3".
    AnswerPatternDialog("%track% - %artist% - %title%.mp3", "1 of 2 rows match");
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);

    // The selection lies in column 0 alone, yet the artist is filled: it picks rows, not columns.
    // Row 1 matches the pattern but is not selected, so it stays as loaded.
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Artist", "Air", "Artist"}));
    QCOMPARE(Summary(),
             QString("1 of 3 rows filled from names: the selected ones; 1 did not match the "
                     "pattern"));
}

void FillFlowTest::fillFromNamesCancelled() {
    TempFolder folder;
    folder.AddFile("01 - Air - Sexy Boy.mp3");
    Load(folder);
    // An empty pattern makes the helper press Cancel, and the expected count is then not looked
    // at.
    AnswerPatternDialog({}, {});
    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ColumnTexts(Table(), 2), QStringList({"Artist"}));
    // The summary still says what the load did.
    QCOMPARE(Summary(), QString("1 file loaded"));
}

// A DJ shows Album and BPM from the header's menu, fills from tags and renames with optional
// parts; the other new columns stay hidden but filled all the same.
void FillFlowTest::otherColumnsShownFilledAndNamed() {
    TempFolder folder;
    // The braces set track, artist and title; the remaining fields are set by name, and those left
    // alone write no value.
    TagFields full{"1", "Daft Punk", "One More Time (Club Mix)"};
    full.Album = "Discovery";
    full.AlbumArtist = "Various";
    full.Bpm = "123";
    full.Key = "8A";
    WriteTaggedMp3(folder.PathOf("a.mp3"), full, 4, Id3Encoding::Utf8);
    // This file has no album artist, BPM, key or mix, so every optional part of the template below
    // has to drop out of its name.
    TagFields bare{"2", "Air", "Playground Love"};
    bare.Album = "The Virgin Suicides";
    WriteTaggedMp3(folder.PathOf("b.mp3"), bare, 3, Id3Encoding::Utf16WithBom);
    Load(folder);
    auto* grid = FindControl<QTableView>(*m_form, "sg");
    const QList<QAction*> menu = grid->horizontalHeader()->actions();
    // One entry for each of the 12 columns after the first five, which are not offered in the
    // menu.
    QCOMPARE(menu.size(), 7);
    for (QAction* show : menu) {
        QVERIFY(!show->isChecked());
        if (show->text() == "Album" || show->text() == "BPM") {
            show->trigger();
        }
    }
    // Column 5 is Album, 10 is BPM and 9 is Album Artist, which was not switched on.
    QVERIFY(!grid->isColumnHidden(5));
    QVERIFY(!grid->isColumnHidden(10));
    QVERIFY(grid->isColumnHidden(9));
    QCOMPARE(Table()->headerData(10, Qt::Horizontal).toString(), QString("BPM"));

    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(ColumnTexts(Table(), 5), QStringList({"Discovery", "The Virgin Suicides"}));
    QCOMPARE(ColumnTexts(Table(), 10), QStringList({"123", ""}));
    // Showing a column only changes the view: the hidden Album Artist column is filled as well,
    // and the template can use it.
    QCOMPARE(ColumnTexts(Table(), 9), QStringList({"Various", ""}));

    auto* templateBox = FindControl<QComboBox>(*m_form, "Edit5");
    // A part in braces disappears, separators included, when it has no values to show. The first
    // file gives "Various - ", "Daft Punk - One More Time", " (Club Mix)" and " [123 8A]"; the
    // second is left with "Air - Playground Love".
    templateBox->setEditText(
        "{%albumartist% - }%artist% - %title%{ (%remix%)}{ [%bpm% %key%]}.mp3");
    FindControl<QCheckBox>(*m_form, "c0")->setChecked(false);
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button1"), Qt::LeftButton);
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    QCOMPARE(folder.Names(), std::vector<std::string>(
                                 {"Air - Playground Love.mp3",
                                  "Various - Daft Punk - One More Time (Club Mix) [123 8A].mp3"}));
}

QTEST_MAIN(FillFlowTest)
#include "FillFlowTest.moc"
