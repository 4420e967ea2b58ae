/*
 * Replays one list of changes in either direction, Apply with the new texts and Revert with the
 * old, through m_cells, which must outlive the step.
 */
#include "ui/CellsStep.h"

#include "ui/FileTableModel.h"

CellsStep::CellsStep(FileTableModel& cells, std::vector<CellChange> changes, const QString& text)
    : HistoryStep(Scope::LoadedRows, text), m_cells(cells), m_changes(std::move(changes)) {}

void CellsStep::Apply() {
    m_cells.PutCells(m_changes, CellSide::After);
}

void CellsStep::Revert() {
    m_cells.PutCells(m_changes, CellSide::Before);
}
