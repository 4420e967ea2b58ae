#pragma once

#include <vector>

#include <QUndoCommand>

#include "core/TableFills.h"

class FileTable;
class FileTableModel;

// One step of the window's history that puts back the cells an action changed, and puts them
// in again on redo. It is pushed after the action has written its cells, so its first redo
// changes nothing.
class RestoreCellsCommand : public QUndoCommand {
public:
    RestoreCellsCommand(const QString& text, FileTable& table, FileTableModel& adapter,
                        std::vector<CellChange> changes);

    void undo() override;
    void redo() override;

private:
    FileTable& m_table;
    FileTableModel& m_adapter;
    std::vector<CellChange> m_changes;
    bool m_applied = true;
};
