/*
 * Splits a listing pattern at its last separator and tests names against the suffix.
 */
#include "fileops/EntryPattern.h"

#include "fileops/AsciiCase.h"
#include "fileops/PathText.h"

std::optional<EntryPattern> ParseEntryPattern(std::string_view pattern) {
    const std::size_t separator = pattern.rfind(PathSeparator);
    // A pattern ending in the separator gives an empty piece here, not an exception, and is
    // refused.
    if (separator == std::string_view::npos || pattern.substr(separator + 1, 1) != "*") {
        return std::nullopt;
    }
    const std::string_view folder =
        separator == 0 ? pattern.substr(0, 1) : pattern.substr(0, separator);
    return EntryPattern{std::string(folder), std::string(pattern.substr(separator + 2))};
}

bool MatchesEntryPattern(std::string_view name, std::string_view suffix) {
    return name != "." && name != ".." && EndsWithIgnoringAsciiCase(name, suffix);
}
