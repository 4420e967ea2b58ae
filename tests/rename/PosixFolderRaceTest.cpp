/*
 * Races RenameEntry against a thread that creates the same new name, on three ways of renaming
 * chosen by scripted errors. In each round both sides start together, and the folder must then
 * match whichever side got the name. Rounds that don't fit are counted and checked once at the
 * end, so a broken path gives one failure instead of up to 2000.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

constexpr int Rounds = 2000;

// Creates "b.mp3" holding "other" unless it exists; true when it did.
bool CreateOther(const TempFolder& folder) {
    // O_EXCL makes the check and the creation one step, so success proves that the name was free
    // at that moment.
    const int fd =
        open(folder.PathOf("b.mp3").c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, "other", 5) == 5;
    close(fd);
    return written;
}

// The errors forced on the two calls pick the path: EINVAL rules out the no-replace rename, and
// EPERM on top of it rules out links.
struct RaceCase {
    const char* name;
    int renameAt2Error;
    int linkAtError;
};

void PrintTo(const RaceCase& row, std::ostream* out) {
    *out << row.name;
}

class PosixFolderRaceTest : public testing::TestWithParam<RaceCase> {};

// Another program creates the new name while the rename runs: whichever comes first keeps the
// name, and the other file is never replaced.
TEST_P(PosixFolderRaceTest, NeverReplacesAFileCreatedMeanwhile) {
    TempFolder folder;
    ScriptedCalls calls;
    calls.RenameAt2Error = AlwaysFailWith(GetParam().renameAt2Error);
    calls.LinkAtError = AlwaysFailWith(GetParam().linkAtError);
    const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
    ASSERT_NE(opened, nullptr);

    int roundsGoneWrong = 0;
    for (int round = 0; round < Rounds; ++round) {
        folder.AddFile("a.mp3", "song");
        std::atomic<bool> ready{false};
        std::atomic<bool> go{false};
        bool otherCreated = false;
        // Both sides wait at the start line, so either may win; each wins often.
        std::thread other([&] {
            ready = true;
            while (!go.load()) {
            }
            otherCreated = CreateOther(folder);
        });
        // Waits until the thread is running, so that the time to start it does not hand the rename
        // a head start.
        while (!ready.load()) {
        }
        go = true;
        const bool renamed = opened->RenameEntry("a.mp3", "b.mp3").Renamed();
        // otherCreated is a plain bool, safe to read only after the join.
        other.join();

        const Entries expected = otherCreated ? Entries{{"a.mp3", "song"}, {"b.mp3", "other"}}
                                              : Entries{{"b.mp3", "song"}};
        // Exactly one side may win: both true would mean two owners of one name, both false that
        // neither got it.
        if (SnapshotOf(folder.Path()) != expected || renamed == otherCreated) {
            ++roundsGoneWrong;
        }
        // Both names must be free for the next round. After a won rename "a.mp3" is already gone,
        // and that failure does not matter.
        unlink(folder.PathOf("a.mp3").c_str());
        unlink(folder.PathOf("b.mp3").c_str());
    }
    EXPECT_EQ(roundsGoneWrong, 0);
}

INSTANTIATE_TEST_SUITE_P(EachSafePath, PosixFolderRaceTest,
                         testing::Values(RaceCase{"NoReplaceRename", 0, 0},
                                         RaceCase{"LinkThenUnlink", EINVAL, 0},
                                         RaceCase{"ReserveThenRename", EINVAL, EPERM}),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
