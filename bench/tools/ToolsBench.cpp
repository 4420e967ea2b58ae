// The naming tools over 100,000 rows beside the plain work they add to: Title Case and a
// regular-expression replace beside copying the same cells into the same edit, Preview with
// plain ASCII letters beside the plain Preview, and a nested repeat that a backtracking engine
// takes exponential time over, on one long value beside the same bytes in 1 KiB values, which
// is equal time exactly when the matching is linear.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/throughput/BenchFixture.h"
#include "bench/throughput/PairRatios.h"
#include "core/CellReplace.h"
#include "core/FileTable.h"
#include "core/RenameModel.h"
#include "core/TrackNumber.h"
#include "core/ValueEdits.h"
#include "fileops/FileSystem.h"

namespace {

// A ripper's folder: titles in capitals, artists with letters beyond ASCII on every third row.
FileTable SampleTable(int count) {
    FileTable table;
    table.SetRowCount(count + 1);
    for (int k = 1; k <= count; ++k) {
        table.SetCell(FileTable::Track, k, TrackNumberText(k));
        table.SetCell(FileTable::Artist, k,
                      (k % 3 == 0 ? "Beyonc\xC3\xA9 & M\xC3\xBCller " : "DJ Artist ") +
                          std::to_string(k % 97));
        table.SetCell(FileTable::Title, k, "SONG TITLE NUMBER " + std::to_string(k));
        table.SetCell(FileTable::Remix, k, k % 3 == 0 ? "Extended Mix" : "");
    }
    return table;
}

// The edit every tool makes, with each cell's text kept as it is: what the tools cannot do
// without.
void BM_CopyCells(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const FileTable table = SampleTable(count);
    const std::vector<CellSpot> cells = ValueCellsOfRows(count);
    for (auto _ : state) {
        std::vector<CellChange> changes;
        for (const CellSpot& cell : cells) {
            const std::string& text = table.Cell(cell.Column, cell.Row);
            changes.push_back({cell.Column, cell.Row, text, text});
        }
        benchmark::DoNotOptimize(changes.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TitleCase(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const FileTable table = SampleTable(count);
    const std::vector<CellSpot> cells = ValueCellsOfRows(count);
    for (auto _ : state) {
        std::vector<CellChange> changes = CasedCells(table, cells, CaseCommand::Title);
        benchmark::DoNotOptimize(changes.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RegexReplace(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const FileTable table = SampleTable(count);
    const std::vector<CellSpot> cells = ValueCellsOfRows(count);
    const CellReplacer replacer({"(\\w+) NUMBER (\\d+)", "\\2 \\1", true, true});
    for (auto _ : state) {
        std::vector<CellChange> changes = ReplacedCells(table, cells, replacer);
        benchmark::DoNotOptimize(changes.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Preview of a loaded folder whose rows hold the sample values; range(1) switches plain ASCII
// letters on.
void PreviewWith(benchmark::State& state, bool plainLetters) {
    const auto count = static_cast<int>(state.range(0));
    const std::string& folder = SharedFixtureFolder(count);
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder;
    model.LoadFiles();
    if (folder.empty() || model.FileCount() != count) {
        state.SkipWithError("the fixture folder could not be made and loaded");
        return;
    }
    const FileTable sample = SampleTable(count);
    for (int k = 1; k <= count; ++k) {
        for (const int column : {FileTable::Artist, FileTable::Title, FileTable::Remix}) {
            model.Table().SetCell(column, k, sample.Cell(column, k));
        }
    }
    model.Options.PlainAsciiLetters = plainLetters;
    for (auto _ : state) {
        model.Preview();
        benchmark::DoNotOptimize(model.Plan().Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Preview(benchmark::State& state) {
    PreviewWith(state, false);
}

void BM_PreviewPlainLetters(benchmark::State& state) {
    PreviewWith(state, true);
}

// "(a+)+$" on "aaa...ab", which never matches: a backtracking engine tries every split of the
// run of a's from every start. RE2 may answer it from the end at once, so the anchored
// "^(a+)+$" is timed too, which every engine has to read to the end.
std::string NoMatchValue(std::size_t bytes) {
    std::string value(bytes - 1, 'a');
    value += 'b';
    return value;
}

void NestedRepeatInOneValue(benchmark::State& state, const char* pattern) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const CellReplacer replacer({pattern, "x", true, false});
    const std::string value = NoMatchValue(bytes);
    for (auto _ : state) {
        std::string text = value;
        benchmark::DoNotOptimize(replacer.Replace(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void NestedRepeatInKiBValues(benchmark::State& state, const char* pattern) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const CellReplacer replacer({pattern, "x", true, false});
    const std::string value = NoMatchValue(1024);
    for (auto _ : state) {
        for (std::size_t done = 0; done < bytes; done += value.size()) {
            std::string text = value;
            benchmark::DoNotOptimize(replacer.Replace(text));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_NestedRepeatOneValue(benchmark::State& state) {
    NestedRepeatInOneValue(state, "(a+)+$");
}

void BM_NestedRepeatKiBValues(benchmark::State& state) {
    NestedRepeatInKiBValues(state, "(a+)+$");
}

void BM_AnchoredRepeatOneValue(benchmark::State& state) {
    NestedRepeatInOneValue(state, "^(a+)+$");
}

void BM_AnchoredRepeatKiBValues(benchmark::State& state) {
    NestedRepeatInKiBValues(state, "^(a+)+$");
}

void AtRowCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"rows"})->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void AtValueSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"bytes"})->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 17)->Arg(1 << 20)->Unit(
        benchmark::kMicrosecond);
}

BENCHMARK(BM_CopyCells)->Apply(AtRowCounts);
BENCHMARK(BM_TitleCase)->Apply(AtRowCounts);
BENCHMARK(BM_RegexReplace)->Apply(AtRowCounts);
BENCHMARK(BM_Preview)->Apply(AtRowCounts);
BENCHMARK(BM_PreviewPlainLetters)->Apply(AtRowCounts);
BENCHMARK(BM_NestedRepeatOneValue)->Apply(AtValueSizes);
BENCHMARK(BM_NestedRepeatKiBValues)->Apply(AtValueSizes);
BENCHMARK(BM_AnchoredRepeatOneValue)->Apply(AtValueSizes);
BENCHMARK(BM_AnchoredRepeatKiBValues)->Apply(AtValueSizes);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_TitleCase", "BM_CopyCells", 3.0},
                          {"BM_RegexReplace", "BM_CopyCells", 3.0},
                          {"BM_PreviewPlainLetters", "BM_Preview", 2.0},
                          {"BM_NestedRepeatOneValue", "BM_NestedRepeatKiBValues", 2.0},
                          {"BM_AnchoredRepeatOneValue", "BM_AnchoredRepeatKiBValues", 2.0}});
}
