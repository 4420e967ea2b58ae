#pragma once

#include <cstdint>
#include <optional>

// The seed of a test that draws its cases or its moments at random: the number in the
// environment variable `variable` when it is set, else `fallback` when given, else a fresh one.
// Printed either way as "VARIABLE=seed", so that a failing run can be replayed.
std::uint64_t TestSeed(const char* variable, std::optional<std::uint64_t> fallback = std::nullopt);
