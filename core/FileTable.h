#pragma once

#include <array>
#include <string>
#include <vector>

// The grid of the window without the widget: five text columns, a header row 0 and data rows
// from 1. Cells are kept independently of RowCount: lowering it hides rows without erasing
// them, raising it shows them again with their texts, and a cell never written reads empty.
class FileTable {
public:
    enum Column { OldFile = 0, Track = 1, Artist = 2, Title = 3, Remix = 4 };
    static constexpr int ColumnCount = 5;
    static constexpr int InitialRowCount = 9;
    static constexpr int MinimumRowCount = 2;

    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, std::string text);

    // Makes room for the rows below `rowCount` in one step, so that a scan writing them one by
    // one does not move the table each time it grows. Changes no cell and not RowCount.
    void ReserveRows(int rowCount);

    int RowCount() const { return m_rowCount; }
    // Never below MinimumRowCount: the header and one data row always exist.
    void SetRowCount(int rowCount);

private:
    using Row = std::array<std::string, ColumnCount>;

    // Grows to the highest row ever written, never shrinks.
    std::vector<Row> m_rows;
    int m_rowCount = InitialRowCount;
};
