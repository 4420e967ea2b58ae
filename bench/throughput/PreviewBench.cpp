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

// Every placeholder and two optional parts, on rows whose every field a tag filled.
constexpr const char* kEveryFieldTemplate =
    "{%albumartist% - }%track% %artist% - %title%{ (%remix%)} %album% %year% %disc% %genre% "
    "[%bpm% %key%] %groupid%.mp3";

// Preview after a load and the cells typed; with `everyField`, every field's cell is filled as
// Fill from tags fills it and the template uses them all.
void RunPreview(benchmark::State& state, bool everyField) {
    const auto count = static_cast<int>(state.range(0));
    const std::string& folder = SharedFixtureFolder(count);
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder;
    model.Options = OptionsFor(state);
    if (everyField) {
        model.Options.Template = kEveryFieldTemplate;
    }
    model.LoadFiles();
    if (folder.empty() || model.FileCount() != count) {
        state.SkipWithError("the fixture folder could not be made and loaded");
        return;
    }
    // The cells the user would have typed; the load already wrote the same track texts.
    FileTable& table = model.Table();
    for (int k = 1; k <= count; ++k) {
        const RowFields row = SampleRow(k);
        table.SetCell(FileTable::Artist, k, row.Artist);
        table.SetCell(FileTable::Title, k, row.Title);
        table.SetCell(FileTable::Remix, k, row.Remix);
        if (everyField) {
            table.SetCell(FileTable::Album, k, "Album " + std::to_string(k % 50));
            table.SetCell(FileTable::Year, k, std::to_string(1990 + k % 30));
            table.SetCell(FileTable::Disc, k, "1");
            table.SetCell(FileTable::Genre, k, "Deep House");
            table.SetCell(FileTable::AlbumArtist, k, k % 2 == 0 ? "Various Artists" : "");
            table.SetCell(FileTable::Bpm, k, std::to_string(120 + k % 10));
            table.SetCell(FileTable::Key, k, std::to_string(1 + k % 12) + "A");
        }
    }
    for (auto _ : state) {
        model.Preview();
        benchmark::DoNotOptimize(model.Plan().Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Preview(benchmark::State& state) {
    RunPreview(state, false);
}

void BM_PreviewEveryField(benchmark::State& state) {
    RunPreview(state, true);
}

void AtRowCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"rows", "allFlags"})->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListAndBuildNames)->Apply(AtRowCounts);
BENCHMARK(BM_Preview)->Apply(AtRowCounts);
BENCHMARK(BM_PreviewEveryField)->Apply(AtRowCounts);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_Preview", "BM_ListAndBuildNames", 1.50},
                          {"BM_PreviewEveryField", "BM_Preview", 1.50}});
}
