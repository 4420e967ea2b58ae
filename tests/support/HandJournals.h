#pragma once

// Journals built by hand, for the tests of what reads them: batches no plan makes (names
// without ".mp3", steps in a chosen order), a journal left as if its writer had died, a batch
// running in another window. Whatever is stored goes through the store's own writer.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BatchJournal.h"
#include "core/Journal.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"

// The batch of `files` in the folder at `path`, opened as `folder`, with each file's identity
// as the folder answers now; `steps` in the order the moves are made. Every file must be there.
inline RecordedBatch HandBatch(Folder& folder, const std::string& path,
                               std::vector<JournalFile> files, std::vector<JournalStep> steps) {
    RecordedBatch batch;
    batch.Value = StartBatch(path);
    std::vector<std::string_view> oldNames;
    for (const JournalFile& file : files) {
        oldNames.push_back(file.OldName);
    }
    const std::vector<std::optional<FileIdentity>> identities = folder.RecordIdentities(oldNames);
    for (std::size_t index = 0; index < files.size(); ++index) {
        files[index].Identity = identities[index].value_or(FileIdentity{});
    }
    batch.Value.Files = std::move(files);
    batch.Value.Steps = std::move(steps);
    return batch;
}

// Writes `sections` as one journal file in `store`, which holds their batch as running until
// it is released, under a new batch id that each section takes; the file's name, or nothing.
inline std::optional<std::string> StoreByHand(JournalStore& store, std::vector<Journal>& sections) {
    std::string batchId;
    std::optional<std::string> fileName = store.RecordSections(SectionsOf(sections), batchId);
    for (Journal& section : sections) {
        section.BatchId = batchId;
        section.State = JournalState::Pending;
    }
    return fileName;
}

inline std::optional<std::string> StoreByHand(JournalStore& store, Journal& journal) {
    std::vector<Journal> sections{std::move(journal)};
    std::optional<std::string> fileName = StoreByHand(store, sections);
    journal = std::move(sections.front());
    return fileName;
}

// The same from a store made for this one write, gone with the statement that wrote, as the
// process that wrote would be gone: what it wrote is no batch still running.
inline std::optional<std::string> StoreByHand(JournalStore&& store,
                                              std::vector<Journal>& sections) {
    return StoreByHand(store, sections);
}

inline std::optional<std::string> StoreByHand(JournalStore&& store, Journal& journal) {
    return StoreByHand(store, journal);
}

// `batch` stored as StoreByHand stores it, its FileName set.
inline void StoreByHand(JournalStore& store, RecordedBatch& batch) {
    batch.FileName = StoreByHand(store, batch.Value).value_or(std::string());
}

// The text the store writes for `sections`, under the first one's batch id.
inline std::string JournalText(const std::vector<Journal>& sections) {
    std::string text;
    WriteJournal(sections.empty() ? std::string_view() : std::string_view(sections[0].BatchId),
                 SectionsOf(sections), [&text](std::string_view block) {
                     text.append(block);
                     return true;
                 });
    return text;
}

// Stores `bytes` under the new name `name`, as the journal's writer stores a file.
inline bool WriteWhole(StateFolder& folder, const std::string& name, std::string_view bytes) {
    return folder.WriteNewInBlocks(name, [bytes](const BlockSink& sink) { return sink(bytes); });
}

// The names `step` moves its file from and to, as a rename of the batch makes it.
inline std::pair<std::string, std::string> StepNames(const Journal& journal,
                                                     const JournalStep& step) {
    const JournalFile& file = journal.Files[step.File];
    const MoveKind kind = KindOfStep(step, file);
    return {NameAt(file, FromPlace(kind)), NameAt(file, ToPlace(kind))};
}
