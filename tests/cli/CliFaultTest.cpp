// Faults of the drives a run writes to: on small ext4 images through a loop device, the journal
// folder's drive full while the journal is written and the music folder's drive made read-only
// in the middle of a batch; on a FUSE drive of the tests' own over a real folder, the drive
// full half way, an I/O error for one file, and the drive gone (its connection cut) half way.
// Each ends with every file under its old or its new name, with its own content, and a line
// saying what happened.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

#ifdef VANTREL_FAULT_FS

// The tests' own FUSE drive over `folder`, mounted on the empty folder `mountPoint`, failing
// renames as told; unmounted however the test ends.
class FaultDrive {
public:
    FaultDrive(const std::string& folder, std::string mountPoint, long failingRename, int error,
               bool once)
        : m_mountPoint(std::move(mountPoint)) {
        if (geteuid() != 0 || access("/dev/fuse", R_OK | W_OK) != 0) {
            m_whyNot = "mounting a FUSE drive needs root and /dev/fuse";
            return;
        }
        m_mounted = RunQuietly(std::string(VANTREL_FAULT_FS) + " '" + folder + "' '" + Path() +
                               "' " + std::to_string(failingRename) + " " + std::to_string(error) +
                               (once ? " once" : ""));
        if (!m_mounted) {
            m_whyNot = "the fault drive did not mount";
        }
    }
    ~FaultDrive() {
        if (m_mounted) {
            RunQuietly("fusermount3 -u '" + Path() + "' || umount -l '" + Path() + "'");
        }
    }
    FaultDrive(const FaultDrive&) = delete;
    FaultDrive& operator=(const FaultDrive&) = delete;

    const std::string& WhyNotMounted() const { return m_whyNot; }
    const std::string& Path() const { return m_mountPoint; }

    // Cuts the kernel's connection to the driver, as when a drive is pulled out: every call on
    // it fails with ENOTCONN from then on.
    bool Abort() const {
        struct stat drive {};
        if (stat(Path().c_str(), &drive) != 0) {
            return false;
        }
        const std::string connections = "/sys/fs/fuse/connections";
        const std::string abort =
            connections + "/" + std::to_string(minor(drive.st_dev)) + "/abort";
        if (access(abort.c_str(), W_OK) != 0) {
            RunQuietly("mount -t fusectl fusectl " + connections);
        }
        std::ofstream out(abort);
        out << "1";
        out.close();
        return static_cast<bool>(out);
    }

private:
    std::string m_mountPoint;
    std::string m_whyNot;
    bool m_mounted = false;
};

enum class Fault { FullFromThenOn, ErrorOnce, DriveGone };

// The hundredth file is renamed when the fault begins: renames 1 to 100 go through.
TEST(CliFault, AFuseDriveThatFailsHalfWayLosesNothingAndSaysWhatHappened) {
    constexpr int kFiles = 300;
    const struct {
        const char* name;
        Fault fault;
        int error;
        int renamedFirst;  // files given their new name by the run
        const char* reason;
    } cases[] = {
        {"the drive full from then on", Fault::FullFromThenOn, ENOSPC, 100,
         "(failed: no room left on the drive)"},
        {"an I/O error for one file", Fault::ErrorOnce, EIO, kFiles - 1,
         "(failed: the drive could not read or write song 101.mp3; check the drive before "
         "trying again)"},
        {"the drive gone", Fault::DriveGone, 0, 100,
         "(failed: the drive is no longer there; once it is back, finish or roll back this "
         "rename (--finish or --roll-back))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder folder;
        const TempFolder mountPoint;  // where the drive is, and is again once back
        MakeState(folder.Path(), Album(kFiles));
        {
            // The connection is cut by the test once the hundredth file has its new name.
            std::optional<FaultDrive> drive;
            drive.emplace(folder.Path(), mountPoint.Path(),
                          c.fault == Fault::DriveGone ? 1'000'000 : 101, c.error,
                          c.fault == Fault::ErrorOnce);
            if (!drive->WhyNotMounted().empty()) {
                GTEST_SKIP() << drive->WhyNotMounted();
            }
            CliProcess cli({kTemplate, "--apply", drive->Path()});
            if (c.fault == Fault::DriveGone) {
                const Clock::time_point start = Clock::now();
                while (!std::filesystem::exists(folder.PathOf(NewNameOf(100))) &&
                       Clock::now() - start < std::chrono::seconds(60)) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
                ASSERT_TRUE(drive->Abort());
            }
            const CliResult run = cli.Finish();
            SCOPED_TRACE(run.Err);
            EXPECT_EQ(run.Status, 1);
            EXPECT_NE(run.Out.find(c.reason), std::string::npos) << run.Out;
            const std::map<std::string, int> where =
                WhereEachFileIs(StateOf(folder.Path()), LoadOrder(kFiles), kFiles);
            EXPECT_EQ(where.count("lost"), 0u);
            EXPECT_EQ(where.at("other entries"), 0);
            if (c.fault != Fault::DriveGone) {
                EXPECT_EQ(where.at("new"), c.renamedFirst);
            } else {
                // The kill of the connection falls among the moves somewhat after the 100th.
                EXPECT_GE(where.at("new"), c.renamedFirst);
                EXPECT_LT(where.at("new"), kFiles);
            }
        }
        // The drive back, as it was: a batch whose drive went away is offered to be rolled
        // back, any other is undone.
        const FaultDrive back(folder.Path(), mountPoint.Path(), 1'000'000, 0, false);
        ASSERT_EQ(back.WhyNotMounted(), "");
        if (c.fault == Fault::DriveGone) {
            const CliResult plain = RunCli({kTemplate, back.Path()});
            EXPECT_EQ(plain.Status, 1);
            EXPECT_NE(plain.Err.find("was cut off"), std::string::npos) << plain.Err;
            const CliResult rolledBack = RunCli({"--roll-back", "--apply", "--quiet", back.Path()});
            EXPECT_EQ(rolledBack.Status, 0) << rolledBack.Err;
        } else {
            const CliResult undo = RunCli({"--undo", "--apply", "--quiet", back.Path()});
            EXPECT_EQ(undo.Status, 0) << undo.Err;
        }
        EXPECT_EQ(StateOf(folder.Path()), Album(kFiles));
    }
}

#endif

}  // namespace
