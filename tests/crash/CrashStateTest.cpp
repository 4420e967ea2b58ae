// Every state a power cut can leave while the window renames a batch with chains and cycles,
// or the command line a run over two folders, while one of them or the whole run is undone, or
// while a batch cut off is finished or rolled back, under each persistence model: the changes and
// syncs are recorded as they reach the system calls, every state the model allows is laid out on
// the disk again, and the program's recovery runs on it as at start-up, once to finish and once to
// roll back. Each folder must end with every file exactly once under its old or its new name, all
// of them under the same kind, with its content; no temporary name left; no batch left unfinished;
// and no journal set aside unless its bytes are not a whole journal. On a drive that ignores syncs
// only the last and that no file is lost can be held to, and there torn journals must have been
// met.
//
// VANTREL_CRASH_STATES=long also explores six random batches of up to 20 files, half of them
// beside a second folder (their seed from VANTREL_CRASH_SEED, printed either way), under the
// two models that keep syncs, which takes some four minutes each.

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
#include "core/RenameRun.h"
#include "fileops/TemporaryName.h"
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

// What one record renames: one folder in the window, or a run over several folders (the
// command line's), whose last folder may be stopped before its moves; and whether the undo
// takes back the first folder alone or the whole run at once.
struct RunShape {
    std::vector<std::vector<Renaming>> Folders;
    bool StopBeforeLastMoves = false;
    bool UndoWholeRun = false;
};

enum class Cut { None, Batch, Undo };

// The folders of one record, on a drive in memory where the machine has one: the music
// folders, then the journal folder.
class Bench {
public:
    explicit Bench(const RunShape& run) : m_root(TempFolder::Place::MemoryWherePossible) {
        m_root.AddFolder("state");
        m_root.AddFolder("keep");
        for (std::size_t folder = 0; folder < run.Folders.size(); ++folder) {
            const std::string name = "music" + std::to_string(folder);
            m_root.AddFolder(name);
            m_music.push_back(m_root.PathOf(name));
            m_songs.emplace_back();
            for (const Renaming& renaming : run.Folders[folder]) {
                const std::string content = ContentOf(name + "/" + renaming.OldName);
                m_root.AddFile(name + "/" + renaming.OldName, content);
                m_songs.back()[content] = {renaming.OldName, renaming.NewName};
            }
        }
    }

    const std::vector<std::string>& Music() const { return m_music; }
    std::string State() const { return m_root.PathOf("state"); }
    std::string Keep() const { return m_root.PathOf("keep"); }
    // The watched folders, the journal folder last.
    std::vector<std::string> Watched() const {
        std::vector<std::string> folders = m_music;
        folders.push_back(State());
        return folders;
    }
    const std::map<std::string, Song>& Songs(std::size_t folder) const { return m_songs[folder]; }

private:
    TempFolder m_root;
    std::vector<std::string> m_music;
    std::vector<std::map<std::string, Song>> m_songs;
};

// What the program does, through `calls`: a rename of every folder (one run) and the undo of
// the first, or of them all. With `cut`, the disk takes no change after the first `cutAfter` of the
// rename (Batch) or of the undo (Undo), as when the process dies there, and the program's start-up
// then finishes or rolls back what was cut off, `way`, as a program started again does.
void RunRecorded(const Bench& bench, const RunShape& run, CrashRecorder& recorder, Cut cut,
                 std::size_t cutAfter, RecoveryWay way) {
    const PosixSystemCalls calls = recorder.Calls();
    {
        PosixFileSystem fileSystem(calls);
        const std::unique_ptr<StateFolder> stateFolder = OpenPosixStateFolder(bench.State(), calls);
        ASSERT_TRUE(stateFolder);
        JournalStore store(*stateFolder);
        std::vector<std::unique_ptr<RenameModel>> models;
        std::vector<RenameModel*> folders;
        for (std::size_t folder = 0; folder < run.Folders.size(); ++folder) {
            models.push_back(std::make_unique<RenameModel>(fileSystem));
            models.back()->UseJournals(&store);
            LoadAndName(*models.back(), bench.Music()[folder], run.Folders[folder]);
            folders.push_back(models.back().get());
        }
        if (cut == Cut::Batch) {
            recorder.DieAfter(cutAfter);
        }
        // Asked before each folder is planned, once after, and before each folder's moves.
        std::size_t asked = 0;
        const std::size_t lastMoves = 2 * folders.size() + 1;
        RunSteps steps;
        steps.Stop = [&] { return run.StopBeforeLastMoves && ++asked >= lastMoves; };
        RunRename(folders, &store, steps);
        std::vector<UndoableRename> records;
        for (const auto& model : models) {
            if (std::optional<UndoableRename> record = model->TakeLastRename()) {
                records.push_back(std::move(*record));
            }
        }
        if (cut == Cut::None) {
            for (const RowOutcome& report : models.front()->Reports()) {
                ASSERT_EQ(report.State, RowState::Renamed) << "the batch itself failed";
            }
        }
        if (cut != Cut::Batch) {
            ASSERT_FALSE(records.empty());
            if (cut == Cut::Undo) {
                recorder.DieAfter(cutAfter);
            }
            if (run.UndoWholeRun) {
                std::vector<RecordedBatch*> batches;
                for (UndoableRename& record : records) {
                    batches.push_back(&record.Batch);
                }
                UndoRun(fileSystem, &store, batches);
            } else {
                models.front()->UndoRename(records.front());
            }
        }
    }
    recorder.Revive();
    if (cut == Cut::None) {
        return;
    }
    PosixFileSystem fileSystem(calls);
    const std::unique_ptr<StateFolder> stateFolder = OpenPosixStateFolder(bench.State(), calls);
    JournalStore store(*stateFolder);
    for (const std::string& music : bench.Music()) {
        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> unfinished = store.Unfinished(music, problems);
        if (!unfinished.empty()) {
            ResumeBatch(fileSystem, store, unfinished.front(), way);
        }
    }
}

struct Figures {
    std::size_t States = 0;
    std::size_t FilesChecked = 0;
    std::size_t TornJournalsSetAside = 0;
};

// What a drive promises after a power cut: every file under all its old or all its new names,
// or, where syncs are ignored, only that every file is still there exactly once.
bool AllOrNothing(PersistenceModel model) {
    return model != PersistenceModel::SyncsIgnored;
}

// Each file exactly once, under one of its own names, and nothing else: what a drive that
// ignores syncs can still be held to.
std::string EachFileOnce(const std::map<std::string, Song>& songs, const Entries& now) {
    std::map<std::string, int> seen;
    for (const auto& [name, content] : now) {
        const auto song = songs.find(content);
        const bool ownName =
            song != songs.end() &&
            (name == song->second.OldName || name == song->second.NewName || IsTemporaryName(name));
        if (!ownName || ++seen[content] > 1) {
            return name + " holds \"" + content + "\"";
        }
    }
    return seen.size() == songs.size() ? std::string() : std::string("a file was lost");
}

// The program's start-up on `state`, for each music folder: its unfinished batch is finished or
// rolled back (`way`). Answers what is wrong afterwards, or nothing.
std::string RecoverAndCheck(const Bench& bench, const CrashRecorder& recorder,
                            const DiskState& state, RecoveryWay way, PersistenceModel model,
                            Figures& figures) {
    recorder.LayOut(state);
    const std::unique_ptr<StateFolder> stateFolder = OpenStateFolder(bench.State());
    JournalStore store(*stateFolder);
    const auto& journals = state.Folders.back();
    for (std::size_t folder = 0; folder < bench.Music().size(); ++folder) {
        const std::string& music = bench.Music()[folder];
        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> unfinished = store.Unfinished(music, problems);
        // Set aside only what is not a whole journal.
        for (const JournalProblem& problem : problems) {
            const auto entry = journals.find(problem.FileName);
            const auto bytes =
                entry == journals.end() ? state.Written.end() : state.Written.find(entry->second);
            if (bytes != state.Written.end() &&
                ParseJournal(bytes->second).Defect == JournalDefect::None) {
                return "the whole journal " + problem.FileName + " was set aside";
            }
            ++figures.TornJournalsSetAside;
        }
        bool toNewNames = false;
        if (unfinished.size() > 1) {
            return music + ": more than one unfinished batch";
        }
        if (!unfinished.empty()) {
            const bool undoing = unfinished.front().Value.State == JournalState::Undoing;
            toNewNames = (way == RecoveryWay::Finish) != undoing;
            if (!ResumeBatch(PlatformFileSystem(), store, unfinished.front(), way)) {
                return music + ": the cut-off batch was left alone";
            }
            if (!store.Unfinished(music, problems).empty()) {
                return music + ": the batch is still unfinished after the recovery";
            }
        } else {
            // Nothing to recover: the batch ended (or never began) as its last journal says.
            toNewNames = store.LastComplete(music, problems).has_value();
        }
        Entries expected;
        for (const auto& [content, song] : bench.Songs(folder)) {
            expected[toNewNames ? song.NewName : song.OldName] = content;
        }
        const Entries now = SnapshotOf(music);
        if (!AllOrNothing(model)) {
            const std::string wrong = EachFileOnce(bench.Songs(folder), now);
            if (!wrong.empty()) {
                return music + ": " + wrong;
            }
            continue;
        }
        if (now != expected) {
            std::string listing;
            for (const auto& [name, content] : now) {
                listing += " " + name + "=\"" + content + "\"";
            }
            return music + ": not every file under its " + (toNewNames ? "new" : "old") +
                   " name; the folder holds" + listing;
        }
    }
    return {};
}

// What the state holds, for a failure's message.
std::string Describe(const DiskState& state) {
    std::string text;
    for (std::size_t folder = 0; folder < state.Folders.size(); ++folder) {
        text += folder + 1 == state.Folders.size() ? "; journals:"
                                                   : "; music" + std::to_string(folder) + ":";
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

std::size_t FileCount(const RunShape& run) {
    std::size_t files = 0;
    for (const auto& folder : run.Folders) {
        files += folder.size();
    }
    return files;
}

// Records one run and checks every state its power cuts can leave, under `model`.
void ExploreRun(const RunShape& run, Cut cut, std::size_t cutAfter, RecoveryWay way,
                PersistenceModel model, Figures& figures) {
    const Bench bench(run);
    CrashRecorder recorder(bench.Watched(), bench.Keep());
    RunRecorded(bench, run, recorder, cut, cutAfter, way);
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
            const std::string wrong =
                RecoverAndCheck(bench, recorder, state, recovery, model, figures);
            figures.FilesChecked += FileCount(run);
            if (!wrong.empty() && failures++ < 3) {
                ADD_FAILURE() << (recovery == RecoveryWay::Finish ? "finish" : "roll back")
                              << " after a power cut leaving" << Describe(state) << ": " << wrong;
            }
        }
    });
}

// How many changes the rename (Batch) or the undo (Undo) of `run` makes.
std::size_t ChangesOf(const RunShape& run, Cut part) {
    const Bench bench(run);
    CrashRecorder recorder(bench.Watched(), bench.Keep());
    RunRecorded(bench, run, recorder, Cut::None, 0, RecoveryWay::Finish);
    std::size_t renameChanges = 0;
    std::size_t all = 0;
    bool undoing = false;
    for (const DiskChange& change : recorder.Changes()) {
        if (change.What == DiskChange::Kind::SyncFile ||
            change.What == DiskChange::Kind::SyncFolder) {
            continue;
        }
        ++all;
        // The undo starts by marking the journal: the first file named as undoing.
        undoing = undoing || change.Name.find(".undoing.") != std::string::npos ||
                  change.ToName.find(".undoing.") != std::string::npos;
        renameChanges += undoing ? 0 : 1;
    }
    return part == Cut::Batch ? renameChanges : all - renameChanges;
}

void ExploreCuts(const RunShape& run, PersistenceModel model, Figures& figures) {
    ExploreRun(run, Cut::None, 0, RecoveryWay::Finish, model, figures);
    if (!AllOrNothing(model)) {
        return;  // what a cut-off adds is in the record of the uncut run already
    }
    for (const Cut cut : {Cut::Batch, Cut::Undo}) {
        const std::size_t changes = ChangesOf(run, cut);
        for (std::size_t cutAfter = 1; cutAfter < changes; ++cutAfter) {
            for (const RecoveryWay way : {RecoveryWay::Finish, RecoveryWay::RollBack}) {
                SCOPED_TRACE(std::string(cut == Cut::Batch ? "rename" : "undo") +
                             " cut off after " + std::to_string(cutAfter) + " changes, then " +
                             (way == RecoveryWay::Finish ? "finished" : "rolled back"));
                ExploreRun(run, cut, cutAfter, way, model, figures);
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

class CrashStates : public ::testing::TestWithParam<PersistenceModel> {};

TEST_P(CrashStates, EveryStateAPowerCutLeavesIsRecovered) {
    const auto started = std::chrono::steady_clock::now();
    Figures figures;
    const std::vector<Renaming> swapAndChain = {
        {"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"}, {"1.mp3", "2.mp3"}, {"2.mp3", "3.mp3"}};
    const struct {
        const char* what;
        RunShape run;
    } runs[] = {
        {"one folder", {{kBatch}}},
        {"a run over two folders", {{swapAndChain, swapAndChain}}},
        {"a run over two folders, stopped before the second one's moves",
         {{swapAndChain, swapAndChain}, true}},
        {"a run over two folders, undone whole", {{swapAndChain, swapAndChain}, false, true}},
    };
    for (const auto& shape : runs) {
        SCOPED_TRACE(shape.what);
        ExploreCuts(shape.run, GetParam(), figures);
        if (HasFailure()) {
            return;
        }
    }
    // With no sync kept, every folder and file of a larger batch may stop anywhere, which is
    // more states than a long run has time for; the fixed runs above already tear journals.
    if (LongRun() && AllOrNothing(GetParam())) {
        const std::uint64_t seed = TestSeed("VANTREL_CRASH_SEED");
        std::mt19937_64 random(seed);
        for (int round = 0; round < 6 && !HasFailure(); ++round) {
            RunShape run{{RandomBatch(random, 6 + random() % 14)}};
            if (round % 2 == 1) {
                run.Folders.push_back(RandomBatch(random, 2 + random() % 6));
            }
            SCOPED_TRACE("random batch " + std::to_string(round) + " of seed " +
                         std::to_string(seed));
            ExploreCuts(run, GetParam(), figures);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << NameOf(GetParam()) << ": " << figures.States << " states, " << figures.FilesChecked
              << " files checked, " << figures.TornJournalsSetAside << " torn journals set aside, "
              << seconds << " s\n";
    if (!AllOrNothing(GetParam())) {
        // Only such a drive tears a journal under its own name; it must have been tried.
        EXPECT_GT(figures.TornJournalsSetAside, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CrashStates,
                         ::testing::Values(PersistenceModel::SyncedPersistRestMayBeLost,
                                           PersistenceModel::Ext4DataOrdered,
                                           PersistenceModel::SyncsIgnored),
                         [](const ::testing::TestParamInfo<PersistenceModel>& info) {
                             switch (info.param) {
                                 case PersistenceModel::Ext4DataOrdered:
                                     return "Ext4DataOrdered";
                                 case PersistenceModel::SyncsIgnored:
                                     return "SyncsIgnored";
                                 default:
                                     return "SyncedPersistRestMayBeLost";
                             }
                         });

}  // namespace
