// Random batches (plain rows, chains, cycles, rows left out, renames of letter case alone) are
// renamed, and most of them undone, in a child process killed by SIGKILL right before a random
// one of its changes to the disk; the next start then finishes or rolls back what was cut off.
// Every round must end with the folder exactly as the whole batch leaves it or exactly as it
// was, each file with its content. It goes on for a bounded time on tmpfs and on an ext4 image.
// A failing round prints its seed, and the shortest batch found to fail the same way.
//   VANTREL_SOAK_SEED     the seed (printed either way)
//   VANTREL_SOAK_SECONDS  seconds on each drive (10)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "fileops/posix/PosixFileSystem.h"
#include "fileops/posix/PosixStateFolder.h"
#include "tests/journal/Renamings.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/DriveImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSeed.h"

namespace {

// One file of a round: its name, the name its row asks for, and whether the row is left out.
struct SoakRow {
    std::string OldName;
    std::string NewName;
    bool LeftOut = false;
};

struct Round {
    std::vector<SoakRow> Rows;
    bool Undo = false;
    bool RollBack = false;  // how the next start deals with what was cut off
};

std::string Describe(const Round& round, long killAt) {
    std::string text = round.Undo ? "rename and undo, " : "rename, ";
    text += "killed before change " + std::to_string(killAt) + ", then ";
    text += round.RollBack ? "rolled back:" : "finished:";
    for (const SoakRow& row : round.Rows) {
        text += " " + row.OldName + (row.LeftOut ? " (left out)" : " -> " + row.NewName);
    }
    return text;
}

Round RandomRound(std::mt19937_64& random) {
    Round round;
    const auto below = [&](std::uint64_t bound) {
        return static_cast<std::size_t>(random() % bound);
    };
    std::size_t next = 0;
    const std::size_t groups = 1 + below(6);
    for (std::size_t group = 0; group < groups; ++group) {
        const std::size_t first = next;
        switch (below(4)) {
            case 0:  // a plain row, sometimes of letter case alone
                if (below(2) == 0) {
                    round.Rows.push_back({"Song" + std::to_string(first) + ".mp3",
                                          "song" + std::to_string(first) + ".mp3"});
                } else {
                    round.Rows.push_back({"p" + std::to_string(first) + ".mp3",
                                          "q" + std::to_string(first) + ".mp3"});
                }
                next += 1;
                break;
            case 1:
            case 2: {  // a chain into a free name, or a cycle
                const bool cycle = below(3) != 2;
                const std::size_t length = 2 + below(3);
                for (std::size_t at = 0; at < length; ++at) {
                    const std::size_t target = cycle && at + 1 == length ? first : first + at + 1;
                    round.Rows.push_back({"f" + std::to_string(first + at) + ".mp3",
                                          "f" + std::to_string(target) + ".mp3"});
                }
                next += length + 1;
                break;
            }
            default:  // a row left out, whose file a chain may be waiting for
                round.Rows.push_back({"f" + std::to_string(first + 1) + ".mp3",
                                      "x" + std::to_string(first) + ".mp3", true});
                round.Rows.push_back({"f" + std::to_string(first) + ".mp3",
                                      "f" + std::to_string(first + 1) + ".mp3"});
                next += 2;
                break;
        }
    }
    round.Undo = below(4) != 0;
    round.RollBack = below(2) == 0;
    return round;
}

// The system calls, with a count of the changes and syncs they make: the change numbered
// `killAt` (from 1) is never made, the process dies by SIGKILL right before it.
PosixSystemCalls CountingCalls(std::atomic<long>& count, long killAt) {
    const PosixSystemCalls& real = RealSystemCalls();
    PosixSystemCalls calls = real;
    const auto tick = [&count, killAt] {
        if (++count == killAt) {
            raise(SIGKILL);
        }
    };
    calls.OpenAt = [tick, &real](int dirFd, const char* path, int flags, mode_t mode) {
        if ((flags & O_CREAT) != 0) {
            tick();
        }
        return real.OpenAt(dirFd, path, flags, mode);
    };
    calls.RenameAt2 = [tick, &real](int a, const char* b, int c, const char* d, unsigned int e) {
        tick();
        return real.RenameAt2(a, b, c, d, e);
    };
    calls.UnlinkAt = [tick, &real](int dirFd, const char* path, int flags) {
        tick();
        return real.UnlinkAt(dirFd, path, flags);
    };
    calls.Write = [tick, &real](int fd, const void* bytes, size_t size) {
        tick();
        return real.Write(fd, bytes, size);
    };
    calls.Fsync = [tick, &real](int fd) {
        tick();
        return real.Fsync(fd);
    };
    return calls;
}

// The window's Rename of the round, and its undo, through `calls`.
void RenameAndUndo(const Round& round, const std::string& music, const std::string& state,
                   const PosixSystemCalls& calls) {
    PosixFileSystem fileSystem(calls);
    const std::unique_ptr<StateFolder> journals = OpenPosixStateFolder(state, calls);
    JournalStore store(*journals);
    RenameModel model(fileSystem);
    model.UseJournals(&store);
    std::vector<Renaming> renamings;
    for (const SoakRow& row : round.Rows) {
        renamings.push_back({row.OldName, row.NewName});
    }
    LoadAndName(model, music, renamings);
    for (int index = 1; index <= model.FileCount(); ++index) {
        for (const SoakRow& row : round.Rows) {
            if (row.LeftOut && model.Table().Cell(FileTable::OldFile, index) == row.OldName) {
                model.SetLeftOut(index, true);
            }
        }
    }
    model.Rename();
    std::optional<UndoableRename> record = model.TakeLastRename();
    if (round.Undo && record) {
        model.UndoRename(*record);
    }
}

class SoakFolders {
public:
    explicit SoakFolders(const std::string& drive) : m_music(drive) {}

    const std::string& Music() const { return m_music.Path(); }
    const std::string& State() const { return m_state->Path(); }

    void Refill(const Round& round) {
        for (const std::string& name : m_music.Names()) {
            std::remove(m_music.PathOf(name).c_str());
        }
        for (const SoakRow& row : round.Rows) {
            m_music.AddFile(row.OldName, "the song once called " + row.OldName);
        }
        m_state = std::make_unique<TempFolder>();
    }

private:
    TempFolder m_music;
    std::unique_ptr<TempFolder> m_state;
};

// Plays the round with the kill at `killAt` (0: none) and the next start's recovery; answers
// what is wrong with the folder afterwards, or nothing. `changes` gets how many changes and
// syncs an uncut run makes.
std::string PlayRound(SoakFolders& folders, const Round& round, long killAt,
                      long* changes = nullptr) {
    // As the whole batch leaves the folder, and as it was.
    folders.Refill(round);
    const Entries before = SnapshotOf(folders.Music());
    std::atomic<long> count = 0;
    Round renameOnly = round;
    renameOnly.Undo = false;
    RenameAndUndo(renameOnly, folders.Music(), folders.State(), CountingCalls(count, 0));
    const Entries renamed = SnapshotOf(folders.Music());

    folders.Refill(round);
    if (changes != nullptr) {
        count = 0;
        RenameAndUndo(round, folders.Music(), folders.State(), CountingCalls(count, 0));
        *changes = count;
        folders.Refill(round);
    }
    const pid_t child = fork();
    if (child == 0) {
        std::atomic<long> childCount = 0;
        RenameAndUndo(round, folders.Music(), folders.State(), CountingCalls(childCount, killAt));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);

    const std::unique_ptr<StateFolder> journals = OpenStateFolder(folders.State());
    JournalStore store(*journals);
    std::vector<JournalProblem> problems;
    std::vector<StoredJournal> unfinished = store.Unfinished(folders.Music(), problems);
    bool toNewNames = false;
    if (!unfinished.empty()) {
        const RecoveryWay way = round.RollBack ? RecoveryWay::RollBack : RecoveryWay::Finish;
        toNewNames = (way == RecoveryWay::Finish) !=
                     (unfinished.front().Value.State == JournalState::Undoing);
        ResumeBatch(PlatformFileSystem(), store, unfinished.front(), way);
    } else {
        toNewNames = store.LastComplete(folders.Music(), problems).has_value();
    }
    const Entries now = SnapshotOf(folders.Music());
    const Entries& expected = toNewNames ? renamed : before;
    if (now == expected) {
        return {};
    }
    std::string wrong = std::string("not as ") + (toNewNames ? "renamed" : "before") + ":";
    for (const auto& [name, content] : now) {
        wrong += " " + name + "=" + content;
    }
    return wrong;
}

// A shorter batch that fails as well, found by leaving out one row at a time while some kill
// still shows a fault.
Round Shortest(SoakFolders& folders, Round round, long& killAt) {
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (std::size_t row = 0; row < round.Rows.size() && !shorter; ++row) {
            Round candidate = round;
            candidate.Rows.erase(candidate.Rows.begin() + static_cast<std::ptrdiff_t>(row));
            long changes = 0;
            PlayRound(folders, candidate, 0, &changes);
            for (long kill = 1; kill <= changes && !shorter; ++kill) {
                if (!PlayRound(folders, candidate, kill).empty()) {
                    round = candidate;
                    killAt = kill;
                    shorter = true;
                }
            }
        }
    }
    return round;
}

int SoakSeconds() {
    const char* seconds = std::getenv("VANTREL_SOAK_SECONDS");
    return seconds != nullptr ? std::atoi(seconds) : 10;
}

class KillSoakTest : public testing::TestWithParam<DriveCase> {};

TEST_P(KillSoakTest, EveryRoundEndsAsRenamedOrAsBefore) {
    const MountedImage image(GetParam());
    if (image.MaySkip()) {
        GTEST_SKIP() << GetParam().name << " not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    SoakFolders folders(image.Path());
    const std::uint64_t seed = TestSeed("VANTREL_SOAK_SEED");
    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(SoakSeconds());
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Round round = RandomRound(random);
        long changes = 0;
        PlayRound(folders, round, 0, &changes);
        long killAt = 1 + static_cast<long>(random() % static_cast<std::uint64_t>(changes + 1));
        const std::string wrong = PlayRound(folders, round, killAt);
        ++rounds;
        if (!wrong.empty()) {
            const std::string first = Describe(round, killAt);
            const Round shortest = Shortest(folders, round, killAt);
            FAIL() << "round " << rounds << " of VANTREL_SOAK_SEED=" << seed << ": " << first
                   << "; " << wrong
                   << "\nthe shortest batch found that fails: " << Describe(shortest, killAt);
        }
    }
    std::cout << GetParam().name << ": " << rounds << " rounds, seed " << seed << "\n";
}

INSTANTIATE_TEST_SUITE_P(EachDrive, KillSoakTest, testing::Values(TmpfsKernel, Ext4Kernel),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
