#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "tests/journal/KillSwitch.h"
#include "tests/journal/Renamings.h"
#include "tests/support/DriveImage.h"
#include "tests/support/HandJournals.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSeed.h"

namespace {

// A swap (which goes through a temporary name), a chain of three into a free name, and a plain
// rename: the moves whose order matters, and one whose order does not.
const std::vector<Renaming> kRenamings = {
    {"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"}, {"1.mp3", "2.mp3"},
    {"2.mp3", "3.mp3"}, {"3.mp3", "4.mp3"}, {"plain.mp3", "renamed.mp3"},
};

// What the window does with one batch: a load, the Rename, then its undo. Answers the calls to
// the disk it made.
long RenameThenUndo(const std::string& music, const std::string& state, MoveWay way, long killAt) {
    KillSwitch killSwitch(killAt);
    FakeFileSystem fileSystem;
    ArmWithKillSwitch(fileSystem, killSwitch, way);
    KillingStateFolder stateFolder(OpenStateFolder(state), killSwitch);
    JournalStore store(stateFolder);
    RenameModel model(fileSystem);
    model.UseJournals(&store);
    LoadAndName(model, music, kRenamings);
    model.Rename();
    if (std::optional<UndoableRename> record = model.TakeLastRename()) {
        model.UndoRename(*record);
    }
    return killSwitch.CallsMade();
}

using Contents = std::map<std::string, std::string>;

// Which file first held `content`, so that a failure names a file rather than its bytes.
std::string OwnerOf(const Contents& contents, const std::string& content) {
    for (const auto& [oldName, itsContent] : contents) {
        if (itsContent == content) {
            return oldName;
        }
    }
    return "no file of the batch (" + std::to_string(content.size()) + " bytes)";
}

Contents MakeFiles(const TempFolder& music, std::mt19937_64& random) {
    Contents contents;
    for (const Renaming& file : kRenamings) {
        std::string content(std::uniform_int_distribution<std::size_t>(1, 3000)(random), '\0');
        for (char& byte : content) {
            byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        music.AddFile(file.OldName, content);
        contents[file.OldName] = std::move(content);
    }
    return contents;
}

// The calls a Rename and its undo make when nothing stops them.
long CallsOfOneBatch(MoveWay way) {
    TempFolder music;
    TempFolder state;
    std::mt19937_64 random(1);
    MakeFiles(music, random);
    return RenameThenUndo(music.Path(), state.Path(), way, 0);
}

// What the next start does: the batch found unfinished is finished or rolled back.
// Answers whether one was found, and the state it was in.
std::optional<JournalState> Resume(const std::string& music, const std::string& state,
                                   MoveWay moveWay, RecoveryWay way, long killAt) {
    KillSwitch killSwitch(killAt);
    FakeFileSystem fileSystem;
    ArmWithKillSwitch(fileSystem, killSwitch, moveWay);
    KillingStateFolder stateFolder(OpenStateFolder(state), killSwitch);
    JournalStore store(stateFolder);
    std::vector<JournalProblem> problems;
    std::vector<StoredJournal> unfinished = store.Unfinished(music, problems);
    if (!problems.empty() || unfinished.size() > 1) {
        _exit(3);
    }
    if (unfinished.empty()) {
        return std::nullopt;
    }
    const JournalState found = unfinished[0].Value.State;
    ResumeBatch(fileSystem, store, unfinished[0], way);
    return found;
}

// Runs `work` in a child process that dies by SIGKILL or exits; true when it was killed.
template <typename Work>
bool KilledInChild(const Work& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "child exited with " << WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The state its file name gives the folder's one journal; Undone when there is none, since the
// batch then never began.
JournalState StateOfTheJournal(const TempFolder& state) {
    const std::vector<std::string> names = OpenStateFolder(state.Path())->Names();
    if (names.empty()) {
        return JournalState::Undone;
    }
    EXPECT_EQ(names.size(), 1u);
    const std::string& name = names[0];
    if (name.find(".complete.journal") != std::string::npos) {
        return JournalState::Complete;
    }
    EXPECT_NE(name.find(".undone.journal"), std::string::npos) << name;
    return JournalState::Undone;
}

// Kills `trials` batches, their undos and then their recoveries at random calls to the disk;
// whatever was cut off, the next start's Finish or Roll back leaves exactly all old or all new
// names, each with its content, and nothing else. The music folder is on `drive` when given.
void KillAtRandomCalls(MoveWay way, int trials, const std::string& drive = {}) {
    const std::uint64_t seed = TestSeed("VANTREL_KILL_SEED");
    testing::Test::RecordProperty("VANTREL_KILL_SEED", std::to_string(seed));
    std::mt19937_64 random(seed);
    const auto pick = [&](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };

    const long calls = CallsOfOneBatch(way);
    int killsInBatch = 0;
    int killsInRecovery = 0;
    for (int trial = 0; trial < trials; ++trial) {
        std::optional<TempFolder> onDrive;
        drive.empty() ? onDrive.emplace() : onDrive.emplace(drive);
        const TempFolder& music = *onDrive;
        TempFolder state;
        Contents contents = MakeFiles(music, random);
        // One past the last call lets the batch and its undo run to the end.
        const long firstKill = pick(1, calls + 1);
        const bool interruptRecovery = pick(0, 1) == 1;
        const long secondKill = pick(1, std::max(30L, calls / 2));
        const RecoveryWay secondWay = pick(0, 1) ? RecoveryWay::Finish : RecoveryWay::RollBack;
        const RecoveryWay lastWay = pick(0, 1) ? RecoveryWay::Finish : RecoveryWay::RollBack;
        SCOPED_TRACE("trial " + std::to_string(trial) + ": killed at call " +
                     std::to_string(firstKill) +
                     (interruptRecovery ? ", recovery killed at " + std::to_string(secondKill)
                                        : std::string()));

        killsInBatch +=
            KilledInChild([&] { RenameThenUndo(music.Path(), state.Path(), way, firstKill); });
        if (interruptRecovery) {
            killsInRecovery += KilledInChild(
                [&] { Resume(music.Path(), state.Path(), way, secondWay, secondKill); });
        }
        const std::optional<JournalState> found =
            Resume(music.Path(), state.Path(), way, lastWay, 0);

        const JournalState end = StateOfTheJournal(state);
        if (found) {
            // Finishing a batch or rolling back its undo leaves the new names.
            const bool toNewNames =
                (*found == JournalState::Pending) == (lastWay == RecoveryWay::Finish);
            EXPECT_EQ(end, toNewNames ? JournalState::Complete : JournalState::Undone);
        }
        std::vector<std::string> expectedNames;
        for (const Renaming& file : kRenamings) {
            const std::string& name = end == JournalState::Complete ? file.NewName : file.OldName;
            EXPECT_EQ(OwnerOf(contents, music.Content(name)), file.OldName) << "under " << name;
            expectedNames.push_back(name);
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(music.Names(), expectedNames);
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    // Most trials must really cut something off, or they prove nothing.
    EXPECT_GT(calls, 20);
    EXPECT_GT(killsInBatch, trials * 8 / 10);
    EXPECT_GT(killsInRecovery, trials / 10);
}

TEST(KillTrialTest, EveryFileKeepsItsContentUnderAllOldOrAllNewNames) {
    KillAtRandomCalls(MoveWay::NoReplaceRename, 1000);
}

// The same on each of Linux's own file systems, which number and stamp files each its own way.
class KernelDriveKillTrialTest : public testing::TestWithParam<DriveCase> {};

TEST_P(KernelDriveKillTrialTest, EveryFileKeepsItsContentUnderAllOldOrAllNewNames) {
    const MountedImage image(GetParam());
    if (image.MaySkip()) {
        GTEST_SKIP() << GetParam().name << " not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    KillAtRandomCalls(MoveWay::NoReplaceRename, 100, image.Path());
}

INSTANTIATE_TEST_SUITE_P(EachDrive, KernelDriveKillTrialTest,
                         testing::Values(Ext4Kernel, XfsKernel, BtrfsKernel, TmpfsKernel),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.name);
                         });

// A kill between the two calls of one move leaves a file under two names, or a reservation
// where its new name goes: the recovery must still end with every file under one name.
TEST(KillTrialTest, TheFallbackMovesRecoverToExactlyOneNameEach) {
    for (const MoveWay way : {MoveWay::HardLinkThenUnlink, MoveWay::ReservationThenRename}) {
        SCOPED_TRACE(way == MoveWay::HardLinkThenUnlink ? "hard link, then unlink"
                                                        : "reservation, then rename");
        KillAtRandomCalls(way, 300);
    }
}

// A journal folder whose process dies by SIGKILL right before it removes a file whose name ends
// in `ending`, and not before.
class KilledBeforeRemoving : public ForwardingStateFolder {
public:
    KilledBeforeRemoving(std::unique_ptr<StateFolder> real, std::string ending)
        : ForwardingStateFolder(*real), m_owned(std::move(real)), m_ending(std::move(ending)) {}

    bool Remove(const std::string& name) override {
        if (name.size() >= m_ending.size() &&
            name.compare(name.size() - m_ending.size(), m_ending.size(), m_ending) == 0) {
            raise(SIGKILL);
        }
        return ForwardingStateFolder::Remove(name);
    }

private:
    std::unique_ptr<StateFolder> m_owned;
    std::string m_ending;
};

// The undo of one folder of a run writes the run's file anew twice, once to say it runs and once
// to say it has ended, each time removing the older writing only once the newer is whole. Killed
// between the two, it leaves both files: the newer says what the undo did, whatever the older
// one's name says, and the run's other folder is still renamed and can be undone.
TEST(KillTrialTest, AnUndoOfARunsFolderKilledBeforeTheOlderFileWentIsTakenAsTheNewerSays) {
    const struct {
        const char* name;
        const char* removalKilled;  // the ending of the older writing's name
        bool undoCutOff;            // else the undo had ended
    } cases[] = {
        {"killed once the run's file said undoing", ".complete.journal", true},
        {"killed once the run's file said undone", ".undoing.journal", false},
    };
    // A swap, which goes through a temporary name, and a plain rename.
    const std::vector<JournalFile> files = {{"a.mp3", "b.mp3", "a.tmp", {}},
                                            {"b.mp3", "a.mp3", "", {}},
                                            {"plain.mp3", "renamed.mp3", "", {}}};
    const std::vector<JournalStep> steps = {{0, true}, {1, false}, {0, false}, {2, false}};
    const std::vector<std::string> oldNames = {"a.mp3", "b.mp3", "plain.mp3"};
    const std::vector<std::string> newNames = {"a.mp3", "b.mp3", "renamed.mp3"};
    // Each file's content is its old name, so that a swap undone or not shows.
    const auto expectAt = [&](const TempFolder& folder, bool newOnes) {
        EXPECT_EQ(folder.Names(), newOnes ? newNames : oldNames);
        for (const JournalFile& file : files) {
            EXPECT_EQ(folder.Content(newOnes ? file.NewName : file.OldName), file.OldName);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder a;
        const TempFolder b;
        const TempFolder state;
        {
            // The run over both folders, ended complete by a process now gone.
            const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(state.Path());
            JournalStore run(*journalFolder);
            std::vector<Journal> sections;
            for (const TempFolder* folder : {&a, &b}) {
                for (const std::string& name : oldNames) {
                    folder->AddFile(name);
                }
                const std::unique_ptr<Folder> open =
                    PlatformFileSystem().OpenFolder(folder->Path());
                ASSERT_TRUE(open);
                sections.push_back(HandBatch(*open, folder->Path(), files, steps).Value);
            }
            const std::optional<std::string> fileName = StoreByHand(run, sections);
            ASSERT_TRUE(fileName);
            for (const Journal& section : sections) {
                const std::unique_ptr<Folder> open =
                    PlatformFileSystem().OpenFolder(section.Folder);
                for (const JournalStep& step : section.Steps) {
                    const auto [from, to] = StepNames(section, step);
                    ASSERT_TRUE(open->RenameEntry(from, to).Renamed());
                }
            }
            ASSERT_TRUE(run.EndRun(*fileName, {JournalState::Complete, JournalState::Complete}));
        }

        ASSERT_TRUE(KilledInChild([&] {
            KilledBeforeRemoving journalFolder(OpenStateFolder(state.Path()), c.removalKilled);
            JournalStore store(journalFolder);
            std::vector<JournalProblem> problems;
            std::optional<StoredJournal> batch = store.LastComplete(b.Path(), problems);
            if (batch) {
                UndoBatch(PlatformFileSystem(), &store, *batch);
            }
        }));
        const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(state.Path());
        EXPECT_EQ(journalFolder->Names().size(), 2u) << "both writings were left";

        JournalStore store(*journalFolder);
        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> unfinished = store.Unfinished(b.Path(), problems);
        EXPECT_EQ(journalFolder->Names().size(), 1u) << "the older writing was not removed";
        if (c.undoCutOff) {
            expectAt(b, true);
            ASSERT_EQ(unfinished.size(), 1u);
            EXPECT_EQ(unfinished[0].Value.State, JournalState::Undoing);
            // Rolling the undo back is nothing to do; finishing it would take B back.
            EXPECT_TRUE(
                ResumeBatch(PlatformFileSystem(), store, unfinished[0], RecoveryWay::RollBack));
            expectAt(b, true);
            EXPECT_TRUE(store.LastComplete(b.Path(), problems));
        } else {
            expectAt(b, false);
            EXPECT_TRUE(unfinished.empty());
            EXPECT_FALSE(store.LastComplete(b.Path(), problems));
        }
        expectAt(a, true);
        std::optional<StoredJournal> other = store.LastComplete(a.Path(), problems);
        ASSERT_TRUE(other);
        EXPECT_TRUE(UndoBatch(PlatformFileSystem(), &store, *other));
        expectAt(a, false);
        EXPECT_TRUE(problems.empty());
    }
}

}  // namespace
