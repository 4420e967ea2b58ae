#pragma once

#include "ui/CellChange.h"
#include "ui/HistoryStep.h"

class FileTableModel;

// Writes a set of cells, and their old texts back on undo, through the grid's adapter so that
// the grid shows each change.
class CellsStep : public HistoryStep {
public:
    CellsStep(FileTableModel& cells, CellChanges changes, const QString& text);

protected:
    void Apply() override;
    void Revert() override;

private:
    FileTableModel& m_cells;
    CellChanges m_changes;
};
