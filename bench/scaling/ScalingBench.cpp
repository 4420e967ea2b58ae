// ReplaceAll and BuildNewName on inputs of 1 KB, 100 KB and 1 MB (and up to 100,000
// placeholders): each is linear, so from the smallest size to the largest the time should grow
// about a thousandfold, and the fitted complexity reads O(N). The inputs are full of
// occurrences, which is where a replace that edits the text in place turns quadratic.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/NewNameBuilder.h"
#include "core/TextSubstitution.h"

namespace {

constexpr std::int64_t kOneKilobyte = 1 << 10;
constexpr std::int64_t kHundredKilobytes = 100 << 10;
constexpr std::int64_t kOneMegabyte = 1 << 20;

// `piece` repeated up to exactly `size` bytes.
std::string Repeated(std::string_view piece, std::int64_t size) {
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    while (text.size() < static_cast<std::size_t>(size)) {
        text.append(piece.substr(0, static_cast<std::size_t>(size) - text.size()));
    }
    return text;
}

NamingOptions AllRulesOn(std::string templateText) {
    NamingOptions options;
    options.Template = std::move(templateText);
    options.c0 = options.c1 = options.c2 = options.c3 = options.c4 = options.c5 = true;
    return options;
}

void ReplaceAllOn(benchmark::State& state, std::string_view piece, std::string_view oldText,
                  std::string_view newText) {
    const std::string input = Repeated(piece, state.range(0));
    for (auto _ : state) {
        std::string s = input;
        ReplaceAll(s, oldText, newText);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// An occurrence every two bytes, each removed.
void BM_ReplaceAllRemovingPairs(benchmark::State& state) {
    ReplaceAllOn(state, "()", "()", "");
}

// One long run of underscores, shortened: an occurrence every three bytes.
void BM_ReplaceAllShorteningRun(benchmark::State& state) {
    ReplaceAllOn(state, "_", "___", "__");
}

// Every byte an occurrence, each replaced by a longer text.
void BM_ReplaceAllGrowing(benchmark::State& state) {
    ReplaceAllOn(state, " ", " ", "%track%");
}

void BuildNewNameOn(benchmark::State& state, const RowFields& fields,
                    const NamingOptions& options) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildNewName(fields, options));
    }
    state.SetComplexityN(state.range(0));
}

// A template of N bytes mixing placeholders with every text the rules act on.
void BM_BuildNewNameLongTemplate(benchmark::State& state) {
    const RowFields fields = {"01", "Some Artist", "Title", ""};
    const std::string_view piece = "%track%_%artist% (%remix%) ___%title%_.MP3 ";
    BuildNewNameOn(state, fields, AllRulesOn(Repeated(piece, state.range(0))));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same with a template that changes at every call, as it does when the user edits it
// between two previews: nothing worked out for the last template can be used again.
void BM_BuildNewNameChangingTemplate(benchmark::State& state) {
    const RowFields fields = {"01", "Some Artist", "Title", ""};
    const std::string_view piece = "%track%_%artist% (%remix%) ___%title%_.MP3 ";
    NamingOptions first = AllRulesOn(Repeated(piece, state.range(0)));
    NamingOptions second = first;
    second.Template.back() = 'x';
    bool useFirst = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildNewName(fields, useFirst ? first : second));
        useFirst = !useFirst;
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The usual template with an Artist cell of N bytes, itself full of such text.
void BM_BuildNewNameLongCell(benchmark::State& state) {
    const RowFields fields = {"01", Repeated("Ab _ () ___ ", state.range(0)), "Title", ""};
    BuildNewNameOn(state, fields, AllRulesOn(NamingOptions().Template));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// N placeholders, one after the other, each filled with a blank that later becomes "_".
void BM_BuildNewNamePlaceholders(benchmark::State& state) {
    const RowFields fields = {" ", "A", "B", ""};
    std::string templateText;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        templateText += i % 2 == 0 ? "%track%" : "%artist%";
    }
    BuildNewNameOn(state, fields, AllRulesOn(std::move(templateText)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void InputSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(kOneKilobyte)->Arg(kHundredKilobytes)->Arg(kOneMegabyte);
    benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

void PlaceholderCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000);
    benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_ReplaceAllRemovingPairs)->Apply(InputSizes);
BENCHMARK(BM_ReplaceAllShorteningRun)->Apply(InputSizes);
BENCHMARK(BM_ReplaceAllGrowing)->Apply(InputSizes);
BENCHMARK(BM_BuildNewNameLongTemplate)->Apply(InputSizes);
BENCHMARK(BM_BuildNewNameChangingTemplate)->Apply(InputSizes);
BENCHMARK(BM_BuildNewNameLongCell)->Apply(InputSizes);
BENCHMARK(BM_BuildNewNamePlaceholders)->Apply(PlaceholderCounts);
