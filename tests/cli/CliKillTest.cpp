// A long --apply killed (SIGKILL) at a random moment of its batch: the folder is then left alone
// by a plain run, and --finish or --roll-back gives every file exactly its new or its old name,
// with its own content and no other name left in the folder.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/cli/CliTestSeed.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// Enough files that the batch is still running some milliseconds after its first move.
constexpr int kFiles = 20000;

std::string OldName(int k) {
    return "track " + std::to_string(k) + ".mp3";
}

// The row's new name under "n%track%.mp3": track texts are "01" to "99", then "0100" onwards.
std::string NewName(int row) {
    std::string track = std::to_string(row);
    if (track.size() != 2) {
        track = "0" + track;
    }
    return "n" + track + ".mp3";
}

TEST(CliKill, AKilledRenameIsFinishedOrRolledBackWhole) {
    std::mt19937_64 random(CliTestSeed());
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "--finish" : "--roll-back");
        const StateHome home;
        const TempFolder folder;
        FolderState before;
        for (int k = 0; k < kFiles; ++k) {
            before[OldName(k)] = OldName(k);
        }
        MakeState(folder.Path(), before);
        FolderState renamed;
        // Listing order is the names' natural order: track 0, track 1, ..., track 19999.
        for (int k = 0; k < kFiles; ++k) {
            renamed[NewName(k + 1)] = OldName(k);
        }

        const std::string templateOption = "--template=n%track%.mp3";
        CliProcess cli({"--apply", templateOption, folder.Path()});
        const std::string first = folder.PathOf(NewName(1));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (access(first.c_str(), F_OK) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no file was renamed";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Finish();
        ASSERT_EQ(killed.Status, 128 + SIGKILL) << "the run ended before the signal";

        const CliResult refused = RunCli({"--apply", templateOption, folder.Path()});
        EXPECT_EQ(refused.Status, 1);
        EXPECT_NE(refused.Err.find("--finish or --roll-back"), std::string::npos) << refused.Err;

        const CliResult resumed =
            RunCli({finish ? "--finish" : "--roll-back", "--apply", folder.Path()});
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(StateOf(folder.Path()) == (finish ? renamed : before))
            << "a file is missing, doubled, under another name or holds another content";
    }
}

}  // namespace
