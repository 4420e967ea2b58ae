#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/DriveImage.h"
#include "tests/support/TestSeed.h"

namespace {

constexpr int Rounds = 2000;
// The rival waits up to this long before it acts, so that it meets every step of the rename.
constexpr int LongestDelayMicroseconds = 600;

void WaitMicroseconds(int microseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

// What the other program does to "b.mp3" once per round, as early as it can.
enum class Rival {
    // Creates it exclusively, holding "other".
    Creator,
    // Opens it only if it exists, truncating it, and writes "written".
    TruncatingWriter,
};

// The start line and the answers of one round, shared between this process and the rival's.
struct SharedRound {
    std::atomic<int> started{0};
    std::atomic<int> ready{0};
    std::atomic<int> finished{0};
    std::atomic<bool> acted{false};
    std::atomic<bool> stop{false};
};

bool ActOnce(const std::string& path, Rival rival) {
    const int flags = rival == Rival::Creator ? O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC
                                              : O_WRONLY | O_TRUNC | O_CLOEXEC;
    const int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) {
        return false;
    }
    const std::string text = rival == Rival::Creator ? "other" : "written";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// The rival's life: one action per round, each started when this process starts the round.
[[noreturn]] void RunRival(SharedRound& shared, const std::string& path, Rival rival,
                           std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> delay(0, LongestDelayMicroseconds);
    for (int round = 1;; ++round) {
        const int wait = delay(random);
        shared.ready = round;
        while (shared.started.load() < round) {
            if (shared.stop.load()) {
                _exit(0);
            }
        }
        WaitMicroseconds(wait);
        shared.acted = ActOnce(path, rival);
        shared.finished = round;
    }
}

struct RaceDrive {
    DriveCase drive;
    Rival rival;
    const char* name;
};

void PrintTo(const RaceDrive& row, std::ostream* out) {
    *out << row.name;
}

class ReservationRaceTest : public testing::TestWithParam<RaceDrive> {};

// Another process creates the new name, or writes into it, while the rename runs on a drive
// whose only rename replaces. A creator's file is never replaced; a writer's is only when it
// opens the reservation between the check of the marker and the rename, which is counted.
TEST_P(ReservationRaceTest, NeverReplacesAFileCreatedMeanwhile) {
    MountedImage image(GetParam().drive);
    if (image.MaySkip()) {
        GTEST_SKIP() << GetParam().drive.name << " not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    const Rival rival = GetParam().rival;
    void* memory = mmap(nullptr, sizeof(SharedRound), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) SharedRound;
    const std::uint64_t seed = TestSeed("VANTREL_RACE_SEED");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RunRival(*shared, image.PathOf("b.mp3"), rival, seed);
    }
    const std::unique_ptr<Folder> opened = OpenPosixFolder(image.Path());
    ASSERT_NE(opened, nullptr);

    int roundsGoneWrong = 0;
    int rivalWins = 0;
    int writesLostInTheWindow = 0;
    for (int round = 1; round <= Rounds && roundsGoneWrong < 5; ++round) {
        image.AddFile("a.mp3", "song");
        while (shared->ready.load() < round) {
        }
        shared->started = round;
        const bool renamed = opened->RenameEntry("a.mp3", "b.mp3").Renamed();
        while (shared->finished.load() < round) {
        }
        const bool acted = shared->acted;
        const Entries after = SnapshotWithoutFuseHidden(image.Path());
        const Entries songMoved = {{"b.mp3", "song"}};
        bool fine = false;
        if (rival == Rival::Creator) {
            fine = acted ? !renamed && after == Entries{{"a.mp3", "song"}, {"b.mp3", "other"}}
                         : renamed && after == songMoved;
        } else if (!acted) {
            fine = renamed && after == songMoved;
        } else if (!renamed) {
            // The writer got into the reservation before the check, which refused the row and
            // left the writer's file. Some drives ignore O_TRUNC and keep the marker's tail.
            fine = after.size() == 2 && after.count("a.mp3") == 1 && after.at("a.mp3") == "song" &&
                   after.count("b.mp3") == 1 && after.at("b.mp3").rfind("written", 0) == 0;
        } else if (after == songMoved) {
            fine = true;
            ++writesLostInTheWindow;
        } else {
            // The writer came after the rename and truncated the moved song: its own doing.
            fine = after == Entries{{"b.mp3", "written"}};
        }
        rivalWins += acted && !renamed ? 1 : 0;
        if (!fine) {
            ++roundsGoneWrong;
            ADD_FAILURE() << "round " << round << ": renamed " << renamed << ", rival acted "
                          << acted << ", " << testing::PrintToString(after);
        }
        image.Empty();
    }
    shared->stop = true;
    int status = 0;
    waitpid(child, &status, 0);
    munmap(memory, sizeof(SharedRound));

    std::cout << GetParam().name << ": " << Rounds << " rounds, rival kept the name in "
              << rivalWins << ", writes lost between check and rename: " << writesLostInTheWindow
              << "\n";
    RecordProperty("writesLostInTheWindow", writesLostInTheWindow);
    EXPECT_EQ(roundsGoneWrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachDrive, ReservationRaceTest,
    // No writer on fusefat: a file it replaces while another program holds it open corrupts
    // the image and leaves the driver spinning, whoever made the rename.
    testing::Values(RaceDrive{VfatFuse, Rival::Creator, "VfatFuseCreator"},
                    RaceDrive{ExfatFuse, Rival::Creator, "ExfatFuseCreator"},
                    RaceDrive{ExfatFuse, Rival::TruncatingWriter, "ExfatFuseWriter"}),
    [](const testing::TestParamInfo<RaceDrive>& info) { return std::string(info.param.name); });

}  // namespace
