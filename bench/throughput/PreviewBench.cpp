// The whole Preview action (the plan: names, refusals, moves and result lines) beside its floor,
// one listing of the folder plus every row's name built.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/throughput/BenchFixture.h"
#include "bench/throughput/PairRatios.h"
#include "core/NewNameBuilder.h"
#include "core/RenameModel.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"

namespace {

// What a user types into row k of a DJ's folder: long enough values with spaces, and a remix
// on every third row.
RowFields SampleRow(int k) {
    return {TrackNumberText(k), "DJ Artist " + std::to_string(k % 97),
            "Song Title Number " + std::to_string(k), k % 3 == 0 ? "Extended Mix" : ""};
}

std::vector<RowFields> SampleRows(int count) {
    std::vector<RowFields> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        rows.push_back(SampleRow(k));
    }
    return rows;
}

// The starting options, or every rule switched on.
NamingOptions OptionsFor(const benchmark::State& state) {
    NamingOptions options;
    if (state.range(1) != 0) {
        options.c0 = options.c1 = options.c2 = options.c3 = options.c4 = options.c5 = true;
    }
    return options;
}

// What no Preview can do without: list the folder once and build every row's name.
void BM_ListAndBuildNames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::string& folder = SharedFixtureFolder(count);
    const std::vector<RowFields> rows = SampleRows(count);
    const NamingOptions options = OptionsFor(state);
    for (auto _ : state) {
        std::vector<std::string> listed = PlatformFileSystem().FindEntries(folder + "/*");
        std::vector<std::string> names;
        names.reserve(rows.size());
        for (const RowFields& row : rows) {
            names.push_back(BuildNewName(row, options).value_or(std::string()));
        }
        benchmark::DoNotOptimize(listed.data());
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Preview(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::string& folder = SharedFixtureFolder(count);
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder;
    model.Options = OptionsFor(state);
    model.LoadFiles();
    if (folder.empty() || model.FileCount() != count) {
        state.SkipWithError("the fixture folder could not be made and loaded");
        return;
    }
    // The cells the user would have typed; the load already wrote the same track texts.
    for (int k = 1; k <= count; ++k) {
        const RowFields row = SampleRow(k);
        model.Table().SetCell(FileTable::Artist, k, row.Artist);
        model.Table().SetCell(FileTable::Title, k, row.Title);
        model.Table().SetCell(FileTable::Remix, k, row.Remix);
    }
    for (auto _ : state) {
        model.Preview();
        benchmark::DoNotOptimize(model.Plan().Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void AtRowCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"rows", "allFlags"})->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListAndBuildNames)->Apply(AtRowCounts);
BENCHMARK(BM_Preview)->Apply(AtRowCounts);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"BM_Preview", "BM_ListAndBuildNames", 1.50}});
}
