/*
 * Keeps the texts of a table by column, with a bulk fill stored as one shared text and a flag per
 * row instead of a copy per row. Cell looks at the flag first, then at the row's own text; SetCell
 * clears the flag and FillCells sets it. Both grow the storage as needed, whatever m_rowCount
 * says, and raise the column's write count.
 */
#include "core/FileTable.h"

#include <algorithm>
#include <cstddef>

namespace {
// Cell returns a reference, so a cell with no text needs a string that outlives the call.
const std::string kNeverWritten;

bool IsColumn(int column) {
    return column >= 0 && column < FileTable::ColumnCount;
}
}  // namespace

const std::string& FileTable::Cell(int column, int row) const {
    if (!IsColumn(column) || row < 0) {
        return kNeverWritten;
    }
    const ColumnCells& cells = m_columns[static_cast<std::size_t>(column)];
    const auto index = static_cast<std::size_t>(row);
    if (index < cells.ReadsFilled.size() && cells.ReadsFilled[index]) {
        return cells.Filled;
    }
    return index < cells.Cells.size() ? cells.Cells[index] : kNeverWritten;
}

void FileTable::SetCell(int column, int row, std::string text) {
    if (!IsColumn(column) || row < 0) {
        return;
    }
    ColumnCells& cells = m_columns[static_cast<std::size_t>(column)];
    const auto index = static_cast<std::size_t>(row);
    // Were the flag left set, Cell would go on returning the filled text instead of the new one.
    if (index < cells.ReadsFilled.size()) {
        cells.ReadsFilled[index] = false;
    }
    if (index >= cells.Cells.size()) {
        // vector's geometric growth keeps a scan of n rows linear.
        cells.Cells.resize(index + 1);
    }
    cells.Cells[index] = std::move(text);
    ++m_writeCounts[static_cast<std::size_t>(column)];
}

void FileTable::FillCells(int column, int firstRow, int lastRow, const std::string& text) {
    if (!IsColumn(column) || firstRow < 0 || lastRow < firstRow) {
        return;
    }
    ColumnCells& cells = m_columns[static_cast<std::size_t>(column)];
    const auto first = static_cast<std::size_t>(firstRow);
    const auto last = static_cast<std::size_t>(lastRow);
    // Rows outside the range that read the text filled before keep it as their own.
    if (text != cells.Filled) {
        // Rows 0 to 4 read "a" and rows 2 to 3 are filled with "b": rows 0, 1 and 4 get their own
        // "a" here, before Filled changes. With an equal text they can go on sharing it.
        for (std::size_t row = 0; row < cells.ReadsFilled.size(); ++row) {
            if (cells.ReadsFilled[row] && (row < first || row > last)) {
                if (row >= cells.Cells.size()) {
                    cells.Cells.resize(row + 1);
                }
                cells.Cells[row] = cells.Filled;
                cells.ReadsFilled[row] = false;
            }
        }
    }
    // The room of the rows' own texts goes, so that the new texts take none.
    if (last + 1 >= cells.Cells.size()) {
        // The range reaches the end of Cells, so the tail is cut: of 10 cells, filling rows 4 to 9
        // leaves 4. The min keeps a shorter vector from growing.
        cells.Cells.resize(std::min(cells.Cells.size(), first));
    } else {
        // Rows after the range have texts of their own, so the covered ones are emptied in place.
        std::fill(cells.Cells.begin() + static_cast<std::ptrdiff_t>(first),
                  cells.Cells.begin() + static_cast<std::ptrdiff_t>(last + 1), std::string());
    }
    cells.Filled = text;
    // Only ever grows, so flags beyond the range survive; new rows before it start unset.
    cells.ReadsFilled.resize(std::max(cells.ReadsFilled.size(), last + 1));
    std::fill(cells.ReadsFilled.begin() + static_cast<std::ptrdiff_t>(first),
              cells.ReadsFilled.begin() + static_cast<std::ptrdiff_t>(last + 1), true);
    // A fill counts as one write, however many rows it covers.
    ++m_writeCounts[static_cast<std::size_t>(column)];
}

std::uint64_t FileTable::WriteCount(int column) const {
    return IsColumn(column) ? m_writeCounts[static_cast<std::size_t>(column)] : 0;
}

void FileTable::ReserveRows(int column, int rowCount) {
    if (IsColumn(column) && rowCount > 0) {
        m_columns[static_cast<std::size_t>(column)].Cells.reserve(
            static_cast<std::size_t>(rowCount));
    }
}

void FileTable::SetRowCount(int rowCount) {
    m_rowCount = std::max(rowCount, MinimumRowCount);
}
