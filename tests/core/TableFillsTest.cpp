/*
 * Checks that table rows are filled from their files' tags, or from their names by a pattern, and
 * that each row's outcome is told. The fixture loads a folder into the model, so rows hold a
 * track, artist and title before a fill starts. FillFromTags asks a TagReader for each file's
 * path, while FillFromNames matches the name in the row. Both write to the model's table and
 * return a FillReport, whose Changes keep both sides of the touched cells for PutCells to undo or
 * redo.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/NamePattern.h"
#include "core/TableFills.h"
#include "fileops/PathText.h"
#include "tests/core/LoadedModelTest.h"
#include "tests/support/FakeTagReader.h"

namespace {

// The cells of the data rows from Old File to `lastColumn`, row by row.
std::vector<Lines> Cells(const FileTable& table, int rows, int lastColumn = FileTable::Remix) {
    // Both ends are inclusive and data rows count from 1, so Cells(table, 5) gives rows 1 to 5. A
    // test on fields after Remix has to pass a later column, or they go uncompared.
    std::vector<Lines> cells;
    for (int row = 1; row <= rows; ++row) {
        Lines line;
        for (int column = 0; column <= lastColumn; ++column) {
            line.push_back(table.Cell(column, row));
        }
        cells.push_back(line);
    }
    return cells;
}

std::vector<RowFillOutcome> Outcomes(const FillReport& report) {
    std::vector<RowFillOutcome> outcomes;
    for (const RowFill& row : report.Rows) {
        outcomes.push_back(row.Outcome);
    }
    return outcomes;
}

class TableFillsTest : public LoadedModelTest {
protected:
    // As the fill joins the loaded folder and a name, with this platform's separator.
    std::string PathOf(const std::string& name) const {
        // The fake reader finds a file by its full path, so a key that differs in the separator
        // alone would turn a Filled row into FileGone.
        return AddBackslash(m_folder.Path()) + name;
    }

    FakeTagReader m_reader;
};

TEST_F(TableFillsTest, FillsTaggedRowsAndSaysWhyTheOthersWereNot) {
    Load({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    FileTable& table = m_model.Table();
    // Row 1 has a tag and must lose this text; row 2 has none and must keep what was typed.
    table.SetCell(FileTable::Remix, 1, "remix of an earlier folder");
    table.SetCell(FileTable::Remix, 2, "typed");
    // "3/12" should give Track "03", and the title should split into "Army" and Remix "Dub Mix".
    m_reader.Set(PathOf("a.mp3"), {TagReadFailure::None, {"3/12", "Björk", "Army (Dub Mix)"}});
    m_reader.Set(PathOf("b.mp3"), {TagReadFailure::NoTag, {}});
    m_reader.Set(PathOf("c.mp3"), {TagReadFailure::Unreadable, {}});
    // "x" is no track number and the artist is empty, so row 5 keeps "05" and "Artist" from
    // loading and takes just the title. It still counts as Filled.
    m_reader.Set(PathOf("e.mp3"), {TagReadFailure::None, {"x", "", "Only Title"}});
    // d.mp3 is not in the reader's table: a file gone.
    const std::vector<Lines> before = Cells(table, 5);

    // An empty row list stands for all the loaded files.
    const FillReport report = FillFromTags(m_model, m_reader, {});

    EXPECT_EQ(Cells(table, 5), (std::vector<Lines>{{"a.mp3", "03", "Björk", "Army", "Dub Mix"},
                                                   {"b.mp3", "02", "Artist", "Title", "typed"},
                                                   {"c.mp3", "03", "Artist", "Title", ""},
                                                   {"d.mp3", "04", "Artist", "Title", ""},
                                                   {"e.mp3", "05", "Artist", "Only Title", ""}}));
    EXPECT_EQ(Outcomes(report),
              (std::vector<RowFillOutcome>{RowFillOutcome::Filled, RowFillOutcome::NoTag,
                                           RowFillOutcome::Unreadable, RowFillOutcome::FileGone,
                                           RowFillOutcome::Filled}));
    EXPECT_EQ(report.Count(RowFillOutcome::Filled), 2u);
    EXPECT_EQ(report.Count(RowFillOutcome::NoTag), 1u);
    EXPECT_EQ(report.Count(RowFillOutcome::FileGone), 1u);

    // The Before side brings back the cells as they stood when the fill began, the old remix of
    // row 1 included.
    PutCells(table, report.Changes, CellSide::Before);
    EXPECT_EQ(Cells(table, 5), before);
    PutCells(table, report.Changes, CellSide::After);
    EXPECT_EQ(table.Cell(FileTable::Title, 1), "Army");
}

TEST_F(TableFillsTest, FillsOnlyTheGivenRowsOfTheLoadedFiles) {
    Load({"a.mp3", "b.mp3", "c.mp3"});
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        m_reader.Set(PathOf(name), {TagReadFailure::None, {"9", "Tagged", name}});
    }
    // The list may be unsorted, with repeats and with rows that hold no file: 1 and 3 remain once
    // each, in table order, while 0 lies before the first data row and 4 and 99 lie past the three
    // files.
    const FillReport report = FillFromTags(m_model, m_reader, {3, 1, 1, 0, 4, 99});

    ASSERT_EQ(report.Rows.size(), 2u);
    EXPECT_EQ(report.Rows[0].Row, 1);
    EXPECT_EQ(report.Rows[1].Row, 3);
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 1), "Tagged");
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 2), "Artist");
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 3), "Tagged");
}

// A reader that takes its time, so that a fill can be stopped half-way.
class SlowReader : public TagReader {
public:
    // Succeeds for whatever path it is given. The artist "Read" differs from the "Artist" that
    // loading writes, so the Artist cell alone tells whether a row was filled.
    TagReadResult Read(const std::string& path) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return {TagReadFailure::None, {"1", "Read", path}};
    }
};

TEST_F(TableFillsTest, AStoppedFillKeepsWhatItReadAndLeavesTheRest) {
    Lines names;
    // 300 files at 5 ms each are 1.5 s of reading in total, so rows are still waiting when the
    // first progress call says stop. With a handful of files the fill could be over by then.
    for (int i = 0; i < 300; ++i) {
        names.push_back("song" + std::to_string(i) + ".mp3");
    }
    Load(names);
    int calls = 0;
    const FillReport report =
        FillFromTags(m_model, SlowReader(), {}, [&](std::size_t, std::size_t) {
            ++calls;
            return false;
        });

    EXPECT_EQ(calls, 1);
    // How many rows are read before the stop depends on timing, so the test asks just for some
    // unread ones and for a sum of 300, which shows that no row is missing from the report.
    EXPECT_GT(report.Count(RowFillOutcome::NotReached), 0u);
    EXPECT_EQ(report.Count(RowFillOutcome::NotReached) + report.Count(RowFillOutcome::Filled),
              names.size());
    for (const RowFill& row : report.Rows) {
        SCOPED_TRACE(row.Row);
        const bool filled = row.Outcome == RowFillOutcome::Filled;
        EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, row.Row), filled ? "Read" : "Artist");
    }
}

TEST_F(TableFillsTest, AFullFillReportsProgressUpToTheEnd) {
    Load({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    std::size_t lastDone = 0;
    std::size_t lastTotal = 0;
    // Both values live outside the callback, so after the fill they hold what the last call
    // reported. The count may repeat but not go down, and returning true lets the fill go on.
    FillFromTags(m_model, SlowReader(), {}, [&](std::size_t done, std::size_t total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
        return true;
    });
    EXPECT_EQ(lastDone, 4u);
    EXPECT_EQ(lastTotal, 4u);
}

TEST_F(TableFillsTest, FillsMatchingNamesAndLeavesTheOthers) {
    Load({"01 - Air - Sexy Boy.mp3", "02 - Air - Kelly Watch the Stars.mp3", "untitled.mp3"});
    FileTable& table = m_model.Table();
    // Row 3 does not match the pattern, so its typed remix has to survive, though a matched row's
    // would be emptied.
    table.SetCell(FileTable::Remix, 3, "typed");
    const NamePattern pattern("%track% - %artist% - %title%.mp3", m_model.Options, false);

    // Counting must leave the table alone: had it written the cells, the fill below would have
    // nothing left to change. The second call looks at rows 2 and 3, of which just row 2 matches.
    EXPECT_EQ(CountNameMatches(m_model, pattern, {}), 2u);
    EXPECT_EQ(CountNameMatches(m_model, pattern, {2, 3}), 1u);
    const FillReport report = FillFromNames(m_model, pattern, {});

    EXPECT_EQ(Cells(table, 3),
              (std::vector<Lines>{{"01 - Air - Sexy Boy.mp3", "01", "Air", "Sexy Boy", ""},
                                  {"02 - Air - Kelly Watch the Stars.mp3", "02", "Air",
                                   "Kelly Watch the Stars", ""},
                                  {"untitled.mp3", "03", "Artist", "Title", "typed"}}));
    EXPECT_EQ(report.Count(RowFillOutcome::Filled), 2u);
    EXPECT_EQ(report.Count(RowFillOutcome::NoMatch), 1u);
    // Track "01" and "02" were already there: only the changed cells are noted.
    EXPECT_EQ(report.Changes.size(), 4u);
}

// Every field a tag gives lands in its column, shown or not; a column whose frame the tag lacks
// is emptied, as Remix is, so nothing of the row's earlier file stays; undo puts it all back.
TEST_F(TableFillsTest, FillsEveryFieldAndEmptiesTheOnesTheTagLacks) {
    Load({"1 full.mp3", "2 bare.mp3"});
    FileTable& table = m_model.Table();
    // Puts text into row 2 from Album on, which its bare tag must clear.
    for (int column = FileTable::Album; column < FileTable::ColumnCount; ++column) {
        table.SetCell(column, 2, "earlier");
    }
    // The first three members are track, artist and title. Year, disc and BPM are given in longer
    // forms that the fill shortens: "2001-03-12" to "2001", "01/2" to "1" and "123.40" to "123".
    TagFields full{"1", "Daft Punk", "One More Time (Club Mix)"};
    full.Album = "Discovery";
    full.Year = "2001-03-12";
    full.Disc = "01/2";
    full.Genre = "House, French";
    full.AlbumArtist = "Various";
    full.Bpm = "123.40";
    full.Key = "8A";
    full.Reader = TagReaderKind::Tolerant;
    m_reader.Set(PathOf("1 full.mp3"), {TagReadFailure::None, full});
    m_reader.Set(PathOf("2 bare.mp3"), {TagReadFailure::None, {"2", "Air", "Playground Love"}});
    const std::vector<Lines> before = Cells(table, 2, FileTable::Key);

    const FillReport report = FillFromTags(m_model, m_reader, {});

    EXPECT_EQ(Cells(table, 2, FileTable::Key),
              (std::vector<Lines>{
                  {"1 full.mp3", "01", "Daft Punk", "One More Time", "Club Mix", "Discovery",
                   "2001", "1", "House, French", "Various", "123", "8A"},
                  {"2 bare.mp3", "02", "Air", "Playground Love", "", "", "", "", "", "", "", ""}}));
    EXPECT_EQ(report.Rows[0].Reader, TagReaderKind::Tolerant);
    EXPECT_EQ(report.Rows[1].Reader, TagReaderKind::TagLib);
    PutCells(table, report.Changes, CellSide::Before);
    EXPECT_EQ(Cells(table, 2, FileTable::Key), before);
}

TEST_F(TableFillsTest, ANamePatternFillsTheOtherFields) {
    Load({"1999 - Moon Safari [8A 96].mp3", "untitled.mp3"});
    // The square brackets are plain text that the name must contain. Without %track%, %artist% and
    // %title%, those three cells keep what loading gave them.
    const NamePattern pattern("%year% - %album% [%key% %bpm%].mp3", m_model.Options, false);

    const FillReport report = FillFromNames(m_model, pattern, {});

    const std::vector<Lines> cells = Cells(m_model.Table(), 2, FileTable::Key);
    EXPECT_EQ(cells[0], (Lines{"1999 - Moon Safari [8A 96].mp3", "01", "Artist", "Title", "",
                               "Moon Safari", "1999", "", "", "", "96", "8A"}));
    EXPECT_EQ(cells[1],
              (Lines{"untitled.mp3", "02", "Artist", "Title", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(report.Count(RowFillOutcome::Filled), 1u);
}

// An old name's title gives its mix to Remix as a tag's title does, so that a remix typed or
// filled for the row before never stays beside a title that has its own, or none.
TEST_F(TableFillsTest, ANameGivesItsTitlesMixToRemixAsATagDoes) {
    const struct {
        const char* name;
        const char* oldName;
        const char* pattern;
        bool underscoresAreSpaces;
        const char* title;
        const char* remix;
    } cases[] = {
        {"a mix in round brackets", "04 Portishead Glory Box (Radio Edit).mp3",
         "%track% %artist% %title%.mp3", false, "Glory Box", "Radio Edit"},
        {"a mix in square brackets", "05 Air [Extended Club Mix].mp3", "%track% %title%.mp3", false,
         "Air", "Extended Club Mix"},
        {"underscores read as spaces", "06_Sexy_Boy_(Dub).mp3", "%track%_%title%.mp3", true,
         "Sexy Boy", "Dub"},
        {"brackets that name no mix stay in the title", "07 Glory Box (Live).mp3",
         "%track% %title%.mp3", false, "Glory Box (Live)", ""},
        {"no brackets", "08 Roads.mp3", "%track% %title%.mp3", false, "Roads", ""},
        {"the pattern's own remix wins", "09 Roads - Dub (Radio Edit).mp3",
         "%track% %title% - %remix%.mp3", false, "Roads", "Dub (Radio Edit)"},
        {"a pattern without a title still empties Remix", "10 Portishead.mp3",
         "%track% %artist%.mp3", false, "Title", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.AddFile(c.oldName);
        m_model.FolderPath = folder.Path();
        m_model.LoadFiles();
        ASSERT_EQ(m_model.FileCount(), 1);
        // No case expects exactly "Club Mix", so a fill that leaves the old remix in place fails
        // in each of them.
        m_model.Table().SetCell(FileTable::Remix, 1, "Club Mix");

        // The pattern takes the name apart first, then the mix is split from the title: %title%
        // gets "Glory Box (Radio Edit)" in the first case, which becomes "Glory Box" and "Radio
        // Edit". Text taken by %remix% is not split, so "Dub (Radio Edit)" stays whole.
        FillFromNames(m_model, NamePattern(c.pattern, m_model.Options, c.underscoresAreSpaces), {});

        EXPECT_EQ(m_model.Table().Cell(FileTable::Title, 1), c.title);
        EXPECT_EQ(m_model.Table().Cell(FileTable::Remix, 1), c.remix);
    }
}

}  // namespace
