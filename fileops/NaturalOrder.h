#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The order in which a folder's files are numbered, the same on every platform: ASCII letters
// compared ignoring case, runs of digits compared by value ("track2" before "track10"), and
// names that are still equal then ordered by their raw bytes, so the order is total.
bool NaturalLess(std::string_view a, std::string_view b);

void SortNaturally(std::vector<std::string>& names);
// The indices of `names` in the order SortNaturally puts them.
std::vector<std::size_t> NaturalOrderOf(const std::vector<std::string>& names);
