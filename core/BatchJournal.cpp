#include "core/BatchJournal.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/JournalStore.h"
#include "fileops/FileSystem.h"

namespace {

std::vector<FileRecovery> RecoverInFolder(FileSystem& fileSystem, const Journal& journal,
                                          RecoveryWay way, bool cutOff) {
    const std::unique_ptr<Folder> folder = fileSystem.OpenFolder(journal.Folder);
    if (!folder) {
        return std::vector<FileRecovery>(journal.Files.size(),
                                         FileRecovery{FileFate::FolderGone, {}, {}, {}});
    }
    std::vector<FileRecovery> recovered = Recover(*folder, journal, way, cutOff);
    // Before the journal is marked complete or undone.
    folder->SyncEntries();
    return recovered;
}

void MarkIfStored(JournalStore* store, RecordedBatch& batch, JournalState state) {
    if (store != nullptr && !batch.FileName.empty()) {
        store->Mark(batch, state);
    }
    batch.Value.State = state;
}

// The batch has reached `state` and is over: its hold goes with it.
void MarkEnded(JournalStore* store, RecordedBatch& batch, JournalState state) {
    MarkIfStored(store, batch, state);
    if (store != nullptr) {
        store->Release(batch);
    }
}

// A file the recovery left under its temporary name has a name no user sees: the batch is not
// over, so its journal is not marked, and Load offers it again.
void MarkEndedUnlessHidden(JournalStore* store, RecordedBatch& batch, JournalState state,
                           const std::vector<FileRecovery>& outcome) {
    if (LeavesFileHidden(batch.Value, outcome)) {
        if (store != nullptr) {
            store->Release(batch);
        }
        return;
    }
    MarkEnded(store, batch, state);
}

// Holds `batch` for an undo, a finish or a roll-back: false, holding nothing, when another
// holds it or has dealt with it, or when a batch of its folder runs elsewhere. A batch whose
// journal could not be written has no file to hold, but its folder may still be busy.
bool ClaimToRecover(JournalStore& store, const RecordedBatch& batch) {
    if ((batch.FileName.empty() || store.Claim(batch)) &&
        !store.RunningElsewhere(batch.Value.Folder)) {
        return true;
    }
    store.Release(batch);
    return false;
}

}  // namespace

bool LeavesFileHidden(const Journal& journal, const std::vector<FileRecovery>& outcome) {
    for (std::size_t index = 0; index < outcome.size() && index < journal.Files.size(); ++index) {
        const std::string& temporary = journal.Files[index].TemporaryName;
        if (!temporary.empty() && outcome[index].NameNow == temporary) {
            return true;
        }
    }
    return false;
}

Journal StartBatch(const std::string& folderPath) {
    Journal journal;
    journal.Folder = folderPath;
    journal.StartedNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    return journal;
}

BatchRecovery UndoBatch(FileSystem& fileSystem, JournalStore* store, RecordedBatch& batch) {
    if (batch.Value.State != JournalState::Complete) {
        return std::vector<FileRecovery>{};
    }
    if (store != nullptr && !ClaimToRecover(*store, batch)) {
        return std::nullopt;
    }
    MarkIfStored(store, batch, JournalState::Undoing);
    std::vector<FileRecovery> outcome =
        RecoverInFolder(fileSystem, batch.Value, RecoveryWay::RollBack, false);
    MarkEndedUnlessHidden(store, batch, JournalState::Undone, outcome);
    return outcome;
}

BatchRecovery ResumeBatch(FileSystem& fileSystem, JournalStore& store, StoredJournal& journal,
                          RecoveryWay way) {
    if (!ClaimToRecover(store, journal)) {
        return std::nullopt;
    }
    // An undo runs the batch backward: finishing it is rolling the batch back.
    const bool undoing = journal.Value.State == JournalState::Undoing;
    const RecoveryWay onDisk =
        undoing ? (way == RecoveryWay::Finish ? RecoveryWay::RollBack : RecoveryWay::Finish) : way;
    std::vector<FileRecovery> outcome = RecoverInFolder(fileSystem, journal.Value, onDisk, true);
    MarkEndedUnlessHidden(
        &store, journal,
        onDisk == RecoveryWay::Finish ? JournalState::Complete : JournalState::Undone, outcome);
    return outcome;
}
