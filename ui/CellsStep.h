#pragma once

#include <vector>

#include "core/TableFills.h"
#include "ui/HistoryStep.h"

class FileTableModel;

// Puts back the cells an edit or a fill changed, and puts them in again on redo. It is pushed
// once the cells hold their new texts, or to write them: its first run writes the new texts
// either way. The grid shows each change through its adapter.
class CellsStep : public HistoryStep {
public:
    CellsStep(FileTableModel& cells, std::vector<CellChange> changes, const QString& text);

protected:
    void Apply() override;
    void Revert() override;

private:
    FileTableModel& m_cells;
    std::vector<CellChange> m_changes;
};
