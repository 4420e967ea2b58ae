#pragma once

// The command line's recovery commands, --undo, --finish and --roll-back, on one folder at a
// time: each finds the folder's journal, claims its batch and carries the recovery out, or
// without --apply shows what it would do. Renaming is the rename run's (core/RenameRun.h).

#include <optional>
#include <string>
#include <vector>

#include "cli/BatchRun.h"
#include "core/JournalRecovery.h"
#include "core/JournalStore.h"

struct CliOptions;
class FileSystem;

// What an undo, a finish or a roll-back did, or would do, to one folder: one row per file of
// its journal, from the name the file was found under to the one it was to get.
class JournalOutcome : public OutputRows {
public:
    JournalOutcome(std::string folder, StoredJournal journal, bool toOldNames, bool apply,
                   std::vector<FileRecovery> files);

    std::size_t RowCount() const override { return m_files.size(); }
    OutputRow Row(std::size_t index) const override;
    RowCounts Counts() const override { return CountRows(m_reports); }
    // Whether a file was left under its temporary name, so that the journal stays open.
    bool LeavesFileHidden() const;

private:
    std::string m_folder;
    StoredJournal m_journal;
    bool m_toOldNames;
    std::vector<FileRecovery> m_files;
    // One per file: what became of it, or without --apply what would.
    std::vector<RowOutcome> m_reports;
};

// Why a folder had nothing to do.
enum class NoJournal {
    NothingToUndo,     // no complete batch: none made, or each one undone
    NotCutOff,         // no pending or undoing batch
    RunningElsewhere,  // a batch of the folder is running in another window or terminal
    RenamedSince,      // the folder's last rename is not the run's part: that one goes first
    CutOffSince,       // a later rename of the folder was cut off: it is to be ended first
};

struct RecoveryCommandResult {
    std::string Folder;  // as the user named it, or by its whole path when found below it
    std::optional<JournalOutcome> Outcome;
    NoJournal Missing = NoJournal::NothingToUndo;
    std::vector<JournalProblem> Problems;  // journals of the folder that were set aside
};

// Carries out `options.Journal` on `folder` with the journals of `journalFolder`, or with no
// --apply shows what it would do by running the same recovery against a folder whose renames
// stay in memory.
RecoveryCommandResult RunRecoveryCommand(FileSystem& platform, StateFolder& journalFolder,
                                         const std::string& folder, const CliOptions& options);

// The journals kept of `folder` and the folders below it, newest first, for --list; nothing
// in the journal folder changes.
std::vector<StoredJournal> KeptJournals(StateFolder& journalFolder, const std::string& folder,
                                        std::vector<JournalProblem>& problems);

// What --undo of a folder did: one result per folder of the run it took back, or one saying
// why nothing was done; and how many of the run's folders a signal kept from beginning.
struct RunUndoResult {
    std::vector<RecoveryCommandResult> Folders;
    std::size_t NotStarted = 0;
};

// --undo of `folder`: takes back the newest rename with a batch at or below it, the batch of
// every folder of that run there, as far as each folder's last rename is the run's, as one undo
// (core/BatchJournal.h) that a signal stops between folders.
RunUndoResult UndoNewestRun(FileSystem& platform, StateFolder& journalFolder,
                            const std::string& folder, const CliOptions& options);
