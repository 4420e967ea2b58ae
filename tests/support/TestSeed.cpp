/*
 * Settles on one seed and prints it before returning it.
 */
#include "tests/support/TestSeed.h"

#include <cstdlib>
#include <iostream>
#include <random>

std::uint64_t TestSeed(const char* variable, std::optional<std::uint64_t> fallback) {
    const char* given = std::getenv(variable);
    // Read as decimal; text that does not start with a number gives 0.
    const std::uint64_t seed = given != nullptr ? std::strtoull(given, nullptr, 10)
                                                : fallback.value_or(std::random_device{}());
    // endl flushes, so the seed is out even if the test then crashes.
    std::cout << variable << "=" << seed << std::endl;
    return seed;
}
