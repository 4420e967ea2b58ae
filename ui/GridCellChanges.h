#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TableFills.h"

class FileTable;

// What the grid's editing keys do to the table, worked out on the table alone. Cells are named
// by table column and row; the Old File column is never written, whatever the selection holds,
// and a cell that would keep its text is no change.

struct CellSpot {
    int Column = 0;
    int Row = 0;
};

// Delete: the selected cells emptied.
std::vector<CellChange> ClearedCells(const FileTable& table, const std::vector<CellSpot>& selected);

// Ctrl+D: in each column of the selection, the topmost selected cell's text in the other
// selected cells of that column.
std::vector<CellChange> FilledDown(const FileTable& table, const std::vector<CellSpot>& selected);

// Tab-separated cells, one line per row, as spreadsheets copy them.
using CellBlock = std::vector<std::vector<std::string>>;
CellBlock BlockOfText(std::string_view text);
std::string TextOfBlock(const CellBlock& block);

// The columns the grid shows, left to right: a block copied or pasted spans these alone, as
// the user sees them side by side.
using ShownColumns = std::vector<int>;

// Ctrl+C: the rectangle around the selection, unselected cells in it empty.
CellBlock CopiedBlock(const FileTable& table, const std::vector<CellSpot>& selected,
                      const ShownColumns& shown);

// Ctrl+V: the block written from `current` rightwards over the shown columns and downwards, as
// far as the table's data rows below `rowEnd` and the shown columns go; a single value with
// several cells selected goes into every selected cell instead.
std::vector<CellChange> PastedCells(const FileTable& table, CellSpot current,
                                    const std::vector<CellSpot>& selected, int rowEnd,
                                    const CellBlock& block, const ShownColumns& shown);
