/*
 * Compares each cell of a loaded table with what the load wrote there and keeps those that differ,
 * by file name. The constructor must read the rows before the next load overwrites them, and
 * PutBack runs after it, when a file may stand on another row.
 */
#include "core/KeptCells.h"

#include "core/TrackNumber.h"

namespace {

// For Track the result refers to `track`, so it holds only until the next call with that buffer.
const std::string& WrittenByLoad(int column, int row, const LoadedDefaults& defaults,
                                 std::string& track) {
    static const std::string kNothing;
    switch (column) {
        case FileTable::Track:
            track = TrackNumberText(row);
            return track;
        case FileTable::Artist:
            return defaults.Artist;
        case FileTable::Title:
            return defaults.Title;
        default:
            return kNothing;
    }
}

}  // namespace

KeptCells::KeptCells(const FileTable& table, int fileCount, const LoadedDefaults& defaults) {
    std::string track;
    for (int row = 1; row <= fileCount; ++row) {
        Row kept;
        bool any = false;
        for (int column = FileTable::Track; column < FileTable::ColumnCount; ++column) {
            const std::string& text = table.Cell(column, row);
            if (text != WrittenByLoad(column, row, defaults, track)) {
                kept.Texts[column - 1] = text;
                // The flag marks a kept cell, as its text may be empty: a default Artist the user
                // cleared is cleared again by PutBack.
                kept.Kept[column - 1] = true;
                any = true;
            }
        }
        if (any) {
            m_rows.insert_or_assign(table.Cell(FileTable::OldFile, row), std::move(kept));
        }
    }
}

void KeptCells::PutBack(FileTable& table, int fileCount) const {
    if (m_rows.empty()) {
        return;
    }
    for (int row = 1; row <= fileCount; ++row) {
        const auto found = m_rows.find(table.Cell(FileTable::OldFile, row));
        // Files without an entry keep what the new load wrote.
        if (found == m_rows.end()) {
            continue;
        }
        for (int column = FileTable::Track; column < FileTable::ColumnCount; ++column) {
            if (found->second.Kept[column - 1]) {
                table.SetCell(column, row, found->second.Texts[column - 1]);
            }
        }
    }
}
