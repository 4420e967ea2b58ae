#include "core/RenameRun.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/FolderWorkers.h"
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
    void End(const std::vector<unsigned char>& begun, const std::vector<unsigned char>& lost) {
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

// Where each folder of the run is, for the front end to hear of in folder order on its own
// thread, whichever worker moves the folder.
class RunReport {
public:
    RunReport(std::span<RenameModel* const> folders, const RunSteps& steps)
        : m_folders(folders),
          m_steps(steps),
          m_caller(std::this_thread::get_id()),
          m_states(folders.size()),
          m_filesDone(folders.size(), 0) {}

    // The stop a worker heeds between groups: asked of the front end, or its progress said so.
    bool Halted() const { return m_halted.load(std::memory_order_relaxed); }
    // Only on the caller's thread.
    bool ShouldStop() {
        if (!Halted() && Asked(m_steps.Stop)) {
            m_halted.store(true, std::memory_order_relaxed);
        }
        return Halted();
    }

    void CountFiles() {
        for (RenameModel* folder : m_folders) {
            m_filesInAll += folder->Plan().Rows.size();
        }
    }

    void Begun(std::size_t index) { Set(index, State::Begun); }
    // A folder refused, or with nothing to move, has all its files done too.
    void Ended(std::size_t index) {
        AddFilesDone(index, m_folders[index]->Plan().Rows.size());
        Set(index, State::Ended);
    }
    // Heard from a folder's moves, on the worker's thread; false stops them between groups.
    bool FilesDone(std::size_t index, std::size_t done) {
        AddFilesDone(index, done);
        if (OnCallersThread()) {
            Tell();
        }
        return !Halted();
    }

    // Only on the caller's thread: the front end hears what changed since it last heard.
    void Tell() {
        while (m_moving < m_states.size() && StateOf(m_moving) != State::Waiting) {
            if (m_steps.Moving) {
                m_steps.Moving(m_moving);
            }
            ++m_moving;
        }
        const std::size_t done = m_filesDoneInAll.load(std::memory_order_relaxed);
        if (done != m_told && m_steps.Progress) {
            m_told = done;
            if (!m_steps.Progress(done, m_filesInAll)) {
                m_halted.store(true, std::memory_order_relaxed);
            }
        }
        while (m_done < m_moving && StateOf(m_done) == State::Ended) {
            if (m_steps.Done) {
                m_steps.Done(m_done);
            }
            ++m_done;
        }
    }

private:
    enum class State : unsigned char { Waiting, Begun, Ended };

    void AddFilesDone(std::size_t index, std::size_t done) {
        m_filesDoneInAll.fetch_add(done - m_filesDone[index], std::memory_order_relaxed);
        m_filesDone[index] = done;
    }
    bool OnCallersThread() const { return std::this_thread::get_id() == m_caller; }
    State StateOf(std::size_t index) const {
        return m_states[index].load(std::memory_order_acquire);
    }
    void Set(std::size_t index, State state) {
        m_states[index].store(state, std::memory_order_release);
        if (OnCallersThread()) {
            Tell();
        }
    }

    std::span<RenameModel* const> m_folders;
    const RunSteps& m_steps;
    const std::thread::id m_caller;
    std::vector<std::atomic<State>> m_states;
    // Each folder's count is written by the one worker moving it; the sum by every worker.
    std::vector<std::size_t> m_filesDone;
    std::atomic<std::size_t> m_filesDoneInAll{0};
    std::atomic<bool> m_halted{false};
    std::size_t m_filesInAll = 0;
    std::size_t m_told = 0;
    std::size_t m_moving = 0;  // the folders before it are told of as moving
    std::size_t m_done = 0;    // and those before it as done
};

}  // namespace

// Every folder is planned and the journal written before the first move, so that a run cut off
// anywhere is found and finished or rolled back from the journal alone. A rename running
// elsewhere is looked for once this run's own journal is there, so that of two runs started at
// once at least the second sees the first: both may stand back, but never both move.
void RunRename(std::span<RenameModel* const> folders, JournalStore* store, const RunSteps& steps) {
    RunReport report(folders, steps);
    const auto shouldStop = [&report] { return report.ShouldStop(); };
    ForEachFolder(
        folders.size(), steps.Jobs, shouldStop,
        [&folders](std::size_t index) { folders[index]->PlanRename(); }, [] {});
    if (report.Halted() || Asked(steps.Stop)) {
        return;
    }
    RunJournal journal(store);
    if (!journal.Write(folders) && steps.NotJournalled) {
        steps.NotJournalled();
    }
    report.CountFiles();
    // One flag per folder, each written by the one worker that moves the folder.
    std::vector<unsigned char> begun(folders.size(), 0);
    std::vector<unsigned char> lost(folders.size(), 0);
    // The store reads and tidies the journal folder; one worker at a time asks it.
    std::mutex storeMutex;
    const auto move = [&](std::size_t index) {
        RenameModel& folder = *folders[index];
        bool elsewhere = false;
        if (store != nullptr) {
            std::lock_guard lock(storeMutex);
            elsewhere = store->RunningElsewhere(folder.LoadedFolder());
        }
        report.Begun(index);
        if (elsewhere) {
            folder.RefusePlannedRename(RowReason::RunningElsewhere);
        } else {
            folder.CarryOutPlannedRename([&report, index](std::size_t done, std::size_t) {
                return report.FilesDone(index, done);
            });
            begun[index] = 1;
            lost[index] = folder.LostItsDrive() ? 1 : 0;
        }
        report.Ended(index);
    };
    ForEachFolder(folders.size(), steps.Jobs, shouldStop, move, [&report] { report.Tell(); });
    journal.End(begun, lost);
}
