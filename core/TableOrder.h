#pragma once

#include <vector>

#include "core/TableFills.h"

class FileTable;

// The orders the window's table can be viewed in, and the numbering in such an order. A view's
// order changes no row: the plan, the journal and undo keep to the table's own.

// Rows 1 to `fileCount` by the text of `column`, in the order Load numbers names in
// (fileops/NaturalOrder.h), rows with equal texts in table order; `descending` reverses the
// whole order.
std::vector<int> RowsOrderedBy(const FileTable& table, int column, int fileCount, bool descending);

// The track texts of 1, 2, 3... (core/TrackNumber.h) in the "#" cells of `rowsInOrder`, the
// first listed getting 1.
std::vector<CellChange> NumberedInOrder(const FileTable& table,
                                        const std::vector<int>& rowsInOrder);
