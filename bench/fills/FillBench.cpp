// The fills beside their floors: 10,000 rows filled from tags (warm cache) beside a
// single-threaded loop that reads only each tag's header and frames, and 100,000 rows filled
// from names beside building those rows' new names.

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/fills/MinimalTagLoop.h"
#include "bench/fills/TagFixture.h"
#include "bench/throughput/PairRatios.h"
#include "core/NamePattern.h"
#include "core/ParallelTagRead.h"
#include "core/RenameModel.h"
#include "core/TableFills.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/TagReader.h"
#include "tests/support/TempFolder.h"

namespace {

// MakeTaggedFiles turns this into a whole number of frames, 32768 / 417 + 1 = 79. The fill-tags
// tool passes the same 32 * 1024, so change both together if their figures are to stay comparable.
constexpr int kAudioBytes = 32 * 1024;

// A loaded model of a folder of its own.
struct LoadedFolder {
    // Declared before Model because members are destroyed in reverse order: the model goes first,
    // while its folder object still exists.
    TempFolder Folder{TempFolder::Place::MemoryWherePossible};
    RenameModel Model{PlatformFileSystem()};
};

// The folder of `count` files that `make` writes, made at the first call for that count and
// kept until the process ends.
template <typename Make>
LoadedFolder& FolderFor(std::map<int, std::unique_ptr<LoadedFolder>>& made, int count,
                        Make&& make) {
    // For a new count, operator[] inserts a null pointer, and the reference lets the code below
    // fill that very slot. Adding other counts later does not move a LoadedFolder, so references
    // handed out earlier stay valid.
    std::unique_ptr<LoadedFolder>& loaded = made[count];
    if (!loaded) {
        loaded = std::make_unique<LoadedFolder>();
        // What `make` returns is dropped here, so callers have to notice a short folder by
        // counting rows. The files must exist and FolderPath must be set before LoadFiles runs.
        make(loaded->Folder.Path(), count);
        loaded->Model.FolderPath = loaded->Folder.Path();
        loaded->Model.LoadFiles();
    }
    return *loaded;
}

LoadedFolder& TaggedFolder(int count) {
    // This map is separate from the one in NamedFolder, so a count of 1000 there and here means
    // two different folders.
    static std::map<int, std::unique_ptr<LoadedFolder>> made;
    return FolderFor(made, count, [](const std::string& folder, int files) {
        MakeTaggedFiles(folder, files, kAudioBytes);
    });
}

std::vector<std::string> OldNames(const RenameModel& model) {
    std::vector<std::string> names;
    // Table rows are numbered from 1 to FileCount() inclusive.
    for (int row = 1; row <= model.FileCount(); ++row) {
        names.push_back(model.Table().Cell(FileTable::OldFile, row));
    }
    return names;
}

// The model is loaded before the loop and shared by later runs, so loading is not timed, and
// passes after the first fill rows that were filled before.
void BM_FillFromTags(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RenameModel& model = TaggedFolder(count).Model;
    // Catches a fixture that was only partly written: 999 files loaded for a count of 1000 stop
    // the run here.
    if (model.FileCount() != count) {
        state.SkipWithError("the tagged folder could not be made and loaded");
        return;
    }
    for (auto _ : state) {
        const FillReport report = FillFromTags(model, PlatformTagReader(), {});
        // A partial fill would look faster than it is. SkipWithError only marks the run as failed
        // and does not leave the loop, hence the return.
        if (report.Count(RowFillOutcome::Filled) != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every row was filled");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The program's reader on the caller's thread alone: what the parallel read starts from.
void BM_ReadTagsOnOneThread(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    LoadedFolder& loaded = TaggedFolder(count);
    std::vector<std::string> paths;
    for (const std::string& name : OldNames(loaded.Model)) {
        // The paths are joined before the loop so that building strings does not count as reading.
        paths.push_back(loaded.Folder.Path() + "/" + name);
    }
    for (auto _ : state) {
        const auto results = ReadTagsInParallel(PlatformTagReader(), paths, {}, 1);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The folder is opened again in each iteration, inside the timed part, while the names are
// gathered once beforehand.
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
    static std::map<int, std::unique_ptr<LoadedFolder>> made;
    return FolderFor(made, count, [](const std::string& folder, int files) {
        const NamingOptions options;
        for (int k = 1; k <= files; ++k) {
            RowFields row = TaggedRow(k);
            // TaggedRow gives the plain number as the track; it is replaced by the track text that
            // FixtureFileName also uses.
            row.Track = TrackNumberText(k);
            // The temporary stream closes at the end of the statement, leaving an empty file.
            // Without a name the path is just the folder and a slash, which cannot be opened as a
            // file, so the row is missing later and the count in BM_FillFromNames falls short.
            std::ofstream(folder + "/" + BuildNewName(row, options).value_or(std::string()));
        }
    });
}

void BM_FillFromNames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    RenameModel& model = NamedFolder(count).Model;
    // Built once, outside the timing. The files were named with default NamingOptions, so this
    // preset has to describe names of that shape or the rows will not match.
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

// Shares its model with BM_FillFromNames, which is registered earlier and so normally runs first,
// leaving its fields in the cells. When a filter selects this benchmark alone, the cells hold just
// what LoadFiles put there.
void BM_BuildNewNames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const RenameModel& model = NamedFolder(count).Model;
    const FileTable& table = model.Table();
    for (auto _ : state) {
        for (int row = 1; row <= model.FileCount(); ++row) {
            // The braces fill RowFields by position, so the cells must stay in the order track,
            // artist, title, remix.
            std::optional<std::string> name =
                BuildNewName({table.Cell(FileTable::Track, row), table.Cell(FileTable::Artist, row),
                              table.Cell(FileTable::Title, row), table.Cell(FileTable::Remix, row)},
                             model.Options);
            benchmark::DoNotOptimize(name->data());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The small sizes are for the smoke run of the test build.
void AtFileCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("files")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}
void AtRowCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("rows")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// With all benchmarks selected, this one makes the tagged folder for each size, and the next two
// find it in the map.
BENCHMARK(BM_FillFromTags)->Apply(AtFileCounts);
BENCHMARK(BM_ReadTagsOnOneThread)->Apply(AtFileCounts);
BENCHMARK(BM_MinimalTagLoop)->Apply(AtFileCounts);
BENCHMARK(BM_FillFromNames)->Apply(AtRowCounts);
BENCHMARK(BM_BuildNewNames)->Apply(AtRowCounts);

}  // namespace

// The pairs refer to benchmarks by text, so renaming a BM_ function means changing its name here
// too; the compiler will not point it out.
int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_FillFromTags", "BM_MinimalTagLoop", 1.0},
                          {"BM_ReadTagsOnOneThread", "BM_MinimalTagLoop", 0.0},
                          {"BM_FillFromNames", "BM_BuildNewNames", 2.0}});
}
