/*
 * Sets one mark on a group of rows as a history step, and refreshes the grid's marks after each
 * change.
 */
#include "ui/LeaveOutStep.h"

#include <QCoreApplication>

#include "core/RenameModel.h"
#include "ui/FileTableModel.h"

LeaveOutStep::LeaveOutStep(RenameModel& model, FileTableModel& cells, std::vector<int> rows,
                           bool leaveOut)
    : HistoryStep(Scope::LoadedRows,
                  leaveOut ? QCoreApplication::translate("LeaveOutStep", "leaving out")
                           : QCoreApplication::translate("LeaveOutStep", "putting back")),
      m_model(model),
      m_cells(cells),
      m_rows(std::move(rows)),
      m_leaveOut(leaveOut) {
    // Read before the first Apply, in the order of m_rows. If row 5 was already left out, undoing
    // a step over rows 3 and 5 puts back only row 3.
    for (const int row : m_rows) {
        m_before.push_back(m_model.IsLeftOut(row));
    }
}

void LeaveOutStep::Apply() {
    for (const int row : m_rows) {
        m_model.SetLeftOut(row, m_leaveOut);
    }
    m_cells.ShowRowMarks();
}

void LeaveOutStep::Revert() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_model.SetLeftOut(m_rows[i], m_before[i]);
    }
    m_cells.ShowRowMarks();
}
