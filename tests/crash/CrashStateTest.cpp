// Every state a power cut can leave while the window renames a batch with chains and cycles,
// undoes it, or finishes or rolls back a batch cut off, under each persistence model: the
// changes and syncs are recorded as they reach the system calls, every state the model allows
// is laid out on the disk again, and the program's recovery runs on it as at start-up, once to
// finish and once to roll back. Each must end with every file exactly once under its old or its
// new name, all of them under the same kind, with its content; no temporary name left; no
// journal left unfinished; and no journal set aside unless its bytes are not a whole journal.
//
// VANTREL_CRASH_STATES=long also explores six random batches of up to 20 files (their seed from
// VANTREL_CRASH_SEED, printed either way), which takes minutes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/Journal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "fileops/posix/PosixFileSystem.h"
#include "fileops/posix/PosixStateFolder.h"
#include "tests/journal/Renamings.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/CrashRecorder.h"
#include "tests/support/CrashStates.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSeed.h"

namespace {

// Two plain rows, a chain of three into a free name, a swap and a three-cycle.
const std::vector<Renaming> kBatch = {
    {"p1.mp3", "q1.mp3"}, {"p2.mp3", "q2.mp3"}, {"c1.mp3", "c2.mp3"}, {"c2.mp3", "c3.mp3"},
    {"c3.mp3", "c4.mp3"}, {"s1.mp3", "s2.mp3"}, {"s2.mp3", "s1.mp3"}, {"r1.mp3", "r2.mp3"},
    {"r2.mp3", "r3.mp3"}, {"r3.mp3", "r1.mp3"},
};

bool LongRun() {
    const char* length = std::getenv("VANTREL_CRASH_STATES");
    return length != nullptr && std::string(length) == "long";
}

std::string ContentOf(const std::string& oldName) {
    return "the song once called " + oldName;
}

// A batch of `count` files: chains, swaps and longer cycles, and a plain row now and then.
std::vector<Renaming> RandomBatch(std::mt19937_64& random, std::size_t count) {
    std::vector<Renaming> batch;
    std::size_t next = 0;
    while (batch.size() < count) {
        const std::size_t length = 1 + random() % 4;
        const bool cycle = length > 1 && random() % 2 == 0;
        const std::size_t first = next;
        for (std::size_t at = 0; at < length; ++at) {
            const std::size_t target = cycle && at + 1 == length ? first : first + at + 1;
            batch.push_back(
                {"f" + std::to_string(first + at) + ".mp3", "f" + std::to_string(target) + ".mp3"});
        }
        next += length + (cycle ? 0 : 1);
    }
    return batch;
}

// The old and new names of the batch's files, by content.
struct Song {
    std::string OldName;
    std::string NewName;
};

enum class Cut { None, Batch, Undo };

// The folders of one record, on a drive in memory where the machine has one.
class Bench {
public:
    explicit Bench(const std::vector<Renaming>& batch)
        : m_root(TempFolder::Place::MemoryWherePossible) {
        m_root.AddFolder("music");
        m_root.AddFolder("state");
        m_root.AddFolder("keep");
        for (const Renaming& renaming : batch) {
            m_root.AddFile("music/" + renaming.OldName, ContentOf(renaming.OldName));
            m_songs[ContentOf(renaming.OldName)] = {renaming.OldName, renaming.NewName};
        }
    }

    std::string Music() const { return m_root.PathOf("music"); }
    std::string State() const { return m_root.PathOf("state"); }
    std::string Keep() const { return m_root.PathOf("keep"); }
    const std::map<std::string, Song>& Songs() const { return m_songs; }

private:
    TempFolder m_root;
    std::map<std::string, Song> m_songs;
};

// What the window does, through `calls`: a Rename of the batch and its undo. With `cut`, the
// disk takes no change after the first `cutAfter` of the Rename (Batch) or of the undo (Undo),
// as when the process dies there, and the program's start-up then finishes or rolls back what
// was cut off, `way`, as a program started again does.
void RunRecorded(const Bench& bench, const std::vector<Renaming>& batch, CrashRecorder& recorder,
                 Cut cut, std::size_t cutAfter, RecoveryWay way) {
    const PosixSystemCalls calls = recorder.Calls();
    {
        PosixFileSystem fileSystem(calls);
        const std::unique_ptr<StateFolder> stateFolder = OpenPosixStateFolder(bench.State(), calls);
        ASSERT_TRUE(stateFolder);
        JournalStore store(*stateFolder);
        RenameModel model(fileSystem);
        model.UseJournals(&store);
        LoadAndName(model, bench.Music(), batch);
        if (cut == Cut::Batch) {
            recorder.DieAfter(cutAfter);
        }
        model.Rename();
        std::optional<UndoableRename> record = model.TakeLastRename();
        if (cut == Cut::None) {
            for (const RowReport& report : model.Reports()) {
                ASSERT_EQ(report.State, RowState::Renamed) << "the batch itself failed";
            }
        }
        if (cut != Cut::Batch) {
            ASSERT_TRUE(record);
            if (cut == Cut::Undo) {
                recorder.DieAfter(cutAfter);
            }
            model.UndoRename(*record);
        }
    }
    recorder.Revive();
    if (cut == Cut::None) {
        return;
    }
    PosixFileSystem fileSystem(calls);
    const std::unique_ptr<StateFolder> stateFolder = OpenPosixStateFolder(bench.State(), calls);
    JournalStore store(*stateFolder);
    std::vector<JournalProblem> problems;
    std::vector<StoredJournal> unfinished = store.Unfinished(bench.Music(), problems);
    if (!unfinished.empty()) {
        ResumeBatch(fileSystem, store, unfinished.front(), way);
    }
}

struct Figures {
    std::size_t States = 0;
    std::size_t FilesChecked = 0;
};

// The program's start-up on `state`: the unfinished journal of the folder is finished or
// rolled back (`way`). Answers what is wrong afterwards, or nothing.
std::string RecoverAndCheck(const Bench& bench, const CrashRecorder& recorder,
                            const DiskState& state, RecoveryWay way) {
    recorder.LayOut(state);
    const std::unique_ptr<StateFolder> stateFolder = OpenStateFolder(bench.State());
    JournalStore store(*stateFolder);
    std::vector<JournalProblem> problems;
    std::vector<StoredJournal> unfinished = store.Unfinished(bench.Music(), problems);
    // Set aside only what is not a whole journal.
    for (const JournalProblem& problem : problems) {
        const auto entry = state.Folders[1].find(problem.FileName);
        const auto bytes = entry == state.Folders[1].end() ? state.Written.end()
                                                           : state.Written.find(entry->second);
        if (bytes != state.Written.end() &&
            ParseJournal(bytes->second).Defect == JournalDefect::None) {
            return "the whole journal " + problem.FileName + " was set aside";
        }
    }
    bool toNewNames = false;
    if (unfinished.size() > 1) {
        return "more than one unfinished journal";
    }
    if (!unfinished.empty()) {
        const bool undoing = unfinished.front().Value.State == JournalState::Undoing;
        toNewNames = (way == RecoveryWay::Finish) != undoing;
        if (!ResumeBatch(PlatformFileSystem(), store, unfinished.front(), way)) {
            return "the cut-off batch was left alone";
        }
        if (!store.Unfinished(bench.Music(), problems).empty()) {
            return "the journal is still unfinished after the recovery";
        }
    } else {
        // Nothing to recover: the batch ended (or never began) as its last journal says.
        toNewNames = store.LastComplete(bench.Music(), problems).has_value();
    }
    Entries expected;
    for (const auto& [content, song] : bench.Songs()) {
        expected[toNewNames ? song.NewName : song.OldName] = content;
    }
    const Entries now = SnapshotOf(bench.Music());
    if (now != expected) {
        std::string listing;
        for (const auto& [name, content] : now) {
            listing += " " + name + "=\"" + content + "\"";
        }
        return std::string("not every file under its ") + (toNewNames ? "new" : "old") +
               " name; the folder holds" + listing;
    }
    return {};
}

// What the state holds, for a failure's message.
std::string Describe(const DiskState& state) {
    std::string text;
    for (std::size_t folder = 0; folder < state.Folders.size(); ++folder) {
        text += folder == 0 ? "music:" : "; journals:";
        for (const auto& [name, file] : state.Folders[folder]) {
            const auto written = state.Written.find(file);
            text += " " + name;
            if (written != state.Written.end()) {
                text += " (" + std::to_string(written->second.size()) + " bytes)";
            }
        }
    }
    return text;
}

// Records one run and checks every state its power cuts can leave, under `model`.
void ExploreRun(const std::vector<Renaming>& batch, Cut cut, std::size_t cutAfter, RecoveryWay way,
                PersistenceModel model, Figures& figures) {
    const Bench bench(batch);
    CrashRecorder recorder({bench.Music(), bench.State()}, bench.Keep());
    RunRecorded(bench, batch, recorder, cut, cutAfter, way);
    const std::vector<DiskChange> changes = recorder.Changes();
    // The record follows the disk: replaying every change gives what the disk holds now.
    DiskState replayed = recorder.Start();
    for (const DiskChange& change : changes) {
        replayed.Apply(change);
    }
    ASSERT_EQ(replayed.Key(), recorder.Now().Key());
    std::size_t failures = 0;
    ForEachCrashState(recorder.Start(), changes, model, [&](const DiskState& state) {
        ++figures.States;
        for (const RecoveryWay recovery : {RecoveryWay::Finish, RecoveryWay::RollBack}) {
            const std::string wrong = RecoverAndCheck(bench, recorder, state, recovery);
            figures.FilesChecked += batch.size();
            if (!wrong.empty() && failures++ < 3) {
                ADD_FAILURE() << (recovery == RecoveryWay::Finish ? "finish" : "roll back")
                              << " after a power cut leaving " << Describe(state) << ": " << wrong;
            }
        }
    });
}

// How many changes the Rename (Batch) or the undo (Undo) of `batch` makes.
std::size_t ChangesOf(const std::vector<Renaming>& batch, Cut part) {
    const Bench bench(batch);
    CrashRecorder recorder({bench.Music(), bench.State()}, bench.Keep());
    RunRecorded(bench, batch, recorder, Cut::None, 0, RecoveryWay::Finish);
    std::size_t renameChanges = 0;
    std::size_t all = 0;
    bool undoing = false;
    for (const DiskChange& change : recorder.Changes()) {
        if (change.What == DiskChange::Kind::SyncFile ||
            change.What == DiskChange::Kind::SyncFolder) {
            continue;
        }
        ++all;
        // The undo starts by marking the journal: the first rename to a name saying "undoing".
        undoing = undoing || change.ToName.find(".undoing.") != std::string::npos;
        renameChanges += undoing ? 0 : 1;
    }
    return part == Cut::Batch ? renameChanges : all - renameChanges;
}

void ExploreBatch(const std::vector<Renaming>& batch, PersistenceModel model, Figures& figures) {
    ExploreRun(batch, Cut::None, 0, RecoveryWay::Finish, model, figures);
    for (const Cut cut : {Cut::Batch, Cut::Undo}) {
        const std::size_t changes = ChangesOf(batch, cut);
        for (std::size_t cutAfter = 1; cutAfter < changes; ++cutAfter) {
            for (const RecoveryWay way : {RecoveryWay::Finish, RecoveryWay::RollBack}) {
                SCOPED_TRACE(std::string(cut == Cut::Batch ? "rename" : "undo") +
                             " cut off after " + std::to_string(cutAfter) + " changes, then " +
                             (way == RecoveryWay::Finish ? "finished" : "rolled back"));
                ExploreRun(batch, cut, cutAfter, way, model, figures);
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

class CrashStates : public ::testing::TestWithParam<PersistenceModel> {};

TEST_P(CrashStates, EveryPowerCutLeavesEachFileUnderItsOldOrNewName) {
    const auto started = std::chrono::steady_clock::now();
    Figures figures;
    ExploreBatch(kBatch, GetParam(), figures);
    if (LongRun() && !HasFailure()) {
        const std::uint64_t seed = TestSeed("VANTREL_CRASH_SEED");
        std::mt19937_64 random(seed);
        for (int round = 0; round < 6 && !HasFailure(); ++round) {
            const std::vector<Renaming> batch = RandomBatch(random, 6 + random() % 14);
            SCOPED_TRACE("random batch " + std::to_string(round) + " of seed " +
                         std::to_string(seed));
            ExploreBatch(batch, GetParam(), figures);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << NameOf(GetParam()) << ": " << figures.States << " states, " << figures.FilesChecked
              << " files checked, " << seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Models, CrashStates,
                         ::testing::Values(PersistenceModel::SyncedPersistRestMayBeLost,
                                           PersistenceModel::Ext4DataOrdered),
                         [](const ::testing::TestParamInfo<PersistenceModel>& info) {
                             return info.param == PersistenceModel::Ext4DataOrdered
                                        ? "Ext4DataOrdered"
                                        : "SyncedPersistRestMayBeLost";
                         });

}  // namespace
