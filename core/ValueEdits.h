#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/CellReplace.h"

#include "core/TableFills.h"
#include "core/ValueCase.h"

class FileTable;

// The naming tools that rewrite the values of the table, worked out on the table alone as
// the cell changes an undoable edit writes. The Old File column is never written, whatever
// the cells named hold, and a cell that keeps its text is no change.

// The value cells of rows 1 to `fileCount`: every column but Old File, row by row.
std::vector<CellSpot> ValueCellsOfRows(int fileCount);

// The cells in the case `command` asks for (core/ValueCase.h).
std::vector<CellChange> CasedCells(const FileTable& table, const std::vector<CellSpot>& cells,
                                   CaseCommand command);

// Every match of `replacer` in the cells replaced; `matches`, when given, counts them.
std::vector<CellChange> ReplacedCells(const FileTable& table, const std::vector<CellSpot>& cells,
                                      const CellReplacer& replacer, std::size_t* matches = nullptr);

// One edit of the command line's, run on every loaded row after the fills: a case command, or
// a search and replace in one column.
struct ValueEdit {
    std::optional<CaseCommand> Case;
    int Column = 0;  // of the replace
    ReplaceRequest Replace;
};

// Runs `edit` on rows 1 to `fileCount` of `table`.
void ApplyValueEdit(FileTable& table, int fileCount, const ValueEdit& edit);
