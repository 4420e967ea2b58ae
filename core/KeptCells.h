#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "core/FileTable.h"

// What a load writes into a row besides the file's name: the row's track number and the
// default Artist and Title of that load; every other column it leaves empty.
struct LoadedDefaults {
    std::string Artist;
    std::string Title;
};

// The cells of a loaded folder's rows that hold something else than what their load wrote,
// which the user typed or a fill wrote, kept by the name of the row's file, so that a load
// of the same folder gives each file its own cells back whatever row it lands on.
class KeptCells {
public:
    // Takes them from rows 1 to `fileCount`, which a load with `defaults` wrote.
    KeptCells(const FileTable& table, int fileCount, const LoadedDefaults& defaults);
    KeptCells() = default;

    // Writes the kept cells into the rows 1 to `fileCount` of the files they were kept for;
    // the other cells stay as the new load wrote them.
    void PutBack(FileTable& table, int fileCount) const;

private:
    static constexpr int kKeptColumns = FileTable::ColumnCount - 1;  // all but Old File
    // Per file, one text per column from Track on; an empty slot where the load's value
    // stood, whose column then takes the new load's value.
    struct Row {
        std::array<std::string, kKeptColumns> Texts;
        std::array<bool, kKeptColumns> Kept{};
    };
    std::unordered_map<std::string, Row> m_rows;
};
