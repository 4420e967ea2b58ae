#pragma once

#include <vector>

#include <QObject>

#include "core/TableFills.h"

class FileTableModel;
class QAction;
class QTableView;
class QWidget;
class RenameModel;
class WindowHistory;

// The edits of the Menu's edit group that rewrite many values at once: Title Case, UPPER and
// lower on the selected cells (every value of the loaded rows when one cell or none is
// selected), search and replace (Ctrl+H), and the numbering of the "#" cells in the order the
// grid shows the rows. Each is one step of the history, which takes it back cell for cell; Old
// File is never written.
class TextToolActions : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget* Dialog;
        RenameModel& Model;
        FileTableModel& Adapter;
        QTableView* Grid;
        WindowHistory& History;
    };

    explicit TextToolActions(Window window);

#ifdef VANTREL_TEXT_TOOLS
    QAction* TitleCase;  // "Title Case"
    QAction* UpperCase;  // "UPPER CASE"
    QAction* LowerCase;  // "lower case"
    QAction* Replace;    // "Search and replace..."
#endif
    QAction* NumberInOrder;  // "Number in table order"

#ifdef VANTREL_TEXT_TOOLS
    void ReplaceNow();
#endif
    void NumberInOrderNow();

private:
    // The cells an edit covers: the selected ones, or every value of the loaded rows.
    std::vector<CellSpot> CoveredCells() const;
    std::vector<CellSpot> ColumnCells(int column) const;
    void Push(std::vector<CellChange> changes, const QString& text);

    Window m_window;
};
