/*
 * Works out cell edits in two steps: the new texts are compared with an unchanged table and
 * gathered as changes, and only ApplyValueEdit then writes them, through PutCells. CasedCells and
 * ReplacedCells share the same filter for cells and the same test for a real change. They can
 * therefore be used alone to get a list of changes without touching the table.
 */
#include "core/ValueEdits.h"

#include <string>
#include <utility>

#include "core/CellReplace.h"
#include "core/FileTable.h"

namespace {

bool IsValueCell(const CellSpot& cell) {
    // Rows count from 1. There is no upper bound here, so the caller must name rows the table has.
    return cell.Column > FileTable::OldFile && cell.Column < FileTable::ColumnCount &&
           cell.Row >= 1;
}

void AddChange(std::vector<CellChange>& changes, const FileTable& table, const CellSpot& cell,
               std::string text) {
    const std::string& old = table.Cell(cell.Column, cell.Row);
    if (old != text) {
        changes.push_back({cell.Column, cell.Row, old, std::move(text)});
    }
}

}  // namespace

std::vector<CellSpot> ValueCellsOfRows(int fileCount) {
    std::vector<CellSpot> cells;
    for (int row = 1; row <= fileCount; ++row) {
        for (int column = FileTable::OldFile + 1; column < FileTable::ColumnCount; ++column) {
            cells.push_back({column, row});
        }
    }
    return cells;
}

std::vector<CellChange> CasedCells(const FileTable& table, const std::vector<CellSpot>& cells,
                                   CaseCommand command) {
    std::vector<CellChange> changes;
    for (const CellSpot& cell : cells) {
        if (IsValueCell(cell)) {
            AddChange(changes, table, cell, ChangeCase(table.Cell(cell.Column, cell.Row), command));
        }
    }
    return changes;
}

std::vector<CellChange> ReplacedCells(const FileTable& table, const std::vector<CellSpot>& cells,
                                      const CellReplacer& replacer, std::size_t* matches) {
    std::vector<CellChange> changes;
    std::size_t count = 0;
    for (const CellSpot& cell : cells) {
        if (!IsValueCell(cell)) {
            continue;
        }
        std::string text = table.Cell(cell.Column, cell.Row);
        // Counted before the texts are compared, so matches replaced by the same text still add to
        // the count though the cell yields no change.
        count += replacer.Replace(text);
        AddChange(changes, table, cell, std::move(text));
    }
    if (matches != nullptr) {
        *matches = count;
    }
    return changes;
}

void ApplyValueEdit(FileTable& table, int fileCount, const ValueEdit& edit) {
    std::vector<CellSpot> cells;
    // A set Case wins, and Column and Replace are then ignored. For a replace, a Column that is
    // Old File or out of range gives no changes, since IsValueCell drops its cells.
    if (edit.Case) {
        cells = ValueCellsOfRows(fileCount);
    } else {
        for (int row = 1; row <= fileCount; ++row) {
            cells.push_back({edit.Column, row});
        }
    }
    const std::vector<CellChange> changes =
        edit.Case ? CasedCells(table, cells, *edit.Case)
                  : ReplacedCells(table, cells, CellReplacer(edit.Replace));
    PutCells(table, changes, CellSide::After);
}
