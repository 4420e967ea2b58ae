/*
 * Runs the registered benchmarks, then prints how each subject's time compares with its
 * baseline's. RunWithRatios hands the benchmark library a RatioCollector as its display reporter,
 * which passes the runs on to the default reporter and keeps one time per function and argument
 * set. Once the library has finished, PrintRatios reads those times back pair by pair, so the
 * ratio lines follow the normal output. The flags have to be parsed before the collector is built,
 * because they choose the reporter it wraps.
 */
#include "bench/throughput/PairRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fileops/NaturalOrder.h"

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// Shows every run through the reporter the command line chose and keeps, for each benchmark
// function and argument set, the seconds per iteration that the ratios are made of.
class RatioCollector final : public benchmark::BenchmarkReporter {
public:
    explicit RatioCollector(std::unique_ptr<benchmark::BenchmarkReporter> display)
        : m_display(std::move(display)) {}

    bool ReportContext(const Context& context) override {
        return m_display->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        m_display->ReportRuns(runs);
        for (const Run& run : runs) {
            Keep(run);
        }
    }

    void Finalize() override { m_display->Finalize(); }

    // Seconds per iteration, or a negative number when the run is missing or failed.
    double Seconds(const std::string& function, const std::string& args) const {
        // The key has to be joined exactly as in Keep; for a benchmark without arguments it ends
        // in the slash.
        const auto found = m_seconds.find(function + "/" + args);
        return found != m_seconds.end() ? found->second : -1.0;
    }

    // The argument sets the function ran with, smallest first.
    std::vector<std::string> ArgsOf(const std::string& function) const {
        const auto found = m_argsOf.find(function);
        if (found == m_argsOf.end()) {
            return {};
        }
        std::vector<std::string> args = found->second;
        std::sort(args.begin(), args.end(), NaturalLess);
        return args;
    }

private:
    // A median wins over single runs, whichever arrives first; without one, the last single run
    // stays. Failed runs and the other aggregates change nothing.
    void Keep(const Run& run) {
        if (run.error_occurred) {
            return;
        }
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !isMedian) {
            return;
        }
        const std::string key = run.run_name.function_name + "/" + run.run_name.args;
        if (!isMedian && m_fromMedian.count(key) != 0) {
            return;
        }
        // Tested before the store below, so that repeated runs of one key list its argument set
        // only once.
        if (m_seconds.count(key) == 0) {
            m_argsOf[run.run_name.function_name].push_back(run.run_name.args);
        }
        // The adjusted time is per iteration in the run's own unit: 12 in milliseconds, divided by
        // 1000, is kept as 0.012 seconds.
        m_seconds[key] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (isMedian) {
            m_fromMedian.insert(key);
        }
    }

    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    std::map<std::string, double> m_seconds;
    std::set<std::string> m_fromMedian;
    std::map<std::string, std::vector<std::string>> m_argsOf;
};

void PrintRatios(const RatioCollector& collector, const BenchmarkPair& pair) {
    for (const std::string& args : collector.ArgsOf(pair.Subject)) {
        const double subject = collector.Seconds(pair.Subject, args);
        const double baseline = collector.Seconds(pair.Baseline, args);
        // Catches the -1 of a missing or failed baseline, and a zero that could not be divided by.
        if (baseline <= 0.0) {
            continue;
        }
        const double ratio = subject / baseline;
        std::printf("ratio %s/%s over %s/%s = %.2f", pair.Subject, args.c_str(), pair.Baseline,
                    args.c_str(), ratio);
        if (pair.Goal > 0.0) {
            std::printf(" (goal <= %.2f: %s)", pair.Goal, ratio <= pair.Goal ? "met" : "missed");
        }
        std::printf("\n");
    }
}

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<BenchmarkPair>& pairs) {
    // Defaults go first so that the same flags given on the command line win.
    std::vector<char*> arguments{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    arguments.insert(arguments.end(), {repetitions, interleaving, aggregatesOnly});
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    // Added after the count is taken, so the array ends in a null pointer as argv does, while
    // count leaves it out.
    arguments.push_back(nullptr);

    benchmark::Initialize(&count, arguments.data());
    // Initialize has removed the flags it knows, so anything left after the program name is an
    // error.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    RatioCollector collector{
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter())};
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const BenchmarkPair& pair : pairs) {
        PrintRatios(collector, pair);
    }
    benchmark::Shutdown();
    return 0;
}
