#pragma once

#include <cstdint>

// The seed of a test that picks its moments at random: VANTREL_TEST_SEED when set, else a fresh
// one. Printed either way, so that a failing run can be replayed.
std::uint64_t CliTestSeed();
