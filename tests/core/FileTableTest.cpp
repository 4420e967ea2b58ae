/*
 * Pins down how the table stores its cells apart from how many rows it shows. Row counts include
 * the header, which is row 0, so files start at row 1. Shrinking the count only hides rows, and
 * writing to a hidden row does not show it. FillCells gives a range of rows one text, and the
 * largest test checks how such fills mix with single writes and with each other.
 */
#include "core/FileTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Nine rows are the header and rows 1 to 8. Reading outside the table answers an empty text
// instead of failing, for a row far too high as well as for a column below the first or one past
// the last.
TEST(FileTableTest, StartsWithNineRowsOfEmptyCells) {
    const FileTable table;
    EXPECT_EQ(table.RowCount(), 9);
    EXPECT_EQ(table.Cell(FileTable::Remix, 8), "");
    EXPECT_EQ(table.Cell(FileTable::OldFile, 100000), "");
    EXPECT_EQ(table.Cell(FileTable::ColumnCount, 1), "");
    EXPECT_EQ(table.Cell(-1, 1), "");
}

TEST(FileTableTest, HiddenRowsKeepTheirTexts) {
    FileTable table;
    table.SetCell(FileTable::Remix, 2, "Mix");
    table.SetCell(FileTable::Artist, 8, "Eighth");
    // Two rows are the header and row 1, so both cells written above are now hidden.
    table.SetRowCount(2);
    EXPECT_EQ(table.RowCount(), 2);
    table.SetRowCount(9);
    EXPECT_EQ(table.Cell(FileTable::Remix, 2), "Mix");
    EXPECT_EQ(table.Cell(FileTable::Artist, 8), "Eighth");
}

TEST(FileTableTest, CellsBeyondTheRowCountCanBeWritten) {
    FileTable table;
    table.SetCell(FileTable::Title, 50, "far");
    // The write to row 50 leaves the count alone; a caller that wants the row seen has to raise
    // the count itself.
    EXPECT_EQ(table.RowCount(), 9);
    table.SetRowCount(51);
    EXPECT_EQ(table.Cell(FileTable::Title, 50), "far");
    // Rows between the old end and the far write read as empty.
    EXPECT_EQ(table.Cell(FileTable::Title, 49), "");
}

TEST(FileTableTest, RowCountNeverDropsBelowHeaderAndOneRow) {
    FileTable table;
    table.SetRowCount(0);
    EXPECT_EQ(table.RowCount(), 2);
}

// Rows filled together read one text until a cell of them is written; a second fill changes
// only its own rows, and hidden rows keep what they read.
TEST(FileTableTest, FilledRowsReadTheirTextUntilACellIsWritten) {
    const struct {
        const char* name;
        std::function<void(FileTable&)> change;
        std::vector<std::string> expected;  // rows 1 to 6 of the Artist column
    } cases[] = {
        {"a fill", [](FileTable&) {}, {"Own1", "Fill", "Fill", "Fill", "Own5", ""}},
        {"a cell written in the fill",
         [](FileTable& table) { table.SetCell(FileTable::Artist, 3, "Typed"); },
         {"Own1", "Fill", "Typed", "Fill", "Own5", ""}},
        {"another fill over part of it",
         [](FileTable& table) { table.FillCells(FileTable::Artist, 3, 6, "Second"); },
         {"Own1", "Fill", "Second", "Second", "Second", "Second"}},
        {"another fill of fewer rows, the rest hidden",
         [](FileTable& table) {
             // Rows 1 and 2 are refilled, then a count of 3 hides rows 3 and up, and 7 shows rows
             // 1 to 6 again. Rows 3 and 4 must still read "Fill" from the first fill, not "Second"
             // and not the older "Own3".
             table.FillCells(FileTable::Artist, 1, 2, "Second");
             table.SetRowCount(3);
             table.SetRowCount(7);
         },
         {"Second", "Second", "Fill", "Fill", "Own5", ""}},
        {"the same text again over more rows",
         [](FileTable& table) { table.FillCells(FileTable::Artist, 1, 6, "Fill"); },
         {"Fill", "Fill", "Fill", "Fill", "Fill", "Fill"}},
        {"a row written after a fill beyond it",
         [](FileTable& table) {
             // Row 6 lies outside both fills, so it has to keep "Far" while row 1 changes and rows
             // 2 to 4 stay "Fill".
             table.SetCell(FileTable::Artist, 6, "Far");
             table.FillCells(FileTable::Artist, 1, 1, "First");
         },
         {"First", "Fill", "Fill", "Fill", "Own5", "Far"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileTable table;
        table.SetCell(FileTable::Artist, 1, "Own1");
        table.SetCell(FileTable::Artist, 3, "Own3");
        table.SetCell(FileTable::Artist, 5, "Own5");
        // Covers the "Own3" written before it, which must not show through again in any case; rows
        // 1 and 5 border the range and keep their own texts.
        table.FillCells(FileTable::Artist, 2, 4, "Fill");
        // Taken after the setup, so that only the case's own change can raise it.
        const std::uint64_t writes = table.WriteCount(FileTable::Artist);
        c.change(table);
        std::vector<std::string> artists;
        for (int row = 1; row <= 6; ++row) {
            artists.push_back(table.Cell(FileTable::Artist, row));
        }
        EXPECT_EQ(artists, c.expected);
        // A fill reaches its own column only.
        EXPECT_EQ(table.Cell(FileTable::Title, 2), "");
        // This case changes nothing after the count was taken, so there is no rise to expect.
        if (std::string(c.name) != "a fill") {
            EXPECT_GT(table.WriteCount(FileTable::Artist), writes);
        }
    }
}

}  // namespace
