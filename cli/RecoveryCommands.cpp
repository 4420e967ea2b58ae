/*
 * Picks the journals a recovery is to work on, runs the recovery and turns its result into rows.
 * RunRecoveryCommand handles one journal of one folder, UndoNewestRun the batches one run made in
 * a folder and below it. Both build RecoveryDoors first, so the same code serves a real run and a
 * trial, then ask whether a batch is running elsewhere, choose journals, keep a copy of each as
 * found, and wrap the copy and the recovered files in a JournalOutcome. KeptJournals only reads
 * and sorts.
 */
#include "cli/RecoveryCommands.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "cli/CliOptions.h"
#include "cli/DryRun.h"
#include "cli/Interrupt.h"
#include "core/BatchJournal.h"
#include "core/RenameModel.h"
#include "fileops/PathText.h"

namespace {

// The way a recovery of `journal` moves its files: an undo that was cut off runs the batch
// backward, so finishing it gives the old names.
bool GoesToOldNames(JournalAction action, JournalState state) {
    // An undo gives the old names whatever state the journal is in.
    if (action == JournalAction::Undo) {
        return true;
    }
    // For a journal being undone the two ways swap: finishing gives old names (false != true) and
    // rolling back gives new ones (true != true is false). For one cut off on its way forward,
    // finishing gives new names and rolling back old ones.
    return (action == JournalAction::RollBack) != (state == JournalState::Undoing);
}

// What a recovery command reads and changes: the real journal folder and disk with --apply,
// stand-ins that change nothing without it.
struct RecoveryDoors {
    RecoveryDoors(FileSystem& platform, StateFolder& journalFolder, bool apply)
        : DryJournalFolder(journalFolder),
          Store(apply ? journalFolder : static_cast<StateFolder&>(DryJournalFolder)),
          DryDisk(platform),
          Disk(apply ? platform : static_cast<FileSystem&>(DryDisk)) {}

    DryStateFolder DryJournalFolder;
    JournalStore Store;
    DryFileSystem DryDisk;
    FileSystem& Disk;
};

}  // namespace

// The reports are made once, here, in the order of the files, so Row and Counts read the same
// outcomes. The loop goes over m_files because `files` has been moved from by then.
JournalOutcome::JournalOutcome(std::string folder, StoredJournal journal, bool toOldNames,
                               bool apply, std::vector<FileRecovery> files)
    : m_folder(std::move(folder)),
      m_journal(std::move(journal)),
      m_toOldNames(toOldNames),
      m_files(std::move(files)) {
    m_reports.reserve(m_files.size());
    for (const FileRecovery& recovery : m_files) {
        RowOutcome report = OutcomeOfRecovery(recovery);
        // A recovery that was only tried against memory tells what the real one would do.
        if (!apply) {
            // Renamed becomes Ready and Failed becomes Conflict; other states stay, and so does
            // the reason, which Row still puts into words.
            report.State = report.State == RowState::Renamed  ? RowState::Ready
                           : report.State == RowState::Failed ? RowState::Conflict
                                                              : report.State;
        }
        m_reports.push_back(report);
    }
}

// One index serves the journal's files, m_files and m_reports, so the three must run in the same
// order, and `index` must be below RowCount().
OutputRow JournalOutcome::Row(std::size_t index) const {
    const JournalFile& file = m_journal.Value.Files[index];
    const std::string& from = m_toOldNames ? file.NewName : file.OldName;
    const std::string& to = m_toOldNames ? file.OldName : file.NewName;
    return {from, to, m_reports[index],
            ReasonWithHint(m_reports[index].Reason,
                           {from, to, m_files[index].NameNow, m_folder, '\0'}, DriveRules{})};
}

// Finds the newest complete batch, takes every complete batch with the same id as its run, and
// undoes those whose folder has seen no later rename. A folder of the run that is passed over
// still gets a result with the reason.
RunUndoResult UndoNewestRun(FileSystem& platform, StateFolder& journalFolder,
                            const std::string& folder, const CliOptions& options) {
    RecoveryDoors doors(platform, journalFolder, options.Apply);
    JournalStore& store = doors.Store;
    FileSystem& fileSystem = doors.Disk;

    const std::string wholePath = AbsolutePath(folder);
    std::vector<JournalProblem> problems;
    if (store.RunningElsewhere(wholePath)) {
        return {{{folder, std::nullopt, NoJournal::RunningElsewhere, std::move(problems)}}, 0};
    }
    std::vector<StoredJournal> complete;
    std::vector<StoredJournal> unfinished;
    // Undone journals are dropped here: they neither can be undone again nor count as a folder's
    // last rename.
    for (StoredJournal& journal : store.AtOrBelow(wholePath, problems)) {
        if (journal.Value.State == JournalState::Complete) {
            complete.push_back(std::move(journal));
        } else if (journal.Value.State != JournalState::Undone) {
            unfinished.push_back(std::move(journal));
        }
    }
    if (complete.empty()) {
        return {{{folder, std::nullopt, NoJournal::NothingToUndo, std::move(problems)}}, 0};
    }
    // The file names a run's batches share; a later writing of it keeps its batch id.
    const std::string run = complete.back().Value.BatchId;
    // Each folder's last batch, complete or cut off; batch ids grow with time.
    std::map<std::string, std::string> lastBatchOf;
    for (const StoredJournal& journal : complete) {
        // A later journal overwrites an earlier one of the same folder, which leaves the newest id
        // only because the journals come oldest first.
        lastBatchOf[journal.Value.Folder] = journal.Value.BatchId;
    }
    std::set<std::string> cutOff;
    for (const StoredJournal& journal : unfinished) {
        // A folder with no complete batch gets an empty id here, which any other id exceeds. With
        // "b1" complete and "b2" cut off, the last becomes "b2" and the folder counts as cut off
        // since.
        std::string& last = lastBatchOf[journal.Value.Folder];
        if (journal.Value.BatchId > last) {
            last = journal.Value.BatchId;
            cutOff.insert(journal.Value.Folder);
        }
    }
    // The run's batches that can be undone, taken back as one; the others say why not.
    std::vector<RecoveryCommandResult> results;
    // These point into `complete`, which must not grow or be reordered until the undo is over.
    // resultOf gives, for each of them, its place in `results`.
    std::vector<StoredJournal*> toUndo;
    std::vector<std::size_t> resultOf;
    for (StoredJournal& journal : complete) {
        if (journal.Value.BatchId != run) {
            continue;
        }
        const std::string shownFolder =
            journal.Value.Folder == wholePath ? folder : journal.Value.Folder;
        const bool cutOffSince = cutOff.count(journal.Value.Folder) != 0;
        // The reason is filled in before it is known whether the batch can be undone. It stays
        // beside the Outcome of a folder that was undone, so a reader must look at Outcome first.
        results.push_back({shownFolder,
                           std::nullopt,
                           cutOffSince ? NoJournal::CutOffSince : NoJournal::RenamedSince,
                           {}});
        if (lastBatchOf[journal.Value.Folder] == run) {
            toUndo.push_back(&journal);
            resultOf.push_back(results.size() - 1);
        }
    }
    // As found, for the rows: the undo marks each batch as it goes.
    std::vector<StoredJournal> shown;
    shown.reserve(toUndo.size());
    for (const StoredJournal* journal : toUndo) {
        shown.push_back(*journal);
    }
    // The answers match the front of toUndo one by one; a stop makes the list shorter, and an
    // empty answer is a batch that could not be claimed.
    std::vector<BatchRecovery> undone = UndoRun(fileSystem, &store, toUndo, Interrupted);
    for (std::size_t index = 0; index < undone.size(); ++index) {
        RecoveryCommandResult& result = results[resultOf[index]];
        if (undone[index]) {
            result.Outcome.emplace(result.Folder, std::move(shown[index]), true, options.Apply,
                                   std::move(*undone[index]));
        } else {
            result.Missing = NoJournal::RunningElsewhere;
        }
    }
    RunUndoResult whole;
    // With three batches to undo and one answer, NotStarted is 2, and the results of those two are
    // left out below.
    whole.NotStarted = toUndo.size() - undone.size();
    // A folder the stop kept from beginning is counted, not reported.
    std::vector<bool> begun(results.size(), true);
    for (std::size_t index = undone.size(); index < toUndo.size(); ++index) {
        begun[resultOf[index]] = false;
    }
    for (std::size_t index = 0; index < results.size(); ++index) {
        // Folders passed over for a later rename were never in toUndo, so they keep their true and
        // are reported.
        if (begun[index]) {
            whole.Folders.push_back(std::move(results[index]));
        }
    }
    // The problems belong to the search as a whole, so one result carries them and they are not
    // told once per folder.
    if (!whole.Folders.empty()) {
        whole.Folders.front().Problems = std::move(problems);
    }
    return whole;
}

std::vector<StoredJournal> KeptJournals(StateFolder& journalFolder, const std::string& folder,
                                        std::vector<JournalProblem>& problems) {
    DryStateFolder dryJournalFolder(journalFolder);
    JournalStore store(dryJournalFolder);
    std::vector<StoredJournal> journals = store.AtOrBelow(AbsolutePath(folder), problems);
    // The newest batch first, a run's folders in their order.
    std::stable_sort(journals.begin(), journals.end(),
                     [](const StoredJournal& one, const StoredJournal& other) {
                         return one.Value.BatchId > other.Value.BatchId;
                     });
    return journals;
}

bool JournalOutcome::LeavesFileHidden() const {
    // The leading :: reaches the free function; without it the name would mean this member, which
    // takes no arguments.
    return ::LeavesFileHidden(m_journal.Value, m_files);
}

// An undo takes the folder's last complete batch, a finish or a roll-back its last unfinished one.
// Each way out without a recovery leaves Outcome empty and says why in Missing.
RecoveryCommandResult RunRecoveryCommand(FileSystem& platform, StateFolder& journalFolder,
                                         const std::string& folder, const CliOptions& options) {
    RecoveryDoors doors(platform, journalFolder, options.Apply);
    JournalStore& store = doors.Store;
    FileSystem& fileSystem = doors.Disk;

    // Journals name folders by their whole path.
    const std::string wholePath = AbsolutePath(folder);
    std::vector<JournalProblem> problems;
    if (store.RunningElsewhere(wholePath)) {
        return {folder, std::nullopt, NoJournal::RunningElsewhere, std::move(problems)};
    }
    std::optional<StoredJournal> journal;
    if (options.Journal == JournalAction::Undo) {
        journal = store.LastComplete(wholePath, problems);
    } else {
        std::vector<StoredJournal> unfinished = store.Unfinished(wholePath, problems);
        if (!unfinished.empty()) {
            journal = std::move(unfinished.back());
        }
    }
    if (!journal) {
        return {folder, std::nullopt,
                options.Journal == JournalAction::Undo ? NoJournal::NothingToUndo
                                                       : NoJournal::NotCutOff,
                std::move(problems)};
    }
    // The direction and the copy are taken before the recovery, which works on the journal itself
    // and may change its state.
    const bool toOldNames = GoesToOldNames(options.Journal, journal->Value.State);
    StoredJournal shown = *journal;
    BatchRecovery files =
        options.Journal == JournalAction::Undo
            ? UndoBatch(fileSystem, &store, *journal)
            : ResumeBatch(fileSystem, store, *journal,
                          options.Journal == JournalAction::Finish ? RecoveryWay::Finish
                                                                   : RecoveryWay::RollBack);
    if (!files) {
        return {folder, std::nullopt, NoJournal::RunningElsewhere, std::move(problems)};
    }
    // Missing has no meaning here, since Outcome is set; the value only fills the place.
    return {folder,
            JournalOutcome(folder, std::move(shown), toOldNames, options.Apply, std::move(*files)),
            NoJournal::NothingToUndo, std::move(problems)};
}
