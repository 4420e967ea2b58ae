/*
 * Takes a test's seed from the environment or the system's random source and writes it to standard
 * output.
 */
#include "tests/cli/CliTestSeed.h"

#include <cstdlib>
#include <iostream>
#include <random>

std::uint64_t CliTestSeed() {
    const char* given = std::getenv("VANTREL_TEST_SEED");
    // The variable is read as decimal; text that does not start with a number gives 0.
    const std::uint64_t seed =
        given != nullptr ? std::strtoull(given, nullptr, 10) : std::random_device{}();
    std::cout << "seed " << seed << " (VANTREL_TEST_SEED replays it)\n";
    return seed;
}
