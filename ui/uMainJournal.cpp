// The window's side of the batch journals: where Rename writes them, the undo step each Rename
// leaves in the history, and the offer to finish or roll back a batch that was cut off.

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

void TForm1::KeepRenameForUndo() {
    std::optional<UndoableRename> record = m_model.TakeLastRename();
    if (!record) {
        return;
    }
    const bool kept = !record->Batch.FileName.empty();
    m_history->Push(new RenameUndoStep(m_model, std::move(*record), [this] {
        ShowResults(ResultListModel::Lines::Done);
        ShowMessages({RowSummaryText(m_model.Reports(), SummaryOf::Outcome)});
    }));
    if (!kept && !m_toldRenameNotKept) {
        m_toldRenameNotKept = true;
        ShowMessages({tr("No journal could be written, so this rename can be undone only until "
                         "the window closes"),
                      RowSummaryText(m_model.Reports(), SummaryOf::Outcome)});
    }
}

void TForm1::OfferRecoveryIn(const std::string& folder) {
    if (!m_journals) {
        return;
    }
    const QString outcome = OfferRecovery(this, m_fileSystem, *m_journals, folder);
    if (!outcome.isEmpty()) {
        ShowMessages({outcome});
    }
}

// A file given back is a row of the folder: the table shows it once the folder is read again.
void TForm1::OfferHiddenFilesIn() {
    const QStringList outcome = OfferHiddenFiles(this, m_model);
    if (!outcome.isEmpty()) {
        Button3Click();
        ShowMessages(outcome);
    }
}

void TForm1::OfferUnfinishedBatches() {
    OfferRecoveryIn({});  // every folder
}
