/*
 * Checks that RowsOrderedBy lists row numbers, counted from 1, in the order of a column's texts,
 * and that NumberedInOrder takes such a list and gives back the Track cells that have to change.
 */
#include "core/TableOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileTable.h"

namespace {

FileTable TableOfTitles(const std::vector<std::string>& titles) {
    FileTable table;
    // Two rows more than there are titles: row 0 gets none, and at least one empty row follows the
    // last title, which the row count given to RowsOrderedBy must keep out.
    table.SetRowCount(static_cast<int>(titles.size()) + 2);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        table.SetCell(FileTable::Title, static_cast<int>(i) + 1, titles[i]);
    }
    return table;
}

TEST(TableOrderTest, OrdersRowsNaturallyKeepingTableOrderForEqualTexts) {
    const struct {
        const char* name;
        std::vector<std::string> titles;
        bool descending;
        std::vector<int> expected;
    } cases[] = {
        {"numbers by value", {"track10", "track2", "Track1"}, false, {3, 2, 1}},
        {"equal texts in table order", {"b", "a", "b", "a"}, false, {2, 4, 1, 3}},
        {"descending", {"track10", "track2", "Track1"}, true, {1, 2, 3}},
        {"empty cells first", {"x", "", "a"}, false, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileTable table = TableOfTitles(c.titles);
        EXPECT_EQ(
            RowsOrderedBy(table, FileTable::Title, static_cast<int>(c.titles.size()), c.descending),
            c.expected);
    }
}

// The track texts follow the order given, not the rows' own, and a cell that already holds
// its number is no change.
TEST(TableOrderTest, NumbersTheRowsInTheOrderGiven) {
    FileTable table = TableOfTitles({"c", "a", "b"});
    table.SetCell(FileTable::Track, 1, "01");
    table.SetCell(FileTable::Track, 2, "01");
    table.SetCell(FileTable::Track, 3, "02");
    // Row 2 comes first and already holds "01", row 3 comes second with "02"; row 1 comes third,
    // so its "01" is the one text that has to become "03".
    const std::vector<CellChange> changes = NumberedInOrder(table, {2, 3, 1});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Row, 1);
    EXPECT_EQ(changes[0].Column, FileTable::Track);
    EXPECT_EQ(changes[0].Before, "01");
    EXPECT_EQ(changes[0].After, "03");
}

}  // namespace
