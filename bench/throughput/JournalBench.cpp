// What the journal costs: a whole job (load and rename) with its journal beside the same job
// without one, the undo of a journalled rename beside the rename, and the undo of a run over
// many folders beside the run. The folders are made
// afresh outside the timed region. Both the renamed folder and the journal folder are on the
// disk under the system's temporary folder (ext4 here), as a user's music and home are, so the
// journal's fsync counts, and so do the disk's own costs of a rename.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "bench/throughput/BenchFixture.h"
#include "bench/throughput/BenchTiming.h"
#include "bench/throughput/PairRatios.h"
#include "core/BatchJournal.h"
#include "core/Journal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "core/RenameRun.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// A journal folder on the disk, emptied before each measurement so that the store's bounds
// never remove files inside the timed region. Its name is this process's own, so that two runs
// of the benchmark at once never empty each other's.
class DiskStateFolder {
public:
    DiskStateFolder()
        : m_path((std::filesystem::temp_directory_path() /
                  ("vantrel-bench-journals-" + std::to_string(getpid())))
                     .string()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        m_folder = OpenStateFolder(m_path);
    }
    ~DiskStateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Empties the folder it holds open. The removals are synced here, so that the fsync of the
    // next journal does not commit them inside the timed part.
    void Clear() {
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            std::filesystem::remove(entry.path());
        }
        sync();
    }
    // Whether each measurement did write its journal, so that the figures are of a journal.
    // As the store lists it: the file that batches hold their names in is no journal.
    bool HoldsOneJournal() const { return m_folder->Names().size() == 1; }
    StateFolder* Folder() { return m_folder.get(); }

private:
    std::string m_path;
    std::unique_ptr<StateFolder> m_folder;
};

bool EndsWith(const std::string& name, const std::string& suffix) {
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), std::string::npos, suffix) == 0;
}

// Each iteration makes a fresh folder on the disk, hands it to `timed`, which answers the
// seconds its timed part took, and checks that every file then bears a name ending in
// `suffix`: the old and the new names both begin with the track text, and differ in what
// follows it. The disk is synced before the timed part: a user's folder was written long
// before the rename, and the journal's fsync would otherwise also commit the making of the
// fixture (and the removal of the last one).
template <typename Timed>
void OnFreshFolders(benchmark::State& state, const std::string& suffix, Timed timed) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TempFolder folder(TempFolder::Place::TempDirectory);
        if (folder.Path().empty() || !MakeFixtureFiles(folder.Path(), count)) {
            state.SkipWithError("the fixture folder could not be made");
            break;
        }
        sync();
        state.SetIterationTime(timed(folder.Path()));
        std::size_t matching = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            matching += EndsWith(entry.path().filename().string(), suffix) ? 1 : 0;
        }
        if (matching != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every file has the name it should have");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void ExpectOneJournal(benchmark::State& state, const DiskStateFolder& journals) {
    if (!journals.HoldsOneJournal()) {
        state.SkipWithError("the journal was not written");
    }
}

constexpr const char* kNewSuffix = "_Artist_-_Title__kv71.mp3";
constexpr const char* kOldSuffix = " Untitled Track.mp3";

void BM_LoadRename(benchmark::State& state) {
    OnFreshFolders(state, kNewSuffix, [](const std::string& folder) {
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder;
        return SecondsTaken([&] {
            model.LoadFiles();
            model.Rename();
        });
    });
}

void BM_LoadRenameJournalled(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    OnFreshFolders(state, kNewSuffix, [&](const std::string& folder) {
        journals.Clear();
        RenameModel model(PlatformFileSystem());
        model.UseJournals(&store);
        model.FolderPath = folder;
        const double seconds = SecondsTaken([&] {
            model.LoadFiles();
            model.Rename();
        });
        ExpectOneJournal(state, journals);
        return seconds;
    });
}

// The journal's own work in a Rename: the journal written with fsync and marked at its end,
// without the moves between. Over BM_LoadRename it is the share the journal adds to a whole
// job, steadier on a busy machine than the difference of two whole jobs. It is a rename run
// stopped before its first move: timed from the moment every folder is planned, when the run
// asks whether to stop for the second time, to its end; the third time, before the moves, the
// answer is yes.
void BM_JournalAlone(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    OnFreshFolders(state, kOldSuffix, [&](const std::string& folder) {
        journals.Clear();
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder;
        model.LoadFiles();
        RenameModel* const folders[] = {&model};
        int asked = 0;
        std::chrono::steady_clock::time_point planned;
        RunSteps steps;
        steps.Stop = [&] {
            if (++asked == 2) {
                planned = std::chrono::steady_clock::now();
            }
            return asked == 3;
        };
        RunRename(folders, &store, steps);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - planned;
        ExpectOneJournal(state, journals);
        if (asked != 3) {
            state.SkipWithError("the run did not stop before its moves");
        }
        return seconds.count();
    });
}

void BM_RenameJournalled(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    OnFreshFolders(state, kNewSuffix, [&](const std::string& folder) {
        journals.Clear();
        RenameModel model(PlatformFileSystem());
        model.UseJournals(&store);
        model.FolderPath = folder;
        model.LoadFiles();
        const double seconds = SecondsTaken([&] { model.Rename(); });
        ExpectOneJournal(state, journals);
        return seconds;
    });
}

void BM_UndoRename(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    OnFreshFolders(state, kOldSuffix, [&](const std::string& folder) {
        journals.Clear();
        RenameModel model(PlatformFileSystem());
        model.UseJournals(&store);
        model.FolderPath = folder;
        model.LoadFiles();
        model.Rename();
        std::optional<UndoableRename> record = model.TakeLastRename();
        ExpectOneJournal(state, journals);
        sync();  // as after the fixture: the undo's fsync is not to commit the rename as well
        return SecondsTaken([&] { model.UndoRename(*record); });
    });
}

// A library of `folders` fresh folders of `files` files each on the disk, loaded into one model
// per folder as a command-line run over them loads them.
class FreshLibrary {
public:
    FreshLibrary(int folders, int files) : m_root(TempFolder::Place::TempDirectory) {
        for (int index = 0; index < folders; ++index) {
            const std::string name = "album" + std::to_string(index);
            m_root.AddFolder(name);
            if (!MakeFixtureFiles(m_root.PathOf(name), files)) {
                m_models.clear();
                return;
            }
            m_models.push_back(std::make_unique<RenameModel>(PlatformFileSystem()));
            m_folders.push_back(m_models.back().get());
        }
    }

    bool Made() const { return !m_models.empty(); }
    void Load(JournalStore& store) {
        for (int index = 0; index < static_cast<int>(m_models.size()); ++index) {
            m_models[index]->UseJournals(&store);
            m_models[index]->FolderPath = m_root.PathOf("album" + std::to_string(index));
            m_models[index]->LoadFiles();
        }
    }
    std::span<RenameModel* const> Folders() const { return m_folders; }
    // Whether every file of every folder bears a name ending in `suffix`.
    bool AllEndIn(const std::string& suffix, int files) const {
        for (int index = 0; index < static_cast<int>(m_models.size()); ++index) {
            int matching = 0;
            for (const auto& entry : std::filesystem::directory_iterator(
                     m_root.PathOf("album" + std::to_string(index)))) {
                matching += EndsWith(entry.path().filename().string(), suffix) ? 1 : 0;
            }
            if (matching != files) {
                return false;
            }
        }
        return true;
    }

private:
    TempFolder m_root;
    std::vector<std::unique_ptr<RenameModel>> m_models;
    std::vector<RenameModel*> m_folders;
};

// The run's journal written, its folders' moves and its end, over loaded folders.
void BM_RenameRun(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    const auto folders = static_cast<int>(state.range(0));
    const auto files = static_cast<int>(state.range(1));
    for (auto _ : state) {
        journals.Clear();
        FreshLibrary library(folders, files);
        if (!library.Made()) {
            state.SkipWithError("the fixture folders could not be made");
            break;
        }
        library.Load(store);
        sync();
        state.SetIterationTime(SecondsTaken([&] { RunRename(library.Folders(), &store, {}); }));
        ExpectOneJournal(state, journals);
        if (!library.AllEndIn(kNewSuffix, files)) {
            state.SkipWithError("not every file has its new name");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * folders * files);
}

// The undo of such a run, one undo for all its folders.
void BM_UndoRun(benchmark::State& state) {
    DiskStateFolder journals;
    JournalStore store(*journals.Folder());
    const auto folders = static_cast<int>(state.range(0));
    const auto files = static_cast<int>(state.range(1));
    for (auto _ : state) {
        journals.Clear();
        FreshLibrary library(folders, files);
        if (!library.Made()) {
            state.SkipWithError("the fixture folders could not be made");
            break;
        }
        library.Load(store);
        RunRename(library.Folders(), &store, {});
        std::vector<UndoableRename> records;
        std::vector<RecordedBatch*> batches;
        for (RenameModel* folder : library.Folders()) {
            records.push_back(*folder->TakeLastRename());
        }
        for (UndoableRename& record : records) {
            batches.push_back(&record.Batch);
        }
        ExpectOneJournal(state, journals);
        sync();  // as after the fixture: the undo's fsync is not to commit the rename as well
        state.SetIterationTime(
            SecondsTaken([&] { UndoRun(PlatformFileSystem(), &store, batches); }));
        if (!library.AllEndIn(kOldSuffix, files)) {
            state.SkipWithError("not every file has its old name back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * folders * files);
}

// The journal's text alone, from a batch held in memory: what writing it costs apart from the
// identities and the disk. Old names with spaces, which are escaped, and plain new ones.
void BM_WriteJournal(benchmark::State& state) {
    std::vector<Journal> sections(1);
    Journal& journal = sections.front();
    journal.BatchId = "20261222T081938000001Z-00000001";
    journal.Folder = "/home/user/Music/Some Album";
    for (std::int64_t k = 0; k < state.range(0); ++k) {
        const std::string number = std::to_string(k);
        journal.Files.push_back(
            {"track " + number + " - Some Artist - Some Title.mp3",
             number + "_Some_Artist_-_Some_Title__kv71.mp3",
             "",
             {2049, static_cast<std::uint64_t>(1000000 + k), 4000000, 1766391578123456789}});
        journal.Steps.push_back({static_cast<std::uint32_t>(k), false});
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        WriteJournal(journal.BatchId, SectionsOf(sections), [&bytes](std::string_view block) {
            bytes += block.size();
            benchmark::DoNotOptimize(block.data());
            return true;
        });
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void AtFolderSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("files")->Arg(10000)->Arg(100000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadRename)->Apply(AtFolderSizes);
BENCHMARK(BM_LoadRenameJournalled)->Apply(AtFolderSizes);
BENCHMARK(BM_JournalAlone)->Apply(AtFolderSizes);
BENCHMARK(BM_RenameJournalled)->Apply(AtFolderSizes);
BENCHMARK(BM_UndoRename)->Apply(AtFolderSizes);
BENCHMARK(BM_RenameRun)
    ->ArgNames({"folders", "files"})
    ->Args({20, 100})
    ->Args({200, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRun)
    ->ArgNames({"folders", "files"})
    ->Args({20, 100})
    ->Args({200, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJournal)
    ->ArgName("files")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_LoadRenameJournalled", "BM_LoadRename", 1.05},
                          {"BM_JournalAlone", "BM_LoadRename", 0.05},
                          {"BM_UndoRename", "BM_RenameJournalled", 1.20},
                          {"BM_UndoRun", "BM_RenameRun", 1.20}});
}
