// The command line's folders in one rename run: one journal written for every folder before the
// first move and, when the run stops before a folder, that folder's batch left as nothing to
// undo, so an earlier rename of it stays the one an undo takes back.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/BatchRun.h"
#include "cli/CliOptions.h"
#include "core/BatchFolders.h"
#include "core/JournalStore.h"
#include "core/RenameRun.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

const FolderState kAlbum = {{"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}};
const FolderState kRenamed = {{"01_Artist_-_Title__kv71.mp3", "a.mp3"},
                              {"02_Artist_-_Title__kv71.mp3", "b.mp3"}};

TEST(CliRenameRun, AFolderTheRunStoppedBeforeHasNothingOfItToUndo) {
    const StateHome home;
    const TempFolder first;
    const TempFolder second;
    MakeState(first.Path(), kAlbum);
    MakeState(second.Path(), kAlbum);
    ASSERT_EQ(RunCli({"--apply", "--template=%track%x.mp3", second.Path()}).Status, 0);
    ASSERT_EQ(StateOf(second.Path()), (FolderState{{"01x.mp3", "a.mp3"}, {"02x.mp3", "b.mp3"}}));

    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    ASSERT_TRUE(state);
    JournalStore store(*state);
    CliOptions options;
    options.Apply = true;
    const std::vector<Batch> batches = {{first.Path(), {}}, {second.Path(), {}}};
    const ProgressCallback goOn = [](std::size_t, std::size_t) { return true; };
    std::vector<BatchOutcome> prepared;
    std::vector<RenameModel*> folders;
    for (const Batch& batch : batches) {
        prepared.push_back(PrepareBatch(PlatformFileSystem(), batch, options, goOn, goOn, goOn));
        ASSERT_TRUE(prepared.back().ToRename());
    }
    for (BatchOutcome& outcome : prepared) {
        folders.push_back(&outcome.Model());
    }
    // Another window or terminal sees both folders busy, and neither as cut off, once the
    // run's journal is there.
    const std::unique_ptr<StateFolder> othersState = OpenStateFolder(JournalFolderPath());
    JournalStore others(*othersState);
    std::vector<JournalProblem> problems;
    bool busySeen = false;
    std::size_t done = 0;
    RunSteps steps;
    steps.Moving = [&](std::size_t) {
        busySeen = others.RunningElsewhere(first.Path()) &&
                   others.RunningElsewhere(second.Path()) &&
                   others.Unfinished({}, problems).empty();
    };
    steps.Progress = goOn;
    steps.Done = [&](std::size_t) { ++done; };
    steps.Stop = [&] { return done == 1; };
    bool journalled = true;
    steps.NotJournalled = [&journalled] { journalled = false; };
    RunRename(folders, &store, steps);
    EXPECT_TRUE(busySeen);
    EXPECT_TRUE(journalled);
    EXPECT_EQ(done, 1u);

    EXPECT_EQ(StateOf(first.Path()), kRenamed);
    EXPECT_TRUE(store.Unfinished({}, problems).empty());
    const std::optional<StoredJournal> ofFirst = store.LastComplete(first.Path(), problems);
    ASSERT_TRUE(ofFirst);
    EXPECT_EQ(ofFirst->Value.Files.at(0).NewName, "01_Artist_-_Title__kv71.mp3");
    const std::optional<StoredJournal> ofSecond = store.LastComplete(second.Path(), problems);
    ASSERT_TRUE(ofSecond);
    EXPECT_EQ(ofSecond->Value.Files.at(0).NewName, "01x.mp3");
    EXPECT_TRUE(problems.empty());
}

}  // namespace
