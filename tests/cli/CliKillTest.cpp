// A long --apply over two folders killed (SIGKILL) at a random moment after its journal was
// written: both folders are then left alone by a plain run, and --finish or --roll-back gives
// every file of each exactly its new or its old name, with its own content and no other name
// left in the folder.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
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

using Clock = std::chrono::steady_clock;

// Enough pairs that the run is still renaming some hundreds of milliseconds after its journal
// was written, under the sanitizers too.
constexpr int kPairs = 3000;
constexpr int kTrialsEachWay = 3;

// Each "p q" swaps with its "q p", a cycle that goes through a temporary name, and x.mp3
// moves into a chain: x.mp3 -> "Title Artist.mp3" -> "Artist Title.mp3".
const std::vector<std::string> kNaming = {"--from-names", "%artist% %title%.mp3", "--template",
                                          "%title% %artist%.mp3", "--no-spaces-to-underscores"};

struct Album {
    FolderState Before;
    FolderState Renamed;
};

// Every file's content names its folder and its first name, so none can pass for another.
Album MakeAlbum(const std::string& tag) {
    Album album;
    for (int k = 0; k < kPairs; ++k) {
        const std::string p = "p" + std::to_string(k);
        const std::string q = "q" + std::to_string(k);
        album.Before[p + " " + q + ".mp3"] = tag + p + q;
        album.Before[q + " " + p + ".mp3"] = tag + q + p;
        album.Renamed[q + " " + p + ".mp3"] = tag + p + q;
        album.Renamed[p + " " + q + ".mp3"] = tag + q + p;
    }
    album.Before["x.mp3"] = tag + "x";
    album.Before["Title Artist.mp3"] = tag + "title artist";
    album.Renamed["Title Artist.mp3"] = tag + "x";
    album.Renamed["Artist Title.mp3"] = tag + "title artist";
    return album;
}

bool HasPendingJournal(const std::string& journalFolder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(journalFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".pending.journal") != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Arguments(std::vector<std::string> options,
                                   const std::vector<std::string>& folders) {
    options.insert(options.end(), folders.begin(), folders.end());
    return options;
}

// Starts the run and waits until its journal is on disk; how long that took.
Clock::duration StartAndWaitForJournal(std::optional<CliProcess>& cli,
                                       const std::vector<std::string>& folders,
                                       const std::string& journalFolder) {
    std::vector<std::string> options = kNaming;
    options.insert(options.begin(), "--apply");
    const Clock::time_point start = Clock::now();
    cli.emplace(Arguments(options, folders));
    while (!HasPendingJournal(journalFolder)) {
        if (Clock::now() - start > std::chrono::seconds(60)) {
            return Clock::duration::max();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return Clock::now() - start;
}

TEST(CliKill, AKilledRunOverTwoFoldersIsFinishedOrRolledBackWhole) {
    std::mt19937_64 random(CliTestSeed());
    const Album albumA = MakeAlbum("A:");
    const Album albumB = MakeAlbum("B:");

    // How long the run goes on once its journal is written, so the kills fall among its moves.
    Clock::duration movesTake{};
    {
        const StateHome home;
        const TempFolder a;
        const TempFolder b;
        MakeState(a.Path(), albumA.Before);
        MakeState(b.Path(), albumB.Before);
        std::optional<CliProcess> cli;
        const Clock::duration untilJournal =
            StartAndWaitForJournal(cli, {a.Path(), b.Path()}, home.Path() + "/mp3vantrel");
        const Clock::time_point journalAt = Clock::now();
        const CliResult whole = cli->Finish();
        movesTake = Clock::now() - journalAt;
        ASSERT_NE(untilJournal, Clock::duration::max()) << "no journal was written";
        ASSERT_EQ(whole.Status, 0) << whole.Err;
        ASSERT_TRUE(StateOf(a.Path()) == albumA.Renamed && StateOf(b.Path()) == albumB.Renamed);
    }
    const auto window =
        std::chrono::duration_cast<std::chrono::microseconds>(movesTake).count() * 9 / 10;
    ASSERT_GT(window, 0);

    for (int trial = 0; trial < 2 * kTrialsEachWay; ++trial) {
        const bool finish = trial % 2 == 0;
        const auto wait = std::chrono::microseconds(random() % static_cast<std::uint64_t>(window));
        SCOPED_TRACE(std::string(finish ? "--finish" : "--roll-back") + ", killed " +
                     std::to_string(wait.count()) + " us after the journal was written");
        const StateHome home;
        const TempFolder a;
        const TempFolder b;
        MakeState(a.Path(), albumA.Before);
        MakeState(b.Path(), albumB.Before);
        const std::vector<std::string> folders = {a.Path(), b.Path()};

        std::optional<CliProcess> cli;
        ASSERT_NE(StartAndWaitForJournal(cli, folders, home.Path() + "/mp3vantrel"),
                  Clock::duration::max());
        std::this_thread::sleep_for(wait);
        cli->Signal(SIGKILL);
        const CliResult killed = cli->Finish();
        ASSERT_EQ(killed.Status, 128 + SIGKILL) << "the run ended before the signal";

        const FolderState cutOffA = StateOf(a.Path());
        const FolderState cutOffB = StateOf(b.Path());
        std::vector<std::string> plain = kNaming;
        plain.insert(plain.begin(), "--apply");
        const CliResult refused = RunCli(Arguments(plain, folders));
        EXPECT_EQ(refused.Status, 1);
        for (const std::string& folder : folders) {
            EXPECT_NE(refused.Err.find("in " + folder + " was cut off"), std::string::npos)
                << refused.Err;
        }
        EXPECT_TRUE(StateOf(a.Path()) == cutOffA && StateOf(b.Path()) == cutOffB);

        const CliResult resumed =
            RunCli(Arguments({finish ? "--finish" : "--roll-back", "--apply"}, folders));
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(StateOf(a.Path()) == (finish ? albumA.Renamed : albumA.Before))
            << "in the first folder a file is missing, doubled, under another name or holds "
               "another content";
        EXPECT_TRUE(StateOf(b.Path()) == (finish ? albumB.Renamed : albumB.Before))
            << "in the second folder a file is missing, doubled, under another name or holds "
               "another content";
    }
}

}  // namespace
