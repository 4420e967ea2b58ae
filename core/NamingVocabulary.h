#pragma once

#include <array>
#include <string_view>

// The words a user names files with, in one place for the window, the command line, the name
// pattern matcher and the tests: the placeholders (core/Fields.h puts them in the order the builder
// fills them in), the template and group-tag presets in the order the boxes offer them, and the
// starting texts.

inline constexpr std::string_view kTrackPlaceholder = "%track%";
inline constexpr std::string_view kArtistPlaceholder = "%artist%";
inline constexpr std::string_view kTitlePlaceholder = "%title%";
inline constexpr std::string_view kRemixPlaceholder = "%remix%";
inline constexpr std::string_view kGroupIdPlaceholder = "%groupid%";
inline constexpr std::string_view kAlbumPlaceholder = "%album%";
inline constexpr std::string_view kYearPlaceholder = "%year%";
inline constexpr std::string_view kDiscPlaceholder = "%disc%";
inline constexpr std::string_view kGenrePlaceholder = "%genre%";
inline constexpr std::string_view kAlbumArtistPlaceholder = "%albumartist%";
inline constexpr std::string_view kBpmPlaceholder = "%bpm%";
inline constexpr std::string_view kKeyPlaceholder = "%key%";

// The first of each list is the box's starting text.
inline constexpr std::array<std::string_view, 5> kTemplatePresets = {
    "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3",
    "(%artist%)-%title%_(%remix%)_%groupid%.mp3",
    "(%artist%)_%title%_(%remix%)_%groupid%.mp3",
    "%artist% - %title% (%remix%).mp3",
    "%artist% - %title%{ (%remix%)}.mp3",
};
// A name pattern reads braces as text, so a preset with optional parts matches few of the names
// it made: Fill from names offers the template presets without them, and then these, which read
// names the program did not make.
constexpr bool ReadsAsNamePattern(std::string_view preset) {
    return preset.find('{') == std::string_view::npos;
}
inline constexpr std::array<std::string_view, 2> kNamePatternOnlyPresets = {
    "%track% - %artist% - %title%.mp3",
    "%track%. %title%.mp3",
};
inline constexpr std::array<std::string_view, 5> kGroupIdPresets = {"kv71", "rqm", "qy", "qymax",
                                                                    "lune"};

inline constexpr std::string_view kDefaultArtist = "Artist";
inline constexpr std::string_view kDefaultTitle = "Title";
