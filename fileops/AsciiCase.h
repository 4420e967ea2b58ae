#pragma once

#include <string_view>

// Comparisons that fold the letters A-Z to a-z and compare every other byte exactly, the way
// drives that ignore letter case treat plain Latin names.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);
