#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalRecovery.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"

// A batch's journal as the window or the command line keeps it for an undo. FileName is empty
// when the journal could not be written: the batch can then be undone only while the program
// runs.
using RecordedBatch = StoredJournal;

// Before the first move of a batch in `folderPath`: the identity of each file about to move is
// taken, and the journal is written once, when there is a store. Files that cannot be found are
// left out, with their steps (their moves can only fail); `indexInJournal`, when given, gets for
// each of `files` its index among the journal's files, or kLeftOut. `steps` are in the order
// the moves will be made. With `identified`, each of `files` already carries the identity the
// listing its plan was made from gave it: the folder is not asked again and no file is left out.
inline constexpr std::uint32_t kLeftOut = UINT32_MAX;

// The batch of `folderPath` beginning now, with no file yet.
Journal StartBatch(const std::string& folderPath);

// Of the files about to move, the ones `identities` found (one per file) stay: the index of
// each among those that stay, or kLeftOut; the steps of the files left out are taken out of
// `steps`, and the others' renumbered.
std::vector<std::uint32_t> KeepFoundFiles(
    const std::vector<std::optional<FileIdentity>>& identities, std::vector<JournalStep>& steps);

RecordedBatch BeginBatch(Folder& folder, JournalStore* store, const std::string& folderPath,
                         std::vector<JournalFile> files, const std::vector<JournalStep>& steps,
                         std::vector<std::uint32_t>* indexInJournal = nullptr,
                         bool identified = false);

// After the last move: the journal is marked complete, and the batch is no longer held.
void EndBatch(JournalStore* store, RecordedBatch& batch);

// Instead of the first move: the batch will not run, so its journal is marked undone, as one
// with nothing to undo, and the batch is no longer held.
void DropBatch(JournalStore* store, RecordedBatch& batch);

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
// finished. A batch already undone changes nothing and
// gives no entries.
BatchRecovery UndoBatch(FileSystem& fileSystem, JournalStore* store, RecordedBatch& batch);

// For a journal never marked complete: a pending batch is finished or rolled back, an undo that
// was cut off is finished (every old name) or rolled back (every new name). The journal is then
// marked complete or undone, by where the files were to go, unless a file was left under its
// temporary name (LeavesFileHidden).
BatchRecovery ResumeBatch(FileSystem& fileSystem, JournalStore& store, StoredJournal& journal,
                          RecoveryWay way);
