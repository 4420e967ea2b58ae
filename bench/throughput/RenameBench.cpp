// Rename beside the floor under it: the same renames, in the same order, as bare
// renameat2(RENAME_NOREPLACE) calls on one folder descriptor; and a batch of nothing but swaps
// beside a plain batch of the same size and the same kind of names. Every iteration renames a
// folder made afresh outside the timed region.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/throughput/BenchFixture.h"
#include "bench/throughput/BenchTiming.h"
#include "bench/throughput/PairRatios.h"
#include "core/FileTable.h"
#include "core/NewNameBuilder.h"
#include "core/RenameModel.h"
#include "core/RowCounts.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace {

struct RenamePair {
    std::string OldName;
    std::string NewName;
};

// Each fixture file and the name a model with its starting inputs gives it after a load.
std::vector<RenamePair> RenamesOfFixture(int count) {
    const RenameModel defaults(PlatformFileSystem());
    std::vector<RenamePair> renames;
    for (int k = 1; k <= count; ++k) {
        const RowFields row{TrackNumberText(k), defaults.DefaultArtist, defaults.DefaultTitle, ""};
        renames.push_back({FixtureFileName(k), BuildNewName(row, defaults.Options).value_or("")});
    }
    return renames;
}

// Whether the folder now holds exactly the new names, so both members of the pair are seen to
// have done the same work.
bool HoldsNewNames(const std::string& folder, const std::vector<RenamePair>& renames) {
    std::vector<std::string> expected;
    for (const RenamePair& rename : renames) {
        expected.push_back(rename.NewName);
    }
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    return found == expected;
}

// Each iteration makes a fresh folder, lets `timedRename` rename it and answer the seconds its
// timed part took, and checks that the folder then holds exactly the new names.
template <typename TimedRename>
void RenameFreshFolders(benchmark::State& state, TimedRename timedRename) {
    const auto count = static_cast<int>(state.range(0));
    const std::vector<RenamePair> renames = RenamesOfFixture(count);
    for (auto _ : state) {
        const TempFolder folder(TempFolder::Place::MemoryWherePossible);
        if (!MakeFixtureFiles(folder.Path(), count)) {
            state.SkipWithError("the fixture folder could not be made");
            break;
        }
        state.SetIterationTime(timedRename(folder.Path(), renames));
        if (!HoldsNewNames(folder.Path(), renames)) {
            state.SkipWithError("not every file got its new name");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Rename(benchmark::State& state) {
    RenameFreshFolders(state, [](const std::string& folder, const std::vector<RenamePair>&) {
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder;
        model.LoadFiles();
        return SecondsTaken([&] { model.Rename(); });
    });
}

void BM_RenameAt2Loop(benchmark::State& state) {
    RenameFreshFolders(
        state, [](const std::string& folder, const std::vector<RenamePair>& renames) {
            return SecondsTaken([&] {
                const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                for (const RenamePair& rename : renames) {
                    renameat2(folderFd, rename.OldName.c_str(), folderFd, rename.NewName.c_str(),
                              RENAME_NOREPLACE);
                }
                close(folderFd);
            });
        });
}

// Loads the folder and names row k "<name of file k's partner>" (swapped: the file next to it
// in the listing, so every pair trades names) or "<its own name>.x" (plain), outside the timed
// part; the timed part is the Rename, plan included. Checks every file then bears the name
// it was to get.
void RenameByCells(benchmark::State& state, bool swapped) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TempFolder folder(TempFolder::Place::MemoryWherePossible);
        if (count % 2 != 0 || !MakeFixtureFiles(folder.Path(), count)) {
            state.SkipWithError("the fixture folder could not be made");
            break;
        }
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder.Path();
        model.LoadFiles();
        model.Options.Template = "%artist%";
        // The names hold blanks: no rule may change them.
        model.Options.c0 = model.Options.c1 = model.Options.c2 = model.Options.c5 = false;
        std::vector<std::string> expected;
        for (int row = 1; row <= count; ++row) {
            const int partner = row % 2 == 1 ? row + 1 : row - 1;
            const std::string& own = model.Table().Cell(FileTable::OldFile, row);
            std::string name =
                swapped ? model.Table().Cell(FileTable::OldFile, partner) : own + ".x";
            model.Table().SetCell(FileTable::Artist, row, name);
            expected.push_back(std::move(name));
        }
        state.SetIterationTime(SecondsTaken([&] { model.Rename(); }));
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        if (found != expected ||
            CountRows(model.Reports()).Of(RowState::Renamed) != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every file got its new name");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RenameAllSwapped(benchmark::State& state) {
    RenameByCells(state, true);
}

void BM_RenamePlainByCells(benchmark::State& state) {
    RenameByCells(state, false);
}

void AtFolderSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("files")->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Rename)->Apply(AtFolderSizes);
BENCHMARK(BM_RenameAt2Loop)->Apply(AtFolderSizes);
BENCHMARK(BM_RenameAllSwapped)->Apply(AtFolderSizes);
BENCHMARK(BM_RenamePlainByCells)->Apply(AtFolderSizes);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_Rename", "BM_RenameAt2Loop", 1.10},
                          {"BM_RenameAllSwapped", "BM_RenamePlainByCells", 2.20}});
}
