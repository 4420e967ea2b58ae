#include "core/FileTable.h"

#include <algorithm>
#include <cstddef>

namespace {
const std::string kNeverWritten;
}

const std::string& FileTable::Cell(int column, int row) const {
    if (column < 0 || column >= ColumnCount || row < 0 ||
        static_cast<std::size_t>(row) >= m_rows.size()) {
        return kNeverWritten;
    }
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void FileTable::SetCell(int column, int row, std::string text) {
    if (column < 0 || column >= ColumnCount || row < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    if (index >= m_rows.size()) {
        // vector's geometric growth keeps a scan of n rows linear.
        m_rows.resize(index + 1);
    }
    m_rows[index][static_cast<std::size_t>(column)] = std::move(text);
}

void FileTable::ReserveRows(int rowCount) {
    if (rowCount > 0) {
        m_rows.reserve(static_cast<std::size_t>(rowCount));
    }
}

void FileTable::SetRowCount(int rowCount) {
    m_rowCount = std::max(rowCount, MinimumRowCount);
}
