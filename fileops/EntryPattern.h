#pragma once

#include <optional>
#include <string>
#include <string_view>

// A listing pattern of the only form the program uses: a folder, the separator, "*" and a
// suffix ("/music/*.mp3", "C:\*.mp3", "/music/*").
struct EntryPattern {
    std::string Folder;  // the root stays the root: "/*.mp3" lists "/"
    std::string Suffix;
};

// The parts of `pattern`, or nothing for a pattern of any other form.
std::optional<EntryPattern> ParseEntryPattern(std::string_view pattern);

// Whether a listed name belongs in the result: never "." or "..", and ending in `suffix`
// ignoring ASCII case, as the system's wildcard "*.mp3" means.
bool MatchesEntryPattern(std::string_view name, std::string_view suffix);
