#pragma once

#include <string>
#include <vector>

// One cell of the file table given a new text, with the text it had: the common shape of every
// step that edits the table (typing, Delete, paste, fill down, fills from tags or names), so
// that undoing one writes the old texts back. Rows are table rows, 1 for the first data row.
struct CellChange {
    int Column = 0;
    int Row = 0;
    std::string Old;
    std::string New;
};

using CellChanges = std::vector<CellChange>;
