#include "core/FileTable.h"

#include <algorithm>
#include <cstddef>

namespace {
const std::string kNeverWritten;
}

const std::string& FileTable::Cell(int column, int row) const {
    if (column < 0 || column >= ColumnCount || row < 0) {
        return kNeverWritten;
    }
    const std::vector<std::string>& cells = m_columns[static_cast<std::size_t>(column)];
    const auto index = static_cast<std::size_t>(row);
    return index < cells.size() ? cells[index] : kNeverWritten;
}

void FileTable::SetCell(int column, int row, std::string text) {
    if (column < 0 || column >= ColumnCount || row < 0) {
        return;
    }
    std::vector<std::string>& cells = m_columns[static_cast<std::size_t>(column)];
    const auto index = static_cast<std::size_t>(row);
    if (index >= cells.size()) {
        // vector's geometric growth keeps a scan of n rows linear.
        cells.resize(index + 1);
    }
    cells[index] = std::move(text);
    ++m_writeCounts[static_cast<std::size_t>(column)];
}

std::uint64_t FileTable::WriteCount(int column) const {
    return column >= 0 && column < ColumnCount ? m_writeCounts[static_cast<std::size_t>(column)]
                                               : 0;
}

void FileTable::ReserveRows(int column, int rowCount) {
    if (column >= 0 && column < ColumnCount && rowCount > 0) {
        m_columns[static_cast<std::size_t>(column)].reserve(static_cast<std::size_t>(rowCount));
    }
}

void FileTable::SetRowCount(int rowCount) {
    m_rowCount = std::max(rowCount, MinimumRowCount);
}
