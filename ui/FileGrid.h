#pragma once

#include <string>

#include <QPersistentModelIndex>
#include <QTableView>

#include "ui/GridCellChanges.h"

class FileTableModel;
class WindowHistory;

// The window's grid, edited like a spreadsheet: Tab runs along a row and on to the next row's
// "#" cell, typing never starts an edit of an Old File cell (a double click or F2 does),
// Escape takes an open edit back, Delete clears the selected cells, Ctrl+C and Ctrl+V copy and
// paste tab-separated cells, Ctrl+D fills the selection down. Each edit is one step of the
// window's history.
// It declares no Q_OBJECT: it adds no signal or property, so Qt, assistive tools and the tests
// see the plain table view it is.
class FileGrid : public QTableView {
public:
    FileGrid(FileTableModel& cells, WindowHistory& history, QWidget* parent);

    // Makes the changes as one step of the history, named `text`.
    void ChangeCells(std::vector<CellChange> changes, const QString& text);

    // The columns shown, left to right; the last of them ends a row for Tab.
    ShownColumns ShownColumnsInOrder() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<CellSpot> SelectedCells() const;
    void CopySelection() const;
    void PasteClipboard();

    FileTableModel& m_cells;
    WindowHistory& m_history;
    // The cell an open editor edits, and its text before the edit.
    QPersistentModelIndex m_editedCell;
    std::string m_textBeforeEdit;
};
