#include "ui/CellNameEvents.h"

#include <QAccessible>
#include <QTableView>

namespace {

// Whether a row or column at `position` in the viewport and `size` long shows within `length`:
// a cell out of sight is read afresh when it scrolls in, and one in a hidden column never is.
bool InSight(int position, int size, int length) {
    return position < length && position + size > 0;
}

void ReportCells(QTableView* grid, const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* tableCells = table != nullptr ? table->tableInterface() : nullptr;
    if (tableCells == nullptr) {
        return;
    }
    const QSize viewport = grid->viewport()->size();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (!InSight(grid->rowViewportPosition(row), grid->rowHeight(row), viewport.height())) {
            continue;
        }
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            if (grid->isColumnHidden(column) ||
                !InSight(grid->columnViewportPosition(column), grid->columnWidth(column),
                         viewport.width())) {
                continue;
            }
            if (QAccessibleInterface* cell = tableCells->cellAt(row, column)) {
                QAccessibleEvent renamed(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
        }
    }
}

}  // namespace

void ReportCellChanges(QTableView* grid) {
    QObject::connect(
        grid->model(), &QAbstractItemModel::dataChanged, grid,
        [grid](const QModelIndex& topLeft, const QModelIndex& bottomRight,
               const QList<int>& roles) {
            if (QAccessible::isActive() && (roles.isEmpty() || roles.contains(Qt::DisplayRole))) {
                ReportCells(grid, topLeft, bottomRight);
            }
        });
}
