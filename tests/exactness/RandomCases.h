#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/exactness/NamingCase.h"

// A fixed-seed source of random inputs: the same sequence on every run and every platform (the
// engine's output is fixed by the language; no distribution class is used). Texts are made of
// pieces that the naming rules react to: placeholders right and wrong, stray percent signs,
// underscores, blanks, parentheses, extensions in both cases and bytes above 127.
class RandomCases {
public:
    explicit RandomCases(std::uint64_t seed) : m_engine(seed) {}

    // A case with the rule flags given as bits, so that a caller can go through all 64. One
    // case in three keeps the template of the case before, as the rows of one Preview do.
    NamingCase NextNamingCase(unsigned ruleFlags);
    ReplaceCase NextReplaceCase();

private:
    std::size_t Below(std::size_t bound);
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    std::string Pieces(const std::vector<std::string_view>& pieces, std::size_t maxCount);
    std::string Template();
    std::string Field();

    std::mt19937_64 m_engine;
    std::string m_lastTemplate;
};
