#pragma once

#include <vector>

// The order the grid and the result list show the table's rows in. It is a view alone: the
// plan, the journal and undo keep the table's own order, and every cell is written where it is
// in the table. Grid rows count from 0, table rows from 1 (the header is row 0); rows past the
// order's end keep their place.
class RowOrder {
public:
    int TableRow(int viewRow) const;
    int ViewRow(int tableRow) const;

    // `tableRows` are the table rows 1 to n, once each, in the order to show them.
    void Show(std::vector<int> tableRows, int column, bool descending);
    void ShowTableOrder();

    // The column the rows were last ordered by, or -1 in table order.
    int Column() const { return m_column; }
    bool Descending() const { return m_descending; }

private:
    std::vector<int> m_tableRows;  // by view row
    std::vector<int> m_viewRows;   // by table row
    int m_column = -1;
    bool m_descending = false;
};
