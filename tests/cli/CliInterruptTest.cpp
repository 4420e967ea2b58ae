// Ctrl+C (SIGINT), SIGTERM or SIGHUP in the middle of a long --apply: the program stops after
// the file it is at, says how many were done and exits as a shell reports a program that the
// signal ended (130, 143, 129); every file is under its old or its new name with its own
// content, no other name is left in the folder, and the journal knows the stop: --undo gives
// back every old name. On a terminal the progress bar shows first; on a pipe it never does. The
// undo of a run over many folders stops between folders the same way. A run over a library
// whose folders are renamed several at once stops each folder after a file of its own, its
// files renamed up to there in their order.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/cli/CliTestSeed.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// Enough files that the batch runs for a second or more even in a fast build, so the bar shows;
// without the bar, enough that the batch is still running well after its first rename.
constexpr int kFilesForTheBar = 40000;
constexpr int kFiles = 10000;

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
    const struct {
        const char* name;
        int signal;
        int status;
        const char* words;
        bool onTerminal;
        int files;
    } cases[] = {
        {"Ctrl+C, standard error on a pipe", SIGINT, 130, "Ctrl\\+C", false, kFiles},
        {"Ctrl+C, standard error on a terminal", SIGINT, 130, "Ctrl\\+C", true, kFilesForTheBar},
        {"SIGTERM", SIGTERM, 143, "SIGTERM", false, kFiles},
        {"SIGHUP", SIGHUP, 129, "SIGHUP", false, kFiles},
    };
    std::mt19937_64 random(CliTestSeed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder folder;
        FolderState before;
        for (int k = 0; k < c.files; ++k) {
            before[OldName(k)] = OldName(k);
        }
        MakeState(folder.Path(), before);

        CliStart start;
        start.ErrorOnTerminal = c.onTerminal;
        CliProcess cli({"--apply", "--defaults", folder.Path()}, start);
        if (c.onTerminal) {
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
        cli.Signal(c.signal);
        const CliResult result = cli.Finish();

        ASSERT_EQ(result.Status, c.status) << "the run ended before the signal: " << result.Err;
        // A terminal turns each line end into "\r\n".
        const std::regex stopLine(std::string("mp3vantrel-cli: stopped by ") + c.words +
                                  ": ([0-9]+) files renamed, ([0-9]+) not attempted\r?\n$");
        std::smatch counts;
        ASSERT_TRUE(std::regex_search(result.Err, counts, stopLine)) << result.Err;
        EXPECT_EQ(result.Err.find("renaming [") != std::string::npos, c.onTerminal);
        const int renamed = std::stoi(counts[1]);
        EXPECT_EQ(renamed + std::stoi(counts[2]), c.files);
        EXPECT_GT(renamed, 0);
        EXPECT_NE(result.Out.find("in all, 1 folder before the stop: " + std::to_string(renamed) +
                                  " renamed, 0 failed, " + std::to_string(c.files - renamed) +
                                  " not attempted\n"),
                  std::string::npos);

        // Rows go in listing order ("track 0", "track 1", ... "track 10", ...): the first ones
        // bear their new names, the rest their old ones.
        FolderState expected;
        for (int k = 0; k < c.files; ++k) {
            expected[k < renamed ? NewName(k + 1) : OldName(k)] = OldName(k);
        }
        EXPECT_TRUE(StateOf(folder.Path()) == expected)
            << "a file is missing, doubled, under another name or holds another content";

        const CliResult undo = RunCli({"--undo", "--apply", "-q", folder.Path()});
        EXPECT_EQ(undo.Status, 0) << undo.Err;
        EXPECT_TRUE(StateOf(folder.Path()) == before) << "the undo did not give every name back";
    }
}

// Ctrl+C during the undo of a run over many folders: the folder being undone is finished, the
// rest keep their new names and their part of the run, and the next --undo takes them back.
TEST(CliInterrupt, StopsTheUndoOfARunBetweenFolders) {
    constexpr int kFolders = 100;
    constexpr int kFilesEach = 100;
    const StateHome home;
    const TempFolder library;
    std::vector<std::string> folders;
    std::vector<FolderState> before;
    for (int f = 0; f < kFolders; ++f) {
        const std::string name = "album" + std::to_string(1000 + f);
        library.AddFolder(name);
        folders.push_back(library.PathOf(name));
        before.emplace_back();
        for (int k = 0; k < kFilesEach; ++k) {
            before.back()[OldName(k)] = name + "/" + OldName(k);
        }
        MakeState(folders.back(), before.back());
    }
    const CliResult renamed = RunCli({"--apply", "--defaults", "-q", "-r", library.Path()});
    ASSERT_EQ(renamed.Status, 0) << renamed.Err;
    std::vector<FolderState> after;
    for (const std::string& folder : folders) {
        after.push_back(StateOf(folder));
        ASSERT_NE(after.back(), before[after.size() - 1]);
    }

    CliProcess cli({"--undo", "--apply", "-q", library.Path()});
    // Once the first folder has a name back, the undo is among its folders.
    const std::string first = folders.front() + "/" + OldName(0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (access(first.c_str(), F_OK) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no name was given back";
    }
    cli.Signal(SIGINT);
    const CliResult result = cli.Finish();
    ASSERT_EQ(result.Status, 130) << "the undo ended before the signal: " << result.Err;
    const std::regex stopLine(
        "mp3vantrel-cli: stopped by Ctrl\\+C: ([0-9]+) folders? not "
        "started\n$");
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(result.Err, counts, stopLine)) << result.Err;
    int stillRenamed = 0;
    for (int f = 0; f < kFolders; ++f) {
        const FolderState now = StateOf(folders[f]);
        EXPECT_TRUE(now == before[f] || now == after[f])
            << folders[f] << " was left part undone, or a file is missing, doubled or replaced";
        stillRenamed += now == after[f] ? 1 : 0;
    }
    EXPECT_EQ(stillRenamed, std::stoi(counts[1]));
    EXPECT_GT(stillRenamed, 0);

    const CliResult again = RunCli({"--undo", "--apply", "-q", library.Path()});
    EXPECT_EQ(again.Status, 0) << again.Err;
    for (int f = 0; f < kFolders; ++f) {
        EXPECT_TRUE(StateOf(folders[f]) == before[f])
            << folders[f] << " did not get its names back";
    }
}

TEST(CliInterrupt, StopsEveryFolderOfAParallelRunBetweenFiles) {
    constexpr int kAlbums = 8;
    constexpr int kAlbumFiles = 1500;
    const struct {
        const char* name;
        int signal;
        int status;
        const char* words;
    } cases[] = {
        {"Ctrl+C", SIGINT, 130, "Ctrl\\+C"},
        {"SIGTERM", SIGTERM, 143, "SIGTERM"},
    };
    std::mt19937_64 random(CliTestSeed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder root;
        FolderState album;
        for (int k = 0; k < kAlbumFiles; ++k) {
            album[OldName(k)] = OldName(k);
        }
        std::vector<std::string> albums;
        for (int a = 0; a < kAlbums; ++a) {
            albums.push_back(root.PathOf("album " + std::to_string(a)));
            MakeState(root.Path(), {{"album " + std::to_string(a), "<folder>"}});
            MakeState(albums.back(), album);
        }

        CliProcess cli({"--apply", "--defaults", "-r", "--jobs", "4", root.Path()});
        const std::string first = albums.front() + "/" + NewName(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (access(first.c_str(), F_OK) != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no file was renamed";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        cli.Signal(c.signal);
        const CliResult result = cli.Finish();

        ASSERT_EQ(result.Status, c.status) << "the run ended before the signal: " << result.Err;
        const std::regex stopLine(std::string("mp3vantrel-cli: stopped by ") + c.words +
                                  ": ([0-9]+) files renamed, ([0-9]+) not attempted"
                                  "(, ([0-9]+) folders? not started)?\n$");
        std::smatch counts;
        ASSERT_TRUE(std::regex_search(result.Err, counts, stopLine)) << result.Err;
        const int notStarted = counts[4].matched ? std::stoi(counts[4]) : 0;
        // The root, which holds no file, is the run's first folder.
        EXPECT_EQ(std::stoi(counts[1]) + std::stoi(counts[2]),
                  (kAlbums - notStarted) * kAlbumFiles);

        // In every folder the first files bear their new names, the rest their old ones.
        int renamed = 0;
        for (const std::string& folder : albums) {
            const FolderState now = StateOf(folder);
            int inFolder = 0;
            while (inFolder < kAlbumFiles && now.count(NewName(inFolder + 1)) != 0) {
                ++inFolder;
            }
            FolderState expected;
            for (int k = 0; k < kAlbumFiles; ++k) {
                expected[k < inFolder ? NewName(k + 1) : OldName(k)] = OldName(k);
            }
            EXPECT_TRUE(now == expected) << folder
                                         << ": a file is missing, doubled, out of its order, "
                                            "under another name or holds another content";
            renamed += inFolder;
        }
        EXPECT_EQ(renamed, std::stoi(counts[1]));

        const CliResult undo = RunCli({"--undo", "--apply", "-q", root.Path()});
        EXPECT_EQ(undo.Status, 0) << undo.Err;
        for (const std::string& folder : albums) {
            EXPECT_TRUE(StateOf(folder) == album) << folder << ": the undo left a name";
        }
    }
}

}  // namespace
