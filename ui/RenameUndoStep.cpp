/*
 * Makes a finished rename a step of the window's history that can be undone once. The step keeps
 * the rename's record, and Revert hands it to the model, has the results shown and then retires
 * the step. Undoes compares journals, so that a step can be found from the batch it stands for.
 */
#include "ui/RenameUndoStep.h"

#include <algorithm>
#include <cstddef>

#include <QCoreApplication>
#include <QDateTime>

#include "ui/ByteText.h"

namespace {

// "14:02" for a batch of today, else with its day: "2026-12-30 14:02".
QString TimeOf(const Journal& batch) {
    // The journal counts in nanoseconds and Qt in milliseconds: 1'500'000'000 becomes 1500. The
    // result is in local time, as is the current date it is compared with.
    const QDateTime started = QDateTime::fromMSecsSinceEpoch(batch.StartedNanoseconds / 1'000'000);
    return started.toString(started.date() == QDate::currentDate()
                                ? QStringLiteral("HH:mm")
                                : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Every folder's files, for a Rename over sub-folders.
std::size_t FileCountOf(const UndoableRename& record) {
    // A record of 20 files with two others of 12 and 7 in Together gives 39.
    std::size_t count = record.Batch.Value.Files.size();
    for (const UndoableRename& other : record.Together) {
        count += other.Batch.Value.Files.size();
    }
    return count;
}

// An empty BatchId matches nothing, not even another empty one, so journals without an id are
// never taken for the same batch.
bool SameBatch(const Journal& own, const Journal& batch) {
    return !own.BatchId.empty() && own.BatchId == batch.BatchId && own.Folder == batch.Folder;
}

}  // namespace

RenameUndoStep::RenameUndoStep(RenameModel& model, UndoableRename record,
                               std::function<void()> showResults)
    : HistoryStep(Scope::Disk,
                  QCoreApplication::translate("RenameUndoStep", "the rename of %1 files at %2")
                      .arg(FileCountOf(record))
                      .arg(TimeOf(record.Batch.Value))),
      m_model(model),
      m_record(std::move(record)),
      m_showResults(std::move(showResults)) {}

bool RenameUndoStep::Undoes(const Journal& batch) const {
    return SameBatch(m_record.Batch.Value, batch) ||
           std::any_of(m_record.Together.begin(), m_record.Together.end(),
                       [&batch](const UndoableRename& other) {
                           return SameBatch(other.Batch.Value, batch);
                       });
}

void RenameUndoStep::Revert() {
    // The undo has to come first, because the callback shows what it did.
    m_model.UndoRename(m_record);
    m_showResults();
    // There is no redo: the stack drops a step that is obsolete once it is undone.
    setObsolete(true);
}
