// Load files beside the floor under it: one directory scan with the ".mp3" filter and the
// same natural sort, with no table to fill.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/throughput/BenchFixture.h"
#include "bench/throughput/BenchTiming.h"
#include "bench/throughput/PairRatios.h"
#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "fileops/NaturalOrder.h"

namespace {

std::vector<std::string> ListAndSort(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length >= 4 && strcasecmp(entry->d_name + length - 4, ".mp3") == 0) {
            names.emplace_back(entry->d_name, length);
        }
    }
    closedir(listing);
    SortNaturally(names);
    return names;
}

struct TimedLoad {
    double Seconds;
    std::size_t EntriesFound;
};

// Each iteration lists the shared folder of state.range(0) files with `load`, which answers the
// seconds its timed part took and how many entries it found.
template <typename Load>
void LoadSharedFolder(benchmark::State& state, Load load) {
    const auto count = static_cast<int>(state.range(0));
    const std::string& folder = SharedFixtureFolder(count);
    if (folder.empty()) {
        state.SkipWithError("the fixture folder could not be made");
        return;
    }
    for (auto _ : state) {
        const TimedLoad loaded = load(folder);
        state.SetIterationTime(loaded.Seconds);
        if (loaded.EntriesFound != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every file was listed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_LoadFiles(benchmark::State& state) {
    LoadSharedFolder(state, [](const std::string& folder) {
        // Each load starts from a new window's model, as the first load after start does.
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder;
        const double seconds = SecondsTaken([&] { model.LoadFiles(); });
        return TimedLoad{seconds, static_cast<std::size_t>(model.FileCount())};
    });
}

void BM_ListAndSort(benchmark::State& state) {
    LoadSharedFolder(state, [](const std::string& folder) {
        std::vector<std::string> names;
        const double seconds = SecondsTaken([&] { names = ListAndSort(folder); });
        return TimedLoad{seconds, names.size()};
    });
}

void AtFolderSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("entries")->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadFiles)->Apply(AtFolderSizes);
BENCHMARK(BM_ListAndSort)->Apply(AtFolderSizes);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"BM_LoadFiles", "BM_ListAndSort", 1.30}});
}
