#pragma once

// The journal folder: where each run's journal file is kept, found, marked and held, and how
// many are kept; what a journal holds is core/Journal.h's.

#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Journal.h"
#include "fileops/StateFolder.h"

// A file in the journal folder that was not accepted, and why. It is set aside under a name
// ending in ".damaged", so it is reported once; deleting it is safe.
struct JournalProblem {
    std::string FileName;
    JournalDefect Defect = JournalDefect::None;
};

inline constexpr std::size_t kJournalsKeptPerFolder = 20;
inline constexpr std::size_t kJournalsKept = 300;

// The journals of batches in a StateFolder, one file for each run: one folder's batch in the
// window, every folder's batch of a command-line run. A file's name carries its batch id, a key
// of its folder (or, for a run over several folders, "run" and how often the file was written)
// and its state, so a listing alone finds the unfinished batches: a run's file says pending
// while any of its folders is. A one-folder file changes state by being renamed; a run's file
// is written anew under its next name, which holds each folder's state, and the old one is then
// removed. Journals still unfinished are never removed; of the others, the newest
// kJournalsKeptPerFolder files of each folder, the newest kJournalsKeptPerFolder runs' files and
// kJournalsKept files in all are kept. Runs count apart from the folders they touched, so that
// the bounds are kept by the listing alone: a run's file may hold a hundred thousand files.
//
// While a batch runs, and while it is undone, finished or rolled back, the process doing it holds
// the batch's id in the StateFolder; the kernel lets go when the process dies. An unfinished
// journal whose id is held is a batch still running, never one cut off.
//
// Removing old journals can take milliseconds (a large file's blocks are freed), so a new
// journal's file is recorded first and the folder is then brought within its bounds on a thread
// of its own, alongside the batch's moves. That thread lists and removes only finished journals
// of other batches; RunningElsewhere, which reads only unfinished ones, runs beside it, and every
// other call waits for it first. The StateFolder must therefore take calls from two threads.
class JournalStore {
public:
    explicit JournalStore(StateFolder& folder);
    ~JournalStore();
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // Stores the batches of a run, one per folder, as pending in one file, written once, under
    // a new batch id, which `batchId` receives; section k of the file is `sections[k]`. The
    // batch is held by this store until EndRun or Release, and the folder is kept within its
    // bounds. The file's name, or nothing when it cannot be written.
    std::optional<std::string> RecordSections(std::vector<JournalSection> sections,
                                              std::string& batchId);

    // Says `state` for the journal's batch, and changes its FileName to the file's new name;
    // false when that fails.
    bool Mark(StoredJournal& journal, JournalState state);
    // The same for batches of one file at once, `states[k]` for `journals[k]`: a run's file is
    // read and written anew once, whatever the number of its batches that change.
    bool Mark(std::span<StoredJournal* const> journals, std::span<const JournalState> states);

    // When a run has ended: each of its batches in file `fileName`, which RecordSections gave,
    // takes its state from `states`, one per section (Complete, or Undone for a batch never begun).
    // The file's new name, or nothing when the change could not be made.
    std::optional<std::string> EndRun(const std::string& fileName,
                                      const std::vector<JournalState>& states);

    // The batch of `journal`, found by Unfinished or LastComplete, is held by this store for an
    // undo, a finish or a roll-back, which ends with Release. False when another holds it, or
    // when it has left the state it was found in meanwhile: someone else has dealt with it. A
    // journal claimed is on the disk, as the moves made on the strength of it will be.
    bool Claim(const StoredJournal& journal);
    // The same for batches of one file, all found by one search: the file is read once.
    bool Claim(std::span<const StoredJournal* const> journals);

    // Lets go of the batch of `journal`, which RecordSections or Claim held.
    void Release(const StoredJournal& journal);

    // Whether a batch of `folder` is running, or being undone, finished or rolled back, in
    // another window or terminal: an unfinished journal whose batch another holds.
    bool RunningElsewhere(const std::string& folder);

    // The pending and undoing journals of batches that were cut off, oldest first: of `folder`
    // only, or of every folder when `folder` is empty. Files that are not accepted are reported
    // in `problems`.
    std::vector<StoredJournal> Unfinished(const std::string& folder,
                                          std::vector<JournalProblem>& problems);

    // Every journal of `folder` the store keeps, in any state and whoever holds it, oldest
    // first. Files that are not accepted are reported in `problems`.
    std::vector<StoredJournal> OfFolder(const std::string& folder,
                                        std::vector<JournalProblem>& problems);

    // The complete journals of `folder`, the batches an undo can take back, oldest first; of a
    // run over several folders, the section of `folder`. Files that are not accepted are
    // reported in `problems`.
    std::vector<StoredJournal> Completed(const std::string& folder,
                                         std::vector<JournalProblem>& problems);

    // The newest of Completed(folder), the batch an undo takes back first; nothing when there is
    // none.
    std::optional<StoredJournal> LastComplete(const std::string& folder,
                                              std::vector<JournalProblem>& problems);

    // The journals of `folder` and of every folder below it, in every state, oldest first: what
    // an undo of a whole run chooses from, and what a user is shown of them.
    std::vector<StoredJournal> AtOrBelow(const std::string& folder,
                                         std::vector<JournalProblem>& problems);

private:
    // Which journals InStates takes by whether their batch is held.
    enum class Holders {
        Any,        // whoever holds it, or nobody
        Nobody,     // cut off: held neither here nor elsewhere
        Elsewhere,  // held by another store, in this process or another
    };

    // One writing of a run's file, its name taken apart and its batches read once.
    struct RunFile;

    bool Store(const std::string& fileName, std::string_view batchId,
               const std::vector<JournalSection>& sections);
    // Writes `run` anew under its next name with each batch in its state of `states` (one per
    // section), then removes the old file, and `run` becomes the new writing; the new file's name.
    std::optional<std::string> Rewrite(RunFile& run, const std::vector<JournalState>& states);
    std::optional<RunFile> ReadRun(const std::string& fileName);
    // The newest writing of the run file `journal` was found in, which holds its section.
    std::optional<RunFile> CurrentRunFile(const StoredJournal& journal);
    // The name of the newest writing of run `batchId`'s file; nothing when there is none.
    std::optional<std::string> NewestFileOf(const std::string& batchId) const;
    std::vector<StoredJournal> InStates(const std::string& folder, bool (*wanted)(JournalState),
                                        Holders holders, std::vector<JournalProblem>& problems);
    bool HeldAsWanted(const std::string& batchId, Holders holders) const;
    bool StillAsFound(std::span<const StoredJournal* const> journals);
    void StartPruning();
    void AwaitPruning();
    void Prune();
    void SetAside(const std::string& fileName);

    StateFolder& m_folder;
    // The batches this store holds, by id.
    std::map<std::string, std::unique_ptr<StateHold>> m_holds;
    // Of the runs this store claimed, the newest writing of each one's file, by batch id: nobody
    // else changes it while it is held, so marking its batches needs no reading of it again.
    std::map<std::string, std::unique_ptr<RunFile>> m_claimedRuns;
    // The bounds being kept since the last Record, when they still are.
    std::future<void> m_pruning;
};
