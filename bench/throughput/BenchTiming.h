#pragma once

#include <chrono>

// Runs `action` once and answers the seconds it took by the steady clock. The benchmarks time
// only the action this way (with UseManualTime), so that making and removing their folders,
// which costs as much as the action itself, stays out of every figure.
template <typename Action>
double SecondsTaken(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
