#pragma once

#include <array>
#include <string_view>

// The words a user names files with, in one place for the window, the command line, the name
// pattern matcher and the tests: the placeholders in the order the builder fills them in, the
// template and group-tag presets in the order the boxes offer them, and the starting texts.

inline constexpr std::string_view kTrackPlaceholder = "%track%";
inline constexpr std::string_view kArtistPlaceholder = "%artist%";
inline constexpr std::string_view kTitlePlaceholder = "%title%";
inline constexpr std::string_view kRemixPlaceholder = "%remix%";
inline constexpr std::string_view kGroupIdPlaceholder = "%groupid%";

inline constexpr std::array<std::string_view, 5> kPlaceholders = {
    kTrackPlaceholder, kArtistPlaceholder, kTitlePlaceholder, kRemixPlaceholder,
    kGroupIdPlaceholder};

// The first of each list is the box's starting text.
inline constexpr std::array<std::string_view, 4> kTemplatePresets = {
    "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3",
    "(%artist%)-%title%_(%remix%)_%groupid%.mp3",
    "(%artist%)_%title%_(%remix%)_%groupid%.mp3",
    "%artist% - %title% (%remix%).mp3",
};
// Fill from names offers the template presets and then these, which read names the program
// did not make.
inline constexpr std::array<std::string_view, 2> kNamePatternOnlyPresets = {
    "%track% - %artist% - %title%.mp3",
    "%track%. %title%.mp3",
};
inline constexpr std::array<std::string_view, 5> kGroupIdPresets = {"kv71", "rqm", "qy", "qymax",
                                                                    "lune"};

inline constexpr std::string_view kDefaultArtist = "Artist";
inline constexpr std::string_view kDefaultTitle = "Title";
