#include "core/BatchJournal.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>

#include "fileops/FileSystem.h"

namespace {

std::vector<FileRecovery> RecoverInFolder(FileSystem& fileSystem, const Journal& journal,
                                          RecoveryWay way, bool cutOff) {
    const std::unique_ptr<Folder> folder = fileSystem.OpenFolder(journal.Folder);
    if (!folder) {
        return std::vector<FileRecovery>(journal.Files.size(),
                                         FileRecovery{FileFate::FolderGone, {}, {}, {}});
    }
    return Recover(*folder, journal, way, cutOff);
}

void MarkIfStored(JournalStore* store, RecordedBatch& batch, JournalState state) {
    if (store != nullptr && !batch.FileName.empty()) {
        store->Mark(batch, state);
    }
    batch.Value.State = state;
}

// The identity of each of `files` as the folder answers now; a file it cannot find is left out
// of `journal`, with its steps.
void IdentifyAndKeep(Folder& folder, std::vector<JournalFile>& files,
                     const std::vector<JournalStep>& steps, std::vector<std::uint32_t>& newIndex,
                     Journal& journal) {
    std::vector<std::string_view> oldNames;
    oldNames.reserve(files.size());
    for (const JournalFile& file : files) {
        oldNames.push_back(file.OldName);
    }
    const std::vector<std::optional<FileIdentity>> identities = folder.RecordIdentities(oldNames);
    oldNames.clear();  // they view the names about to move into the journal
    journal.Files.reserve(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (!identities[index]) {
            continue;
        }
        files[index].Identity = *identities[index];
        newIndex[index] = static_cast<std::uint32_t>(journal.Files.size());
        journal.Files.push_back(std::move(files[index]));
    }
    journal.Steps.reserve(steps.size());
    for (const JournalStep& step : steps) {
        if (newIndex[step.File] != kLeftOut) {
            journal.Steps.push_back({newIndex[step.File], step.ToTemporary});
        }
    }
}

}  // namespace

RecordedBatch BeginBatch(Folder& folder, JournalStore* store, const std::string& folderPath,
                         std::vector<JournalFile> files, const std::vector<JournalStep>& steps,
                         std::vector<std::uint32_t>* indexInJournal, bool identified) {
    RecordedBatch batch;
    batch.Value.Folder = folderPath;
    batch.Value.StartedNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
    std::vector<std::uint32_t> newIndex(files.size(), kLeftOut);
    if (identified) {
        std::iota(newIndex.begin(), newIndex.end(), 0U);
        batch.Value.Files = std::move(files);
        batch.Value.Steps = steps;
    } else {
        IdentifyAndKeep(folder, files, steps, newIndex, batch.Value);
    }
    if (indexInJournal != nullptr) {
        *indexInJournal = std::move(newIndex);
    }
    if (store != nullptr && !batch.Value.Files.empty()) {
        batch.FileName = store->Record(batch.Value).value_or(std::string());
    }
    return batch;
}

void EndBatch(JournalStore* store, RecordedBatch& batch) {
    MarkIfStored(store, batch, JournalState::Complete);
    if (store != nullptr) {
        store->Release(batch);
    }
}

void DropBatch(JournalStore* store, RecordedBatch& batch) {
    MarkIfStored(store, batch, JournalState::Undone);
    if (store != nullptr) {
        store->Release(batch);
    }
}

BatchRecovery UndoBatch(FileSystem& fileSystem, JournalStore* store, RecordedBatch& batch) {
    if (batch.Value.State != JournalState::Complete) {
        return std::vector<FileRecovery>{};
    }
    if (store != nullptr) {
        // Without a journal file there is nothing of it to hold, but its folder may be busy.
        if ((!batch.FileName.empty() && !store->Claim(batch)) ||
            store->RunningElsewhere(batch.Value.Folder)) {
            store->Release(batch);
            return std::nullopt;
        }
    }
    MarkIfStored(store, batch, JournalState::Undoing);
    std::vector<FileRecovery> outcome =
        RecoverInFolder(fileSystem, batch.Value, RecoveryWay::RollBack, false);
    MarkIfStored(store, batch, JournalState::Undone);
    if (store != nullptr) {
        store->Release(batch);
    }
    return outcome;
}

BatchRecovery ResumeBatch(FileSystem& fileSystem, JournalStore& store, StoredJournal& journal,
                          RecoveryWay way) {
    if (!store.Claim(journal) || store.RunningElsewhere(journal.Value.Folder)) {
        store.Release(journal);
        return std::nullopt;
    }
    // An undo runs the batch backward: finishing it is rolling the batch back.
    const bool undoing = journal.Value.State == JournalState::Undoing;
    const RecoveryWay onDisk =
        undoing ? (way == RecoveryWay::Finish ? RecoveryWay::RollBack : RecoveryWay::Finish) : way;
    std::vector<FileRecovery> outcome = RecoverInFolder(fileSystem, journal.Value, onDisk, true);
    MarkIfStored(&store, journal,
                 onDisk == RecoveryWay::Finish ? JournalState::Complete : JournalState::Undone);
    store.Release(journal);
    return outcome;
}
