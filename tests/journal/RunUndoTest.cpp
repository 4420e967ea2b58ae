// The undo of a run over several folders is one undo: the run's journal is read once and written
// twice (undoing before the first move, the end after the last), however many folders the run
// has, and every folder gets its old names back. A stop between folders leaves the folders not
// begun renamed and still to undo; a folder whose batch runs elsewhere is left alone.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "core/RenameRun.h"
#include "tests/journal/Renamings.h"
#include "tests/support/ForwardingStateFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// A swap through a temporary name, a chain, and a plain rename.
const std::vector<Renaming> kRenamings = {
    {"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"},           {"1.mp3", "2.mp3"},
    {"2.mp3", "3.mp3"}, {"plain.mp3", "renamed.mp3"},
};

// Counts the journal folder's reads and writes of whole files.
class CountingStateFolder : public ForwardingStateFolder {
public:
    using ForwardingStateFolder::ForwardingStateFolder;

    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        ++Writes;
        return ForwardingStateFolder::WriteNewInBlocks(name, source);
    }
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        ++Reads;
        return ForwardingStateFolder::Read(name, maxBytes);
    }

    mutable int Reads = 0;
    int Writes = 0;
};

// Folders renamed by one run, their journal in a store of their own; each file's content names
// its folder and its old name.
class RenamedRun {
public:
    explicit RenamedRun(std::size_t folders)
        : m_state(OpenStateFolder(m_root.PathOf("state"))),
          m_counting(*m_state),
          m_store(m_counting) {
        std::vector<RenameModel*> run;
        for (std::size_t index = 0; index < folders; ++index) {
            const std::string name = "album" + std::to_string(index);
            m_root.AddFolder(name);
            for (const Renaming& renaming : kRenamings) {
                m_root.AddFile(name + "/" + renaming.OldName, name + "/" + renaming.OldName);
            }
            m_models.push_back(std::make_unique<RenameModel>(PlatformFileSystem()));
            m_models.back()->UseJournals(&m_store);
            LoadAndName(*m_models.back(), m_root.PathOf(name), kRenamings);
            run.push_back(m_models.back().get());
        }
        RunRename(run, &m_store, {});
        for (const auto& model : m_models) {
            m_records.push_back(*model->TakeLastRename());
        }
        m_counting.Reads = 0;
        m_counting.Writes = 0;
    }

    std::string Folder(std::size_t index) const {
        return m_root.PathOf("album" + std::to_string(index));
    }
    // Whether every file of folder `index` bears its old (or new) name with its own content,
    // and nothing else is there.
    bool Holds(std::size_t index, bool newNames) const {
        std::map<std::string, std::string> listing;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(index))) {
            std::ifstream file(entry.path(), std::ios::binary);
            listing[entry.path().filename().string()] = {std::istreambuf_iterator<char>(file), {}};
        }
        std::map<std::string, std::string> expected;
        for (const Renaming& renaming : kRenamings) {
            expected[newNames ? renaming.NewName : renaming.OldName] =
                "album" + std::to_string(index) + "/" + renaming.OldName;
        }
        return listing == expected;
    }
    std::vector<RecordedBatch*> Batches(std::size_t from = 0) {
        std::vector<RecordedBatch*> batches;
        for (std::size_t index = from; index < m_records.size(); ++index) {
            batches.push_back(&m_records[index].Batch);
        }
        return batches;
    }
    std::string StatePath() const { return m_root.PathOf("state"); }
    JournalStore& Store() { return m_store; }
    const CountingStateFolder& Counts() const { return m_counting; }

private:
    TempFolder m_root;
    std::unique_ptr<StateFolder> m_state;
    CountingStateFolder m_counting;
    JournalStore m_store;
    std::vector<std::unique_ptr<RenameModel>> m_models;
    std::vector<UndoableRename> m_records;
};

TEST(RunUndoTest, ReadsTheJournalOnceAndWritesItTwiceWhateverTheNumberOfFolders) {
    for (const std::size_t folders : {std::size_t{2}, std::size_t{6}}) {
        SCOPED_TRACE(std::to_string(folders) + " folders");
        RenamedRun run(folders);
        const std::vector<BatchRecovery> undone =
            UndoRun(PlatformFileSystem(), &run.Store(), run.Batches());
        EXPECT_EQ(run.Counts().Reads, 1);
        EXPECT_EQ(run.Counts().Writes, 2);
        ASSERT_EQ(undone.size(), folders);
        for (std::size_t index = 0; index < folders; ++index) {
            ASSERT_TRUE(undone[index]);
            ASSERT_EQ(undone[index]->size(), kRenamings.size());
            for (const FileRecovery& file : *undone[index]) {
                EXPECT_EQ(file.Fate, FileFate::Moved);
            }
            EXPECT_TRUE(run.Holds(index, false)) << "album" << index;
            std::vector<JournalProblem> problems;
            EXPECT_FALSE(run.Store().LastComplete(run.Folder(index), problems));
            EXPECT_TRUE(run.Store().Unfinished(run.Folder(index), problems).empty());
        }
    }
}

TEST(RunUndoTest, AStopLeavesTheFoldersNotBegunRenamedAndStillToUndo) {
    RenamedRun run(3);
    int asked = 0;
    const std::vector<BatchRecovery> undone =
        UndoRun(PlatformFileSystem(), &run.Store(), run.Batches(), [&] { return ++asked > 1; });
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_TRUE(run.Holds(0, false));
    EXPECT_TRUE(run.Holds(1, true));
    EXPECT_TRUE(run.Holds(2, true));
    std::vector<JournalProblem> problems;
    EXPECT_FALSE(run.Store().LastComplete(run.Folder(0), problems));
    EXPECT_TRUE(run.Store().LastComplete(run.Folder(1), problems));
    EXPECT_TRUE(run.Store().Unfinished({}, problems).empty());

    EXPECT_EQ(UndoRun(PlatformFileSystem(), &run.Store(), run.Batches(1)).size(), 2u);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(run.Holds(index, false)) << "album" << index;
    }
}

TEST(RunUndoTest, AFolderWhoseBatchRunsElsewhereIsLeftAloneAndTheRestIsUndone) {
    RenamedRun run(3);
    // Another window's batch of the middle folder, running: its store holds it.
    const std::unique_ptr<StateFolder> state = OpenStateFolder(run.StatePath());
    JournalStore other(*state);
    const Journal running = StartBatch(run.Folder(1));
    std::string batchId;
    ASSERT_TRUE(other.RecordSections({SectionOf(running)}, batchId));

    const std::vector<BatchRecovery> undone =
        UndoRun(PlatformFileSystem(), &run.Store(), run.Batches());
    ASSERT_EQ(undone.size(), 3u);
    EXPECT_TRUE(undone[0] && undone[2]);
    EXPECT_FALSE(undone[1]);
    EXPECT_TRUE(run.Holds(0, false));
    EXPECT_TRUE(run.Holds(1, true));
    EXPECT_TRUE(run.Holds(2, false));
    std::vector<JournalProblem> problems;
    EXPECT_TRUE(run.Store().LastComplete(run.Folder(1), problems));
}

}  // namespace
