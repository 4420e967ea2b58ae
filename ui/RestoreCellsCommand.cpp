/*
 * Switches the recorded cells between their values before and after an action, then has the
 * adapter show the change.
 */
#include "ui/RestoreCellsCommand.h"

#include "ui/FileTableModel.h"

RestoreCellsCommand::RestoreCellsCommand(const QString& text, FileTable& table,
                                         FileTableModel& adapter, std::vector<CellChange> changes)
    : QUndoCommand(text), m_table(table), m_adapter(adapter), m_changes(std::move(changes)) {}

void RestoreCellsCommand::undo() {
    PutCells(m_table, m_changes, CellSide::Before);
    m_applied = false;
    m_adapter.ShowTableChanges();
}

void RestoreCellsCommand::redo() {
    // QUndoStack::push() calls redo() at once, when the cells already hold their new values.
    if (m_applied) {
        return;
    }
    PutCells(m_table, m_changes, CellSide::After);
    m_applied = true;
    m_adapter.ShowTableChanges();
}
