// Faults of the drives a run writes to, on small ext4 images through a loop device: the journal
// folder's drive full while the journal is written, and the music folder's drive made read-only
// in the middle of a batch. Each ends with every file under its old or its new name, with its
// own content, and a line saying what happened.

#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/DriveImage.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

const DriveCase Ext4Kernel{"Ext4Kernel", "mkfs.ext4 -q {image}", "mount -o loop {image} {folder}",
                           true};

// Fills the drive of `folder` with one file, then gives back `left` bytes of it.
void FillLeaving(const std::string& folder, std::uintmax_t left) {
    const std::string fill = folder + "/fill";
    {
        std::ofstream out(fill, std::ios::binary);
        const std::string block(64 * 1024, '\0');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fill, error);
    std::filesystem::resize_file(fill, size > left ? size - left : 0, error);
    sync();
}

// Each file's content is its old name, so one that went to another file's name shows.
FolderState Album(int files) {
    FolderState album;
    for (int k = 1; k <= files; ++k) {
        const std::string name = "song " + std::to_string(k) + ".mp3";
        album[name] = name;
    }
    return album;
}

constexpr const char* kTemplate = "--template=%track% x.mp3";

// The name kTemplate gives the file of track `track`: "01_x.mp3", "10_x.mp3", "0100_x.mp3".
std::string NewNameOf(int track) {
    const std::string digits = std::to_string(track);
    return (digits.size() == 2 ? digits : "0" + digits) + "_x.mp3";
}

// How many files of the album are under their old name, how many under their new one, how
// many under neither or both ("lost"), and how many entries are none of these.
std::map<std::string, int> WhereEachFileIs(const FolderState& now,
                                           const std::vector<std::string>& order, int files) {
    std::map<std::string, int> count;
    std::size_t seen = 0;
    for (int k = 1; k <= files; ++k) {
        const std::string& oldName = order[static_cast<std::size_t>(k) - 1];
        const auto atOld = now.find(oldName);
        const auto atNew = now.find(NewNameOf(k));
        const bool old = atOld != now.end() && atOld->second == oldName;
        const bool renamed = atNew != now.end() && atNew->second == oldName;
        ++count[old == renamed ? "lost" : old ? "old" : "new"];
        seen += (old ? 1 : 0) + (renamed ? 1 : 0);
    }
    count["other entries"] = static_cast<int>(now.size() - seen);
    return count;
}

// The old names in the order a Load lists them, which gives the track numbers.
std::vector<std::string> LoadOrder(int files) {
    std::vector<std::string> names;
    for (int k = 1; k <= files; ++k) {
        names.push_back("song " + std::to_string(k) + ".mp3");
    }
    return names;
}

// Names in the journal folder other than its lock.
std::vector<std::string> JournalFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name != ".held") {
            names.push_back(name);
        }
    }
    return names;
}

// A journal that cannot be written whole is never kept in part: the run renames every file,
// says that it cannot be undone, and leaves nothing in the journal folder that a later run
// would read.
TEST(CliFault, AJournalDriveFullRenamesWithoutAJournalAndKeepsNoPartOfIt) {
    constexpr int kFiles = 1500;  // a journal of some 80 KB
    for (const std::uintmax_t left :
         {std::uintmax_t{0}, std::uintmax_t{8 << 10}, std::uintmax_t{48 << 10}}) {
        SCOPED_TRACE(std::to_string(left) + " bytes left on the journal's drive");
        MountedImage state(Ext4Kernel);
        if (state.MaySkip()) {
            GTEST_SKIP() << state.WhyNotMounted();
        }
        ASSERT_EQ(state.WhyNotMounted(), "");
        const StateHome home;  // puts the variable back afterwards
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        const std::string journals = state.PathOf("mp3vantrel");
        std::filesystem::create_directory(journals);
        FillLeaving(state.Path(), left);
        const TempFolder music;
        MakeState(music.Path(), Album(kFiles));

        const CliResult run = RunCli({kTemplate, "--apply", "--quiet", music.Path()});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "mp3vantrel-cli: no journal could be written in " + journals +
                               ", so this rename cannot be undone\n");
        const std::map<std::string, int> where =
            WhereEachFileIs(StateOf(music.Path()), LoadOrder(kFiles), kFiles);
        EXPECT_EQ(where, (std::map<std::string, int>{{"new", kFiles}, {"other entries", 0}}));
        EXPECT_EQ(JournalFiles(journals), std::vector<std::string>{});
        const CliResult undo = RunCli({"--undo", "--apply", music.Path()});
        EXPECT_EQ(undo.Err, "mp3vantrel-cli: no rename to undo in " + music.Path() + "\n");
    }
}

// The music folder's drive made read-only while the batch runs: the files still to go are
// refused with that reason, none is lost, and once the drive takes changes again the journal
// takes back what was done.
TEST(CliFault, ADriveMadeReadOnlyMidBatchRefusesTheRestAndLosesNothing) {
    constexpr int kFiles = 2000;
    MountedImage music(Ext4Kernel);
    if (music.MaySkip()) {
        GTEST_SKIP() << music.WhyNotMounted();
    }
    ASSERT_EQ(music.WhyNotMounted(), "");
    std::filesystem::remove(music.PathOf("lost+found"));
    MakeState(music.Path(), Album(kFiles));
    const StateHome home;

    CliProcess cli({kTemplate, "--apply", music.Path()});
    const Clock::time_point start = Clock::now();
    // Half way: once the hundredth file has its new name.
    while (!std::filesystem::exists(music.PathOf(NewNameOf(100))) &&
           Clock::now() - start < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // A rename under way makes the kernel refuse the remount (EBUSY): it is asked again at
    // once, so that it falls between two renames.
    bool readOnly = false;
    for (int attempt = 0; attempt < 1'000'000 && !readOnly; ++attempt) {
        readOnly =
            mount(nullptr, music.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ASSERT_TRUE(readOnly);
    const CliResult run = cli.Finish();
    ASSERT_TRUE(RunQuietly("mount -o remount,rw " + music.Path()));

    const std::map<std::string, int> where =
        WhereEachFileIs(StateOf(music.Path()), LoadOrder(kFiles), kFiles);
    SCOPED_TRACE(run.Err);
    EXPECT_EQ(where.count("lost"), 0u);
    EXPECT_EQ(where.at("other entries"), 0);
    const int refused = where.count("old") != 0 ? where.at("old") : 0;
    std::printf("made read-only after %d of %d files\n", kFiles - refused, kFiles);
    if (refused != 0) {
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Out.find("(failed: the drive is read-only)"), std::string::npos);
        EXPECT_NE(run.Out.find(std::to_string(refused) + " failed"), std::string::npos) << run.Out;
    }
    const CliResult undo = RunCli({"--undo", "--apply", "--quiet", music.Path()});
    EXPECT_EQ(undo.Status, 0) << undo.Err;
    EXPECT_EQ(StateOf(music.Path()), Album(kFiles));
}

}  // namespace
