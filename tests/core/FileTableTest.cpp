#include "core/FileTable.h"

#include <gtest/gtest.h>

namespace {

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
    table.SetRowCount(2);
    EXPECT_EQ(table.RowCount(), 2);
    table.SetRowCount(9);
    EXPECT_EQ(table.Cell(FileTable::Remix, 2), "Mix");
    EXPECT_EQ(table.Cell(FileTable::Artist, 8), "Eighth");
}

TEST(FileTableTest, CellsBeyondTheRowCountCanBeWritten) {
    FileTable table;
    table.SetCell(FileTable::Title, 50, "far");
    EXPECT_EQ(table.RowCount(), 9);
    table.SetRowCount(51);
    EXPECT_EQ(table.Cell(FileTable::Title, 50), "far");
    EXPECT_EQ(table.Cell(FileTable::Title, 49), "");
}

TEST(FileTableTest, RowCountNeverDropsBelowHeaderAndOneRow) {
    FileTable table;
    table.SetRowCount(0);
    EXPECT_EQ(table.RowCount(), 2);
}

}  // namespace
