#include "core/RenameRun.h"

#include <optional>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "core/RenameModel.h"

namespace {

// The batches about to move, in one journal file, one section per folder that moves.
class RunJournal {
public:
    explicit RunJournal(JournalStore* store) : m_store(store) {}

    // Written from the plans themselves, so a large run's names are never copied. False when
    // some batch is to move and no journal could be written.
    bool Write(std::span<RenameModel* const> folders) {
        std::vector<JournalSection> sections;
        for (std::size_t index = 0; index < folders.size(); ++index) {
            if (RecordedBatch* batch = folders[index]->PlannedBatch()) {
                m_batches.push_back(batch);
                m_folderOfSection.push_back(index);
                sections.push_back(folders[index]->PlannedSection());
            }
        }
        if (m_batches.empty()) {
            return true;
        }
        if (m_store == nullptr) {
            return false;
        }
        std::string batchId;
        const std::optional<std::string> fileName =
            m_store->RecordSections(std::move(sections), batchId);
        for (std::size_t section = 0; section < m_batches.size(); ++section) {
            m_batches[section]->Value.BatchId = batchId;
            m_batches[section]->FileName = fileName.value_or(std::string());
            m_batches[section]->Section = section;
        }
        m_written = fileName.has_value();
        return m_written;
    }

    // The batches of the folders `begun` (one flag per folder) are complete, but for those
    // whose drive went away (`lost`), which stay pending for a finish or a roll-back once the
    // drive is back; any other was stopped or refused before its first move, so nothing of it
    // is to undo.
    void End(const std::vector<bool>& begun, const std::vector<bool>& lost) {
        std::vector<JournalState> states;
        for (const std::size_t folder : m_folderOfSection) {
            states.push_back(lost[folder]    ? JournalState::Pending
                             : begun[folder] ? JournalState::Complete
                                             : JournalState::Undone);
        }
        std::optional<std::string> fileName;
        if (m_written) {
            fileName = m_store->EndRun(m_batches.front()->FileName, states);
        }
        for (std::size_t section = 0; section < m_batches.size(); ++section) {
            if (fileName) {
                m_batches[section]->FileName = *fileName;
            }
            m_batches[section]->Value.State = states[section];
        }
    }

private:
    JournalStore* m_store;
    bool m_written = false;
    std::vector<RecordedBatch*> m_batches;
    std::vector<std::size_t> m_folderOfSection;
};

bool Asked(const std::function<bool()>& stop) {
    return stop && stop();
}

}  // namespace

// Every folder is planned and the journal written before the first move, so that a run cut off
// anywhere is found and finished or rolled back from the journal alone. A rename running
// elsewhere is looked for once this run's own journal is there, so that of two runs started at
// once at least the second sees the first: both may stand back, but never both move.
void RunRename(std::span<RenameModel* const> folders, JournalStore* store, const RunSteps& steps) {
    for (RenameModel* folder : folders) {
        if (Asked(steps.Stop)) {
            return;
        }
        folder->PlanRename();
    }
    if (Asked(steps.Stop)) {
        return;
    }
    RunJournal journal(store);
    if (!journal.Write(folders) && steps.NotJournalled) {
        steps.NotJournalled();
    }
    std::vector<bool> begun(folders.size(), false);
    std::vector<bool> lost(folders.size(), false);
    for (std::size_t index = 0; index < folders.size(); ++index) {
        RenameModel& folder = *folders[index];
        if (Asked(steps.Stop)) {
            break;
        }
        if (store != nullptr && store->RunningElsewhere(folder.LoadedFolder())) {
            folder.RefusePlannedRename(RowReason::RunningElsewhere);
        } else {
            if (steps.Moving) {
                steps.Moving(index);
            }
            folder.CarryOutPlannedRename(steps.Progress);
            begun[index] = true;
            lost[index] = folder.LostItsDrive();
        }
        if (steps.Done) {
            steps.Done(index);
        }
    }
    journal.End(begun, lost);
}
