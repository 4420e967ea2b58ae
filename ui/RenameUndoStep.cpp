#include "ui/RenameUndoStep.h"

#include <QCoreApplication>

#include "ui/ByteText.h"

RenameUndoStep::RenameUndoStep(RenameModel& model, UndoableRename record,
                               std::function<void()> showResults)
    : HistoryStep(Scope::Disk, QCoreApplication::translate("RenameUndoStep", "Rename in %1")
                                   .arg(TextOfBytes(record.Batch.Value.Folder))),
      m_model(model),
      m_record(std::move(record)),
      m_showResults(std::move(showResults)) {}

void RenameUndoStep::Revert() {
    m_model.UndoRename(m_record);
    m_showResults();
    // There is no redo: the stack drops a step that is obsolete once it is undone.
    setObsolete(true);
}
