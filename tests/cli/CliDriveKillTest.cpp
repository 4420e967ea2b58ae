// A run that changes the letter case of every name on a drive that ignores letter case (FAT
// through fusefat, exFAT through exfat-fuse), killed (SIGKILL) at a random moment of its moves,
// then brought to an end by --roll-back or --finish: every file ends under its old name or its
// new one, all of the folder alike, with its own content, and nothing else is left in the
// folder, no file under a temporary name and no reservation, however the kill fell. FUSE drivers
// rename through reservations, so a kill can fall between any two of their calls.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/cli/CliTestSeed.h"
#include "tests/support/DriveImage.h"
#include "tests/support/StateHome.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 150;
constexpr int kTrials = 50;

// "F000001.MP3" -> "f000001.mp3": one name to the drive, two to the program.
const std::vector<std::string> kNaming = {"--from-names", "%title%.mp3", "--template",
                                          "%title%.mp3", "--lowercase"};

struct Album {
    FolderState Before;
    FolderState Renamed;
};

Album MakeAlbum() {
    Album album;
    for (int k = 1; k <= kFiles; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "F%06d", k);
        std::string lower = name;
        lower[0] = 'f';
        const std::string content = "song " + std::to_string(k);
        album.Before[std::string(name) + ".MP3"] = content;
        album.Renamed[lower + ".mp3"] = content;
    }
    return album;
}

// The journals the state folder holds whose names end in `ending`.
int JournalsEndingIn(const std::string& journalFolder, const std::string& ending) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(journalFolder, error)) {
        const std::string name = entry.path().filename().string();
        count += name.ends_with(ending) ? 1 : 0;
    }
    return count;
}

bool WaitForJournal(const std::string& journalFolder, const std::string& ending) {
    const Clock::time_point start = Clock::now();
    while (JournalsEndingIn(journalFolder, ending) == 0) {
        if (Clock::now() - start > std::chrono::seconds(60)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<std::string> ApplyArguments(const std::string& folder) {
    std::vector<std::string> arguments = kNaming;
    arguments.insert(arguments.begin(), {"--apply", "--quiet"});
    arguments.push_back(folder);
    return arguments;
}

// How long the moves of one whole run take on this drive, from its journal's writing to its
// marking complete; zero, with a failure, when it does not rename the folder whole.
Clock::duration MovesTake(const MountedImage& drive, const Album& album) {
    const StateHome home;
    MakeState(drive.Path(), album.Before);
    const std::string journals = home.Path() + "/mp3vantrel";
    CliProcess cli(ApplyArguments(drive.Path()));
    if (!WaitForJournal(journals, ".pending.journal")) {
        ADD_FAILURE() << "no journal was written";
        return {};
    }
    const Clock::time_point journalAt = Clock::now();
    const bool completed = WaitForJournal(journals, ".complete.journal");
    const Clock::duration took = Clock::now() - journalAt;
    const CliResult whole = cli.Finish();
    if (!completed || whole.Status != 0 || StateOf(drive.Path()) != album.Renamed) {
        ADD_FAILURE() << "the run did not rename the folder whole: " << whole.Err;
        return {};
    }
    return took;
}

class CliDriveKill : public testing::TestWithParam<DriveCase> {};

// The kills fall in the first part of the moves, as a user's Ctrl+C or a pulled plug does: a
// FUSE drive renames slowly, and the states a kill leaves (between which two calls of which
// step) are the same all along the batch. Most trials roll back, which moves only what the
// run moved; every tenth finishes, which moves the rest.
constexpr std::chrono::microseconds kLongestWait{900'000};

TEST_P(CliDriveKill, EveryFileEndsUnderItsOldOrItsNewNameAndNothingIsLeftHidden) {
    MountedImage drive(GetParam());
    if (drive.MaySkip()) {
        GTEST_SKIP() << drive.WhyNotMounted();
    }
    ASSERT_EQ(drive.WhyNotMounted(), "");
    const Album album = MakeAlbum();
    const auto window =
        std::min(kLongestWait,
                 std::chrono::duration_cast<std::chrono::microseconds>(MovesTake(drive, album)));
    ASSERT_GT(window.count(), 0);
    std::mt19937_64 random(CliTestSeed());

    for (int trial = 0; trial < kTrials; ++trial) {
        const bool rollBack = trial % 10 != 9;
        const auto wait =
            std::chrono::microseconds(random() % static_cast<std::uint64_t>(window.count() + 1));
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " +
                     (rollBack ? "--roll-back" : "--finish") + " after a kill " +
                     std::to_string(wait.count()) + " us into the moves");
        const StateHome home;
        const std::string journals = home.Path() + "/mp3vantrel";
        // A trial that ended with every old name leaves the next one its album. Otherwise
        // the drive is mounted again after it is emptied: the kernel keeps a FUSE drive's
        // entries for a while, and one it kept under an old spelling would have a file
        // written under that spelling reach the removed file's entry.
        if (StateOf(drive.Path()) != album.Before) {
            drive.Empty();
            ASSERT_TRUE(drive.Remount(GetParam()));
            ASSERT_TRUE(StateOf(drive.Path()).empty());
            MakeState(drive.Path(), album.Before);
        }

        CliProcess cli(ApplyArguments(drive.Path()));
        ASSERT_TRUE(WaitForJournal(journals, ".pending.journal"));
        std::this_thread::sleep_for(wait);
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Finish();
        // A kill after the journal was marked complete, while the process was ending, cut
        // nothing off.
        const bool ended =
            killed.Status == 0 || JournalsEndingIn(journals, ".complete.journal") != 0;

        const CliResult recovered =
            RunCli({rollBack ? "--roll-back" : "--finish", "--apply", drive.Path()});
        SCOPED_TRACE("the killed run ended with " + std::to_string(killed.Status) +
                     "; then: " + recovered.Out + recovered.Err);
        const FolderState now = StateOf(drive.Path());
        if (ended) {
            EXPECT_EQ(now, album.Renamed);
        } else {
            EXPECT_EQ(recovered.Status, 0);
            EXPECT_EQ(now, rollBack ? album.Before : album.Renamed);
        }
        // Nothing is left for Load to offer: the journal is marked, none pending or undoing.
        EXPECT_EQ(JournalsEndingIn(journals, ".pending.journal"), 0);
        EXPECT_EQ(JournalsEndingIn(journals, ".undoing.journal"), 0);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CaseInsensitiveFuseDrives, CliDriveKill,
                         testing::Values(VfatFuse, ExfatFuse),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
