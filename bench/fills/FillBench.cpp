// The fills beside their floors: 10,000 rows filled from tags (warm cache) beside a
// single-threaded loop that reads only each tag's header and frames, and 100,000 rows filled
// from names beside building those rows' new names.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/fills/MinimalTagLoop.h"
#include "bench/fills/TagFixture.h"
#include "bench/throughput/PairRatios.h"
#include "core/NamePattern.h"
#include "core/RenameModel.h"
#include "core/TableFills.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/TagReader.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kAudioBytes = 32 * 1024;

// A loaded model of `count` files, made once per count and kept for the process.
struct LoadedFolder {
    TempFolder Folder{TempFolder::Place::MemoryWherePossible};
    RenameModel Model{PlatformFileSystem()};
};

LoadedFolder& TaggedFolder(int count) {
    static LoadedFolder loaded;
    static int made = 0;
    if (made != count) {
        made = count;
        MakeTaggedFiles(loaded.Folder.Path(), count, kAudioBytes);
        loaded.Model.FolderPath = loaded.Folder.Path();
        loaded.Model.LoadFiles();
    }
    return loaded;
}

std::vector<std::string> OldNames(const RenameModel& model) {
    std::vector<std::string> names;
    for (int row = 1; row <= model.FileCount(); ++row) {
        names.push_back(model.Table().Cell(FileTable::OldFile, row));
    }
    return names;
}

void BM_FillFromTags(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RenameModel& model = TaggedFolder(count).Model;
    if (model.FileCount() != count) {
        state.SkipWithError("the tagged folder could not be made and loaded");
        return;
    }
    for (auto _ : state) {
        const FillReport report = FillFromTags(model, PlatformTagReader(), {});
        if (report.Count(RowFillOutcome::Filled) != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every row was filled");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_MinimalTagLoop(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    LoadedFolder& loaded = TaggedFolder(count);
    const std::vector<std::string> names = OldNames(loaded.Model);
    for (auto _ : state) {
        const std::vector<TagFields> fields = ReadNeededFramesLoop(loaded.Folder.Path(), names);
        if (fields.size() != names.size() || fields.back().Artist.empty()) {
            state.SkipWithError("the loop did not read the fixture");
            return;
        }
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A folder of `count` empty files named as the program names TaggedRow(k) with the starting
// options, loaded.
LoadedFolder& NamedFolder(int count) {
    static LoadedFolder loaded;
    static int made = 0;
    if (made != count) {
        made = count;
        const NamingOptions options;
        for (int k = 1; k <= count; ++k) {
            RowFields row = TaggedRow(k);
            row.Track = TrackNumberText(k);
            std::ofstream(loaded.Folder.Path() + "/" + BuildNewName(row, options).value());
        }
        loaded.Model.FolderPath = loaded.Folder.Path();
        loaded.Model.LoadFiles();
    }
    return loaded;
}

void BM_FillFromNames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RenameModel& model = NamedFolder(count).Model;
    const NamePattern pattern(kTemplatePresets[0], model.Options, true);
    for (auto _ : state) {
        const FillReport report = FillFromNames(model, pattern, {});
        if (report.Count(RowFillOutcome::Filled) != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every name matched");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BuildNewNames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const RenameModel& model = NamedFolder(count).Model;
    const FileTable& table = model.Table();
    for (auto _ : state) {
        for (int row = 1; row <= model.FileCount(); ++row) {
            std::string name =
                BuildNewName({table.Cell(FileTable::Track, row), table.Cell(FileTable::Artist, row),
                              table.Cell(FileTable::Title, row), table.Cell(FileTable::Remix, row)},
                             model.Options)
                    .value();
            benchmark::DoNotOptimize(name.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FillFromTags)->ArgName("files")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalTagLoop)->ArgName("files")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFromNames)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNewNames)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_FillFromTags", "BM_MinimalTagLoop", 1.0},
                          {"BM_FillFromNames", "BM_BuildNewNames", 2.0}});
}
