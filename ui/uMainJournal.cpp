// The window's side of the batch journals: where Rename writes them, the undo step each Rename
// leaves in the history, the steps of the renames its journals hold, and the offer to finish or
// roll back a batch that was cut off.

#include <string>
#include <unordered_set>
#include <vector>

#include <QStringList>

#include "core/JournalStore.h"
#include "fileops/StateFolder.h"
#include "ui/OutcomeWords.h"
#include "ui/RecoveryOffer.h"
#include "ui/RenameUndoStep.h"
#include "ui/WindowHistory.h"
#include "ui/uMain.h"

void TForm1::OpenJournals() {
    m_journalFolder = OpenStateFolder(JournalFolderPath());
    if (m_journalFolder) {
        m_journals = std::make_unique<JournalStore>(*m_journalFolder);
        m_model.UseJournals(m_journals.get());
    }
}

void TForm1::PushRenameUndo(UndoableRename record) {
    m_history->Push(new RenameUndoStep(m_model, std::move(record), [this] {
        ShowResults(ResultListModel::Lines::Done);
        ShowMessages({RowSummaryText(m_model.Counts(), SummaryOf::Undo)});
    }));
}

void TForm1::KeepRenameForUndo() {
    std::optional<UndoableRename> record = m_model.TakeLastRename();
    if (!record) {
        return;
    }
    const bool kept = !record->Batch.FileName.empty();
    PushRenameUndo(std::move(*record));
    if (!kept && !m_toldRenameNotKept) {
        m_toldRenameNotKept = true;
        ShowMessages({tr("No journal could be written, so this rename can be undone only until "
                         "the window closes"),
                      RowSummaryText(m_model.Counts(), SummaryOf::Outcome)});
    }
}

namespace {

// The journals are read once for a whole library, which one multi-folder run writes as one file.
std::vector<StoredJournal> CompletedIn(JournalStore& store, const std::vector<std::string>& folders,
                                       std::vector<JournalProblem>& problems) {
    if (folders.size() == 1) {
        return store.Completed(folders.front(), problems);
    }
    std::vector<StoredJournal> batches = store.AtOrBelow(folders.front(), problems);
    const std::unordered_set<std::string> wanted(folders.begin(), folders.end());
    std::erase_if(batches, [&wanted](const StoredJournal& batch) {
        return batch.Value.State != JournalState::Complete || !wanted.contains(batch.Value.Folder);
    });
    return batches;
}

}  // namespace

// Renames of the folder made before this window opened, or by the command line, are undone as
// the window's own are: each joins the history once, in the order they were made.
void TForm1::OfferStoredRenamesForUndo(const std::vector<std::string>& folders) {
    if (!m_journals || folders.empty()) {
        return;
    }
    std::vector<JournalProblem> problems;
    for (StoredJournal& batch : CompletedIn(*m_journals, folders, problems)) {
        const bool held = m_history->Holds([&batch](const HistoryStep& step) {
            const auto* rename = dynamic_cast<const RenameUndoStep*>(&step);
            return rename != nullptr && rename->Undoes(batch.Value);
        });
        if (!held) {
            PushRenameUndo(UndoableRename{std::move(batch), {}, {}});
        }
    }
}

void TForm1::OfferRecoveryIn(const std::vector<std::string>& folders) {
    if (!m_journals) {
        return;
    }
    const RecoveryOutcome outcome = OfferRecovery(this, m_fileSystem, *m_journals, folders);
    // The table shows the files under the names the finish or roll-back gave them.
    if (outcome.FilesMoved && !m_model.LoadedFolder().empty()) {
        ReadLoadedFolderAgain();
    }
    if (!outcome.Words.isEmpty()) {
        ShowMessages({outcome.Words});
    }
}

// A file given back is a row of the folder: the table shows it once the folder is read again.
void TForm1::OfferHiddenFilesIn() {
    const QStringList outcome = OfferHiddenFiles(this, m_model);
    if (!outcome.isEmpty()) {
        ReadLoadedFolderAgain();
        ShowMessages(outcome);
    }
}

void TForm1::ReadLoadedFolderAgain() {
    m_model.FolderPath = m_model.LoadedFolder();
    m_model.IncludeSubfolders = m_model.LoadedSubfolders();
    m_model.LoadFiles();
    m_history->DropRowSteps();
    ShowResults(ResultListModel::Lines::Planned);
}

void TForm1::OfferUnfinishedBatches() {
    OfferRecoveryIn({});  // every folder
}
