#include "ui/RenameUndoStep.h"

#include <QCoreApplication>

#include "ui/ByteText.h"

RenameUndoStep::RenameUndoStep(RenameModel& model, UndoableRename record,
                               std::function<void()> showResults)
    : m_model(model), m_record(std::move(record)), m_showResults(std::move(showResults)) {
    setText(QCoreApplication::translate("RenameUndoStep", "Rename in %1")
                .arg(TextOfBytes(m_record.Batch.Value.Folder)));
}

void RenameUndoStep::undo() {
    m_model.UndoRename(m_record);
    m_showResults();
    // There is no redo: the stack drops a step that is obsolete once it is undone.
    setObsolete(true);
}
