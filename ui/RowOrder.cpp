/*
 * Translates between a view's rows and the table's rows through two lists that are inverses of
 * each other and are filled and emptied together. While they are empty, both ways are a plain
 * shift by one.
 */
#include "ui/RowOrder.h"

#include <cstddef>
#include <utility>

int RowOrder::TableRow(int viewRow) const {
    const auto at = static_cast<std::size_t>(viewRow);
    return viewRow >= 0 && at < m_tableRows.size() ? m_tableRows[at] : viewRow + 1;
}

int RowOrder::ViewRow(int tableRow) const {
    const auto at = static_cast<std::size_t>(tableRow);
    return tableRow >= 0 && at < m_viewRows.size() ? m_viewRows[at] : tableRow - 1;
}

void RowOrder::Show(std::vector<int> tableRows, int column, bool descending) {
    // Slot 0, the header's, stays -1, as `ViewRow(0)` also answers in table order. Table rows 3,
    // 1, 2 give {-1, 1, 2, 0}.
    m_viewRows.assign(tableRows.size() + 1, -1);
    for (std::size_t view = 0; view < tableRows.size(); ++view) {
        m_viewRows[static_cast<std::size_t>(tableRows[view])] = static_cast<int>(view);
    }
    m_tableRows = std::move(tableRows);
    m_column = column;
    m_descending = descending;
}

void RowOrder::ShowTableOrder() {
    m_tableRows.clear();
    m_viewRows.clear();
    m_column = -1;
    m_descending = false;
}
