#include "ui/RenameUndoStep.h"

#include <QCoreApplication>
#include <QDateTime>

#include "ui/ByteText.h"

namespace {

// "14:02" for a batch of today, else with its day: "2026-12-30 14:02".
QString TimeOf(const Journal& batch) {
    const QDateTime started = QDateTime::fromMSecsSinceEpoch(batch.StartedNanoseconds / 1'000'000);
    return started.toString(started.date() == QDate::currentDate()
                                ? QStringLiteral("HH:mm")
                                : QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

RenameUndoStep::RenameUndoStep(RenameModel& model, UndoableRename record,
                               std::function<void()> showResults)
    : HistoryStep(Scope::Disk,
                  QCoreApplication::translate("RenameUndoStep", "the rename of %1 files at %2")
                      .arg(record.Batch.Value.Files.size())
                      .arg(TimeOf(record.Batch.Value))),
      m_model(model),
      m_record(std::move(record)),
      m_showResults(std::move(showResults)) {}

bool RenameUndoStep::Undoes(const Journal& batch) const {
    const Journal& own = m_record.Batch.Value;
    return !own.BatchId.empty() && own.BatchId == batch.BatchId && own.Folder == batch.Folder;
}

void RenameUndoStep::Revert() {
    m_model.UndoRename(m_record);
    m_showResults();
    // There is no redo: the stack drops a step that is obsolete once it is undone.
    setObsolete(true);
}
