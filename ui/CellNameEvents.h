#pragma once

class QTableView;

// Tells assistive tools of each changed cell that `grid` shows, as a change of its name, while
// one listens. Qt's AT-SPI bridge drops the table-model events the view sends, so a screen reader
// that keeps the cells' texts would otherwise go on reading the old ones after a load, a fill, an
// edit, a paste or an undo. Only the cells in sight: the whole table's would cost a signal on the
// bus per cell, five for each of a large folder's rows.
void ReportCellChanges(QTableView* grid);
