#pragma once

#include <string>
#include <string_view>

// The one ASCII lower-caser: 'A'..'Z' become 'a'..'z', every other byte, accented letters
// included, stays as it is.
constexpr char LowerAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LowerAscii(std::string_view s);

// Comparisons that fold the letters A-Z to a-z and compare every other byte exactly, the way
// drives that ignore letter case treat plain Latin names.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);
