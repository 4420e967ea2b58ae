#pragma once

// A batch as the program keeps it once its journal is written, and what becomes of it after:
// its undo, and the finish or roll-back of a batch that was cut off. Writing the journal is the
// rename run's (core/RenameRun.h); reading and storing it, the journal store's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Journal.h"
#include "core/JournalRecovery.h"
#include "fileops/FileSystem.h"

class JournalStore;

// A batch's journal as the window or the command line keeps it for an undo. FileName is empty
// when the journal could not be written: the batch can then be undone only while the program
// runs.
using RecordedBatch = StoredJournal;

// The batch of `folderPath` beginning now, with no file yet.
Journal StartBatch(const std::string& folderPath);

// What an undo, a finish or a roll-back did to each file; nothing when it was left alone because
// a batch of its folder is running in another window or terminal, or another is dealing with
// this one.
using BatchRecovery = std::optional<std::vector<FileRecovery>>;

// Whether a recovery of `journal` left a file under its temporary name. Such a batch is not
// over: its journal is left as it was, neither complete nor undone, for a later finish or
// roll-back to give the file a name users see.
bool LeavesFileHidden(const Journal& journal, const std::vector<FileRecovery>& outcome);

// Gives every file of a complete batch its old name again (RecoveryWay::RollBack) and marks the
// journal undone, so that nothing undoes it twice; the journal says "undoing" meanwhile, so an
// undo that is cut off, or one that left a file under its temporary name, is offered to be
// finished. A batch already undone changes nothing and gives no entries.
BatchRecovery UndoBatch(FileSystem& fileSystem, JournalStore* store, RecordedBatch& batch);

// UndoBatch for the batches of one run (the folders of a command-line run, or the window's one
// folder) as one undo: the run's journal is read once and marked undoing for every batch before
// the first move, each folder is brought back in turn, and the journal is marked once more at the
// end: undone, or complete again for a folder whose batch runs elsewhere (its entry nothing) or
// that `stop` kept from beginning. One entry per batch up to the first that `stop`, asked before
// each folder's moves, kept from beginning; every entry nothing when another holds the run or
// has dealt with it.
std::vector<BatchRecovery> UndoRun(FileSystem& fileSystem, JournalStore* store,
                                   std::span<RecordedBatch* const> batches,
                                   const std::function<bool()>& stop = {});

// For a journal never marked complete: a pending batch is finished or rolled back, an undo that
// was cut off is finished (every old name) or rolled back (every new name). The journal is then
// marked complete or undone, by where the files were to go, unless a file was left under its
// temporary name (LeavesFileHidden).
BatchRecovery ResumeBatch(FileSystem& fileSystem, JournalStore& store, StoredJournal& journal,
                          RecoveryWay way);
