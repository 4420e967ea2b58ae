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

// The index KeepFoundFiles gives a file it leaves out.
inline constexpr std::uint32_t kLeftOut = UINT32_MAX;

// The batch of `folderPath` beginning now, with no file yet.
Journal StartBatch(const std::string& folderPath);

// Of the files about to move, the ones `identities` found (one per file) stay: the index of
// each among those that stay, or kLeftOut; the steps of the files left out are taken out of
// `steps`, and the others' renumbered.
std::vector<std::uint32_t> KeepFoundFiles(
    const std::vector<std::optional<FileIdentity>>& identities, std::vector<JournalStep>& steps);

// What an undo, a finish or a roll-back did to each file; nothing when it was left alone because
// a batch of its folder is running in another window or terminal, or another is dealing with
// this one.
using BatchRecovery = std::optional<std::vector<FileRecovery>>;

// Gives every file of a complete batch its old name again (RecoveryWay::RollBack) and marks the
// journal undone, so that nothing undoes it twice; the journal says "undoing" meanwhile, so an
// undo that is cut off is offered to be finished. A batch already undone changes nothing and
// gives no entries.
BatchRecovery UndoBatch(FileSystem& fileSystem, JournalStore* store, RecordedBatch& batch);

// For a journal never marked complete: a pending batch is finished or rolled back, an undo that
// was cut off is finished (every old name) or rolled back (every new name). The journal is then
// marked complete or undone, by where the files were to go.
BatchRecovery ResumeBatch(FileSystem& fileSystem, JournalStore& store, StoredJournal& journal,
                          RecoveryWay way);
