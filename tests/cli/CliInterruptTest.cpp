// Ctrl+C (SIGINT) in the middle of a long --apply: the program stops after the file it is at,
// says how many were done and exits 130; every file is under its old or its new name with its
// own content, and no other name is left in the folder. On a terminal the progress bar shows
// first; on a pipe it never does.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/cli/CliTestSeed.h"
#include "tests/support/TempFolder.h"

namespace {

// Enough files that the batch runs for a second or more even in a fast build, so the bar shows.
constexpr int kFiles = 40000;

std::string OldName(int k) {
    return "track " + std::to_string(k) + ".mp3";
}

// The k-th row's new name under the starting template: track texts are "01" to "99", then
// "0100" onwards.
std::string NewName(int row) {
    std::string track = std::to_string(row);
    if (track.size() != 2) {
        track = "0" + track;
    }
    return track + "_Artist_-_Title__kv71.mp3";
}

TEST(CliInterrupt, StopsBetweenFilesAndLosesNothing) {
    std::mt19937_64 random(CliTestSeed());
    for (const bool onTerminal : {false, true}) {
        SCOPED_TRACE(onTerminal ? "standard error on a terminal" : "standard error on a pipe");
        const TempFolder folder;
        FolderState before;
        for (int k = 0; k < kFiles; ++k) {
            before[OldName(k)] = OldName(k);
        }
        MakeState(folder.Path(), before);

        CliStart start;
        start.ErrorOnTerminal = onTerminal;
        CliProcess cli({"--apply", folder.Path()}, start);
        if (onTerminal) {
            ASSERT_TRUE(cli.WaitForError("renaming [", std::chrono::seconds(60)))
                << "no progress bar on the terminal";
        } else {
            const std::string first = folder.PathOf(NewName(1));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (access(first.c_str(), F_OK) != 0) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no file was renamed";
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        cli.Signal(SIGINT);
        const CliResult result = cli.Finish();

        ASSERT_EQ(result.Status, 130) << "the run ended before the signal: " << result.Err;
        // A terminal turns each line end into "\r\n".
        const std::regex stopLine(
            "mp3vantrel-cli: stopped by Ctrl\\+C: ([0-9]+) files renamed, ([0-9]+) not "
            "attempted\r?\n$");
        std::smatch counts;
        ASSERT_TRUE(std::regex_search(result.Err, counts, stopLine)) << result.Err;
        EXPECT_EQ(result.Err.find("renaming [") != std::string::npos, onTerminal);
        const int renamed = std::stoi(counts[1]);
        EXPECT_EQ(renamed + std::stoi(counts[2]), kFiles);
        EXPECT_GT(renamed, 0);
        EXPECT_NE(result.Out.find("in all, 1 folder before the stop: " + std::to_string(renamed) +
                                  " renamed, 0 failed, " + std::to_string(kFiles - renamed) +
                                  " not attempted\n"),
                  std::string::npos);

        // Rows go in listing order ("track 0", "track 1", ... "track 10", ...): the first ones
        // bear their new names, the rest their old ones.
        FolderState expected;
        for (int k = 0; k < kFiles; ++k) {
            expected[k < renamed ? NewName(k + 1) : OldName(k)] = OldName(k);
        }
        EXPECT_TRUE(StateOf(folder.Path()) == expected)
            << "a file is missing, doubled, under another name or holds another content";
    }
}

}  // namespace
