#pragma once

#include <vector>

// A benchmark measured beside its baseline in the same run. The ratio is the subject's real
// time over the baseline's, for every argument set both of them ran with.
struct BenchmarkPair {
    const char* Subject;   // the registered function name, such as "BM_LoadFiles"
    const char* Baseline;  // the same for the baseline
    double Goal;           // the highest ratio that meets the goal; 0 when there is none
};

// The main of every throughput binary. It runs the benchmarks as Google Benchmark does, with
// five interleaved repetitions unless the command line says otherwise (so that the drift of
// a shared machine falls on both members of a pair alike), and after the table prints one
// line per pair and argument set, from the medians when there are repetitions:
//   ratio BM_Rename/files:100000 over BM_RenameAt2Loop/files:100000 = 1.04 (goal <= 1.10: met)
int RunWithRatios(int argc, char** argv, const std::vector<BenchmarkPair>& pairs);
