#include "ui/CellsStep.h"

#include "ui/FileTableModel.h"

CellsStep::CellsStep(FileTableModel& cells, CellChanges changes, const QString& text)
    : HistoryStep(Scope::LoadedRows, text), m_cells(cells), m_changes(std::move(changes)) {}

void CellsStep::Apply() {
    for (const CellChange& change : m_changes) {
        m_cells.WriteCell(change.Column, change.Row, change.New);
    }
}

void CellsStep::Revert() {
    for (const CellChange& change : m_changes) {
        m_cells.WriteCell(change.Column, change.Row, change.Old);
    }
}
