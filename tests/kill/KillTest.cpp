// A batch of plain rows, a chain and two cycles is renamed in a child process that is killed
// with SIGKILL at a random moment. Whenever it dies, every file must still be there exactly
// once, under its old name, its new name or one of the program's temporary names (a file that
// the hard-link path left under two names at once counts once), with its content intact; at
// most one reservation of a new name may be left beside them.
// VANTREL_KILL_SEED sets the seed that each run prints.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/RenameModel.h"
#include "core/RowCounts.h"
#include "fileops/Leftovers.h"
#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixFolder.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSeed.h"

namespace {

// Old name and new stem of each row: two plain rows, a chain of three, a swap and a
// three-cycle.
const std::vector<std::pair<std::string, std::string>> kBatch = {
    {"c1.mp3", "c2"}, {"c2.mp3", "c3"}, {"c3.mp3", "c4"}, {"p1.mp3", "q1"}, {"p2.mp3", "q2"},
    {"r1.mp3", "r2"}, {"r2.mp3", "r3"}, {"r3.mp3", "r1"}, {"s1.mp3", "s2"}, {"s2.mp3", "s1"},
};

std::string ContentOf(const std::string& oldName) {
    return "the song once called " + oldName;
}

// A folder in memory where the machine allows one, refilled with the batch for each trial.
class TrialFolder : public TempFolder {
public:
    TrialFolder() : TempFolder(Place::MemoryWherePossible) {}

    void Refill() const {
        for (const auto& entry : std::filesystem::directory_iterator(Path())) {
            std::filesystem::remove(entry.path());
        }
        for (const auto& [oldName, stem] : kBatch) {
            AddFile(oldName, ContentOf(oldName));
        }
    }
};

// The child's whole life: load, name every row, rename, leave; it writes a byte to `ready` as
// the first move starts and another as the Rename ends.
[[noreturn]] void RenameInChild(FakeFileSystem& fileSystem, const std::string& folder, int ready) {
    RenameModel model(fileSystem);
    model.FolderPath = folder;
    model.LoadFiles();
    model.Options.Template = "%artist%.mp3";
    for (int row = 1; row <= model.FileCount(); ++row) {
        for (const auto& [oldName, stem] : kBatch) {
            if (model.Table().Cell(FileTable::OldFile, row) == oldName) {
                model.Table().SetCell(FileTable::Artist, row, stem);
            }
        }
    }
    const char go = 1;
    bool told = false;
    fileSystem.BeforeRename = [&](const std::string&,
                                  const std::string&) -> std::optional<RenameFailure> {
        if (!told && write(ready, &go, 1) != 1) {
            _exit(2);
        }
        told = true;
        return std::nullopt;
    };
    model.Rename();
    if (write(ready, &go, 1) != 1) {
        _exit(2);
    }
    const RowCounts counts = CountRows(model.Reports());
    _exit(counts.Of(RowState::Renamed) == 10 && counts.Rows() == 10 ? 0 : 1);
}

// Runs the child and kills it `delay` after its first move starts, or lets it run to its end when
// there is no delay; answers whether it finished on its own with everything renamed.
bool RunChild(FakeFileSystem& fileSystem, const std::string& folder,
              std::optional<std::chrono::nanoseconds> delay,
              std::chrono::nanoseconds* renameTime = nullptr) {
    int ready[2];
    if (pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        RenameInChild(fileSystem, folder, ready[1]);
    }
    close(ready[1]);
    if (child < 0) {
        close(ready[0]);
        ADD_FAILURE() << "fork failed";
        return false;
    }
    char go = 0;
    const bool started = read(ready[0], &go, 1) == 1;
    if (renameTime != nullptr) {
        const auto start = std::chrono::steady_clock::now();
        if (read(ready[0], &go, 1) == 1) {
            *renameTime = std::chrono::steady_clock::now() - start;
        }
    }
    close(ready[0]);
    if (delay && started) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*delay);
        const timespec pause{static_cast<time_t>(seconds.count()),
                             static_cast<long>((*delay - seconds).count())};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
    } else if (delay) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the folder holds, judged against the batch: empty when every file is there exactly once
// under an allowed name, else what is wrong.
std::string CheckFolder(const std::string& folder) {
    std::map<std::string, std::string> allowedOldOrNew;  // name -> content it may hold
    std::set<std::string> newNames;
    for (const auto& [oldName, stem] : kBatch) {
        allowedOldOrNew[oldName + "|" + ContentOf(oldName)];
        allowedOldOrNew[stem + ".mp3|" + ContentOf(oldName)];
        newNames.insert(stem + ".mp3");
    }
    // Where renames go onto reservations, a kill may leave one behind: a file holding a
    // marker, or at a new or temporary name of the batch one killed before its marker was
    // written in full.
    const std::string markerStart = ReservationMarker(0).substr(0, ReservationMarker(0).size() - 2);
    const auto isReservation = [&](const std::string& name, const std::string& content) {
        const bool cutShort = (newNames.count(name) != 0 || IsTemporaryName(name)) &&
                              content.size() <= markerStart.size() &&
                              markerStart.compare(0, content.size(), content) == 0;
        return IsReservationMarker(content) || cutShort;
    };
    int reservations = 0;
    std::map<ino_t, std::string> contentOfInode;
    std::ostringstream problems;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return "folder gone";
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        lstat((folder + "/" + name).c_str(), &info);
        std::ifstream file(folder + "/" + name, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
        if (isReservation(name, content)) {
            ++reservations;
            continue;
        }
        if (!IsTemporaryName(name) && allowedOldOrNew.count(name + "|" + content) == 0) {
            problems << name << " holds \"" << content << "\"; ";
        }
        const auto [known, fresh] = contentOfInode.emplace(info.st_ino, content);
        if (!fresh && known->second != content) {
            problems << "one file, two contents; ";
        }
    }
    closedir(listing);
    if (reservations > 1) {
        problems << reservations << " reservations; ";
    }
    std::multiset<std::string> contents;
    for (const auto& [inode, content] : contentOfInode) {
        contents.insert(content);
    }
    std::multiset<std::string> expected;
    for (const auto& [oldName, stem] : kBatch) {
        expected.insert(ContentOf(oldName));
    }
    if (contents != expected) {
        problems << contents.size() << " files for " << expected.size() << "; ";
    }
    return problems.str();
}

// How long an uninterrupted child's moves take: the median of a few runs, since the first ones
// pay for warming the caches.
std::chrono::nanoseconds FullRunTime(FakeFileSystem& fileSystem, const TrialFolder& folder) {
    std::vector<std::chrono::nanoseconds> times;
    for (int run = 0; run < 7; ++run) {
        folder.Refill();
        std::chrono::nanoseconds time{0};
        EXPECT_TRUE(RunChild(fileSystem, folder.Path(), std::nullopt, &time));
        times.push_back(time);
        EXPECT_EQ(CheckFolder(folder.Path()), "");
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Whether the batch was caught half-way: some files moved, not all.
bool CaughtHalfWay(const std::string& folder) {
    int atOldName = 0;
    for (const auto& [oldName, stem] : kBatch) {
        std::ifstream file(folder + "/" + oldName, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
        atOldName += content == ContentOf(oldName) ? 1 : 0;
    }
    return atOldName != 0 && atOldName != static_cast<int>(kBatch.size());
}

// Kills `trials` children at moments spread over a whole run and checks the folder after each.
void KillAtRandomMoments(FakeFileSystem& fileSystem, int trials, const char* what) {
    const TrialFolder folder;
    const std::uint64_t seed = TestSeed("VANTREL_KILL_SEED");
    const std::chrono::nanoseconds fullRun = FullRunTime(fileSystem, folder);
    std::cout << what << ": " << trials << " trials in " << folder.Path()
              << (folder.InMemory() ? " on /dev/shm" : ", not on /dev/shm: the test may not use it")
              << ", the moves take " << fullRun.count() / 1000 << " us" << std::endl;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(0, fullRun.count());
    int finished = 0;
    int halfWay = 0;
    for (int trial = 0; trial < trials; ++trial) {
        folder.Refill();
        const std::chrono::nanoseconds delay(moment(random));
        finished += RunChild(fileSystem, folder.Path(), delay) ? 1 : 0;
        halfWay += CaughtHalfWay(folder.Path()) ? 1 : 0;
        const std::string problems = CheckFolder(folder.Path());
        ASSERT_EQ(problems, "") << "trial " << trial << ", killed after " << delay.count()
                                << " ns, seed " << seed;
    }
    std::cout << what << ": " << halfWay << " batches killed half-way, " << finished
              << " finished before the kill" << std::endl;
}

PosixSystemCalls WithoutNoReplaceFlag(bool hardLinksToo) {
    PosixSystemCalls calls = RealSystemCalls();
    calls.RenameAt2 = [](int, const char*, int, const char*, unsigned int) {
        errno = EINVAL;
        return -1;
    };
    if (hardLinksToo) {
        calls.LinkAt = [](int, const char*, int, const char*, int) {
            errno = EPERM;
            return -1;
        };
    }
    return calls;
}

TEST(KillTest, EveryFileSurvivesAKillAtAnyMoment) {
    FakeFileSystem fileSystem;
    KillAtRandomMoments(fileSystem, 1000, "no-replace rename");
}

TEST(KillTest, EveryFileSurvivesAKillOnTheFallbackPaths) {
    for (const bool hardLinksToo : {false, true}) {
        FakeFileSystem fileSystem;
        const PosixSystemCalls calls = WithoutNoReplaceFlag(hardLinksToo);
        fileSystem.Open = [&calls](const std::string& path) {
            return OpenPosixFolder(path, calls);
        };
        KillAtRandomMoments(fileSystem, 150,
                            hardLinksToo ? "reservation, then rename" : "hard link, then unlink");
    }
}

}  // namespace
