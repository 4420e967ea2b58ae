#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The grid of the window without the widget: Old File and a column per field (core/Fields.h), a
// header row 0 and data rows from 1. Cells are kept independently of RowCount: lowering it hides
// rows without erasing them, raising it shows them again with their texts, and a cell never written
// reads empty.
class FileTable {
public:
    enum Column {
        OldFile = 0,
        Track,
        Artist,
        Title,
        Remix,
        Album,
        Year,
        Disc,
        Genre,
        AlbumArtist,
        Bpm,
        Key,
        ColumnCount
    };
    static constexpr int InitialRowCount = 9;
    static constexpr int MinimumRowCount = 2;

    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, std::string text);

    // Rows `firstRow` to `lastRow` of `column` read `text`, held once for all of them, as a
    // load gives every row the same default Artist and Title; a cell written afterwards holds
    // its own text again. The other rows keep theirs.
    void FillCells(int column, int firstRow, int lastRow, const std::string& text);

    // Makes room in `column` for the rows below `rowCount` in one step, so that a scan writing
    // them one by one does not move the column each time it grows. Changes no cell and not
    // RowCount.
    void ReserveRows(int column, int rowCount);

    // How many times a cell of `column` has been written: whoever kept what the column held
    // can tell that it may hold something else now.
    std::uint64_t WriteCount(int column) const;

    int RowCount() const { return m_rowCount; }
    // Never below MinimumRowCount: the header and one data row always exist.
    void SetRowCount(int rowCount);

private:
    // Each row's own text, growing to the highest row written in it and never shrinking, so a
    // column nobody writes, such as Remix after a scan, takes no room per row; and the text of
    // the rows filled together, which take a bit each.
    struct ColumnCells {
        std::vector<std::string> Cells;
        std::string Filled;
        std::vector<bool> ReadsFilled;  // by row; beyond its end, none does
    };

    std::array<ColumnCells, ColumnCount> m_columns;
    std::array<std::uint64_t, ColumnCount> m_writeCounts{};
    int m_rowCount = InitialRowCount;
};
