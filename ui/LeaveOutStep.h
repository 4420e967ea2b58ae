#pragma once

#include <vector>

#include "ui/HistoryStep.h"

class FileTableModel;
class RenameModel;

// Leaves rows out of the batch, or puts them back, and on undo gives each row the mark it had.
class LeaveOutStep : public HistoryStep {
public:
    // `rows` are table rows.
    LeaveOutStep(RenameModel& model, FileTableModel& cells, std::vector<int> rows, bool leaveOut);

protected:
    void Apply() override;
    void Revert() override;

private:
    RenameModel& m_model;
    FileTableModel& m_cells;
    std::vector<int> m_rows;
    std::vector<bool> m_before;
    bool m_leaveOut;
};
