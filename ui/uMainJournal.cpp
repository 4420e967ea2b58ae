// The window's side of the batch journals: where Rename writes them, the undo step each Rename
// leaves in the history, and the offer to finish or roll back a batch that was cut off.

#include <QLabel>
#include <QUndoStack>

#include "core/JournalStore.h"
#include "fileops/StateFolder.h"
#include "ui/ByteText.h"
#include "ui/RecoveryOffer.h"
#include "ui/RenameUndoStep.h"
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
    History->push(new RenameUndoStep(m_model, std::move(*record), [this] { ShowResults(); }));
    if (!kept && !m_toldRenameNotKept) {
        m_toldRenameNotKept = true;
        SummaryLabel->setText(SummaryLabel->text() +
                              tr("; no journal could be written, so this rename can be undone "
                                 "only until the window closes"));
    }
}

void TForm1::OfferRecoveryIn(const std::string& folder) {
    if (!m_journals) {
        return;
    }
    const QString outcome = OfferRecovery(this, m_fileSystem, *m_journals, folder);
    if (!outcome.isEmpty()) {
        SummaryLabel->setText(outcome);
    }
}

void TForm1::OfferUnfinishedBatches() {
    OfferRecoveryIn({});  // every folder
}
