/*
 * Tells assistive technology that cells have a new name when the grid's model reports changed
 * data. The changed range is cut down to the cells in sight, so a change to a whole large table
 * costs no more events than the viewport has cells.
 */
#include "ui/CellNameEvents.h"

#include <algorithm>

#include <QAccessible>
#include <QTableView>

namespace {

// The first and last of the rows or columns in sight, from what `at` finds at the two ends.
template <typename At>
std::pair<int, int> InSight(At at, int length, int count) {
    // rowAt and columnAt answer -1 where there is no cell. At the far end that means the cells
    // stop short of the viewport's edge, so the last one counts: with 10 rows, -1 becomes 9. An
    // empty model gives 0 to -1, and the loops do not run.
    const int first = std::max(at(0), 0);
    const int last = at(length - 1);
    return {first, last < 0 ? count - 1 : last};
}

void ReportCells(QTableView* grid, const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    const QAbstractItemModel* cells = grid->model();
    const auto [firstRow, lastRow] = InSight([grid](int y) { return grid->rowAt(y); },
                                             grid->viewport()->height(), cells->rowCount());
    const auto [firstColumn, lastColumn] = InSight([grid](int x) { return grid->columnAt(x); },
                                                   grid->viewport()->width(), cells->columnCount());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* tableCells = table != nullptr ? table->tableInterface() : nullptr;
    if (tableCells == nullptr) {
        return;
    }
    for (int row = std::max(topLeft.row(), firstRow); row <= std::min(bottomRight.row(), lastRow);
         ++row) {
        for (int column = std::max(topLeft.column(), firstColumn);
             column <= std::min(bottomRight.column(), lastColumn); ++column) {
            if (QAccessibleInterface* cell = tableCells->cellAt(row, column)) {
                QAccessibleEvent renamed(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
        }
    }
}

}  // namespace

// The grid must already have its model: the connection is made to that one and does not follow a
// later setModel. With the grid as context, it ends when the grid is destroyed.
void ReportCellChanges(QTableView* grid) {
    QObject::connect(
        grid->model(), &QAbstractItemModel::dataChanged, grid,
        [grid](const QModelIndex& topLeft, const QModelIndex& bottomRight,
               const QList<int>& roles) {
            // An empty list of roles is Qt's way of saying that any role may have changed, so it
            // counts as a change of text.
            if (QAccessible::isActive() && (roles.isEmpty() || roles.contains(Qt::DisplayRole))) {
                ReportCells(grid, topLeft, bottomRight);
            }
        });
}
