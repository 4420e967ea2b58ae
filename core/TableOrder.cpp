/*
 * Works out an order of rows and the track texts that number them in it. Both results are returned
 * as data and the table is only read; PutCells can write the numbering.
 */
#include "core/TableOrder.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/FileTable.h"
#include "core/TrackNumber.h"
#include "fileops/NaturalOrder.h"

std::vector<int> RowsOrderedBy(const FileTable& table, int column, int fileCount, bool descending) {
    std::vector<int> rows(static_cast<std::size_t>(std::max(fileCount, 0)));
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const std::string& first = table.Cell(column, a);
        const std::string& second = table.Cell(column, b);
        // The arguments are swapped instead of the sorted list being reversed, so equal rows keep
        // table order when descending too.
        return descending ? NaturalLess(second, first) : NaturalLess(first, second);
    });
    return rows;
}

std::vector<CellChange> NumberedInOrder(const FileTable& table,
                                        const std::vector<int>& rowsInOrder) {
    std::vector<CellChange> changes;
    int number = 0;
    for (const int row : rowsInOrder) {
        std::string text = TrackNumberText(++number);
        const std::string& old = table.Cell(FileTable::Track, row);
        // A cell that already has its text gives no change, but its number is used up.
        if (old != text) {
            changes.push_back({FileTable::Track, row, old, std::move(text)});
        }
    }
    return changes;
}
