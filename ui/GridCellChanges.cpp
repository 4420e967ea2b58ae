/*
 * Works out which cells an editing command would change, and converts between cell blocks and
 * tab-separated text. The commands gather their changes through AddChange, and the table is only
 * read, so old texts and source texts alike are those from before the edit. Copying and pasting
 * measure columns by their place among the shown ones.
 */
#include "ui/GridCellChanges.h"

#include <algorithm>
#include <map>

#include "core/FileTable.h"

namespace {

// Adds the change of one cell to `text`, unless the cell is not to be written or keeps its text.
void AddChange(std::vector<CellChange>& changes, const FileTable& table, int column, int row,
               std::string text) {
    // Tested before the cell is read. Row 0 is refused too, but there is no upper limit on the row
    // here: callers must pass rows the table has.
    if (column == FileTable::OldFile || column < 0 || column >= FileTable::ColumnCount || row < 1) {
        return;
    }
    const std::string& old = table.Cell(column, row);
    if (old != text) {
        changes.push_back({column, row, old, std::move(text)});
    }
}

}  // namespace

std::vector<CellChange> ClearedCells(const FileTable& table,
                                     const std::vector<CellSpot>& selected) {
    std::vector<CellChange> changes;
    for (const CellSpot& spot : selected) {
        AddChange(changes, table, spot.Column, spot.Row, {});
    }
    return changes;
}

std::vector<CellChange> FilledDown(const FileTable& table, const std::vector<CellSpot>& selected) {
    // The selection may come in any order, so a first pass finds each column's smallest row. Spots
    // in rows 7, 4 and 9 of one column give 4, and rows 7 and 9 then take the text of row 4.
    std::map<int, int> topRowOfColumn;
    for (const CellSpot& spot : selected) {
        auto [entry, added] = topRowOfColumn.emplace(spot.Column, spot.Row);
        if (!added) {
            entry->second = std::min(entry->second, spot.Row);
        }
    }
    std::vector<CellChange> changes;
    for (const CellSpot& spot : selected) {
        const int top = topRowOfColumn[spot.Column];
        if (spot.Row != top) {
            AddChange(changes, table, spot.Column, spot.Row, table.Cell(spot.Column, top));
        }
    }
    return changes;
}

CellBlock BlockOfText(std::string_view text) {
    CellBlock block;
    while (!text.empty()) {
        // Without a further '\n', find gives npos and the line runs to the end of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<std::string>& cells = block.emplace_back();
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
             tab = line.find('\t', start)) {
            cells.emplace_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        // What follows the last tab is a cell even when empty, so "a\t" gives two cells and an
        // empty line gives one empty cell.
        cells.emplace_back(line.substr(start));
        // Limited to the size, as the last line may have no '\n' to skip. A '\n' at the very end
        // adds no further row.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return block;
}

// Ends every row with '\n', the last one too, which BlockOfText reads back without an extra row.
// Cells are not quoted, so a tab or line end inside one would split it on the way back.
std::string TextOfBlock(const CellBlock& block) {
    std::string text;
    for (const std::vector<std::string>& cells : block) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += (i == 0 ? "" : "\t") + cells[i];
        }
        text += '\n';
    }
    return text;
}

CellBlock CopiedBlock(const FileTable& table, const std::vector<CellSpot>& selected,
                      const ShownColumns& shown) {
    std::vector<CellSpot> placed;  // Column: the place among the shown columns
    // Changes table columns into places and drops cells in columns not shown. With columns 0, 3
    // and 5 shown, a cell of column 5 gets place 2.
    for (const CellSpot& spot : selected) {
        const auto at = std::find(shown.begin(), shown.end(), spot.Column);
        if (at != shown.end()) {
            placed.push_back({static_cast<int>(at - shown.begin()), spot.Row});
        }
    }
    if (placed.empty()) {
        return {};
    }
    // The corners grow to enclose all the placed cells. Places 0 in row 4 and 2 in row 5 give a
    // block of 2 rows by 3 cells, four of which stay empty.
    CellSpot first = placed.front();
    CellSpot last = placed.front();
    for (const CellSpot& spot : placed) {
        first = {std::min(first.Column, spot.Column), std::min(first.Row, spot.Row)};
        last = {std::max(last.Column, spot.Column), std::max(last.Row, spot.Row)};
    }
    CellBlock block(
        static_cast<std::size_t>(last.Row - first.Row + 1),
        std::vector<std::string>(static_cast<std::size_t>(last.Column - first.Column + 1)));
    for (const CellSpot& spot : placed) {
        block[static_cast<std::size_t>(spot.Row - first.Row)]
             [static_cast<std::size_t>(spot.Column - first.Column)] =
                 table.Cell(shown[static_cast<std::size_t>(spot.Column)], spot.Row);
    }
    return block;
}

std::vector<CellChange> PastedCells(const FileTable& table, CellSpot current,
                                    const std::vector<CellSpot>& selected, int rowEnd,
                                    const CellBlock& block, const ShownColumns& shown) {
    std::vector<CellChange> changes;
    // The selection alone says where the value goes; the current cell, rowEnd and the shown
    // columns play no part.
    if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
        for (const CellSpot& spot : selected) {
            AddChange(changes, table, spot.Column, spot.Row, block.front().front());
        }
        return changes;
    }
    // If the current column is not shown, there is no place to start from: the loop does not run
    // and no change results.
    const auto start = std::find(shown.begin(), shown.end(), current.Column);
    const auto first = static_cast<std::size_t>(start - shown.begin());
    for (std::size_t line = 0; line < block.size() && start != shown.end(); ++line) {
        const int row = current.Row + static_cast<int>(line);
        // rowEnd is the first row not written. Five lines pasted at row 38 with rowEnd 41 fill
        // rows 38 to 40, and the rest are dropped.
        if (row >= rowEnd) {
            break;
        }
        for (std::size_t cell = 0; cell < block[line].size() && first + cell < shown.size();
             ++cell) {
            AddChange(changes, table, shown[first + cell], row, block[line][cell]);
        }
    }
    return changes;
}
