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
    RecordedBatch* const batches[] = {&batch};
    return std::move(UndoRun(fileSystem, store, batches).front());
}

std::vector<BatchRecovery> UndoRun(FileSystem& fileSystem, JournalStore* store,
                                   std::span<RecordedBatch* const> batches,
                                   const std::function<bool()>& stop) {
    std::vector<BatchRecovery> outcome(batches.size(), std::vector<FileRecovery>{});
    // The batches to take back, and where each one's entry goes.
    std::vector<RecordedBatch*> complete;
    std::vector<std::size_t> entryOf;
    for (std::size_t index = 0; index < batches.size(); ++index) {
        if (batches[index]->Value.State == JournalState::Complete) {
            complete.push_back(batches[index]);
            entryOf.push_back(index);
        }
    }
    if (complete.empty()) {
        return outcome;
    }
    // A batch whose journal could not be written has no file to hold or mark.
    JournalStore* const stored = complete.front()->FileName.empty() ? nullptr : store;
    if (stored != nullptr && !stored->Claim(complete)) {
        for (const std::size_t entry : entryOf) {
            outcome[entry] = std::nullopt;
        }
        return outcome;
    }
    const auto mark = [&](const std::vector<JournalState>& states) {
        if (stored == nullptr || !stored->Mark(complete, states)) {
            for (std::size_t index = 0; index < complete.size(); ++index) {
                complete[index]->Value.State = states[index];
            }
        }
    };
    mark(std::vector<JournalState>(complete.size(), JournalState::Undoing));
    // A folder not begun is as the rename left it, and still to be undone.
    std::vector<JournalState> ends(complete.size(), JournalState::Complete);
    std::size_t entries = batches.size();
    for (std::size_t index = 0; index < complete.size(); ++index) {
        if (stop && stop()) {
            entries = entryOf[index];
            break;
        }
        // Looked for once this undo's journal says undoing, as a rename run does.
        const Journal& batch = complete[index]->Value;
        if (store != nullptr && store->RunningElsewhere(batch.Folder)) {
            outcome[entryOf[index]] = std::nullopt;
            continue;
        }
        std::vector<FileRecovery> files =
            RecoverInFolder(fileSystem, batch, RecoveryWay::RollBack, false);
        // A file left under its temporary name has a name no user sees: that batch is not over,
        // so it stays undoing, and Load offers it again.
        ends[index] = LeavesFileHidden(batch, files) ? JournalState::Undoing : JournalState::Undone;
        outcome[entryOf[index]] = std::move(files);
    }
    mark(ends);
    if (store != nullptr) {
        store->Release(*complete.front());
    }
    outcome.resize(entries);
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
