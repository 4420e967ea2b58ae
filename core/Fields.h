#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/FileTable.h"
#include "core/NamingVocabulary.h"
#include "fileops/TagReader.h"

// The texts of one table row that go into its new name, taken untrimmed: one per field. (The
// braces let a row be written with the first fields alone.)
struct RowFields {
    std::string Track;
    std::string Artist;
    std::string Title;
    std::string Remix;
    std::string Album{};
    std::string Year{};
    std::string Disc{};
    std::string Genre{};
    std::string AlbumArtist{};
    std::string Bpm{};
    std::string Key{};
};

// One field a row holds besides its old file name. Everything that walks the fields (the
// fills, the naming steps, name patterns, the template lint, the window's columns and paste,
// the command line and its JSON) reads kFields, so a field is added here once.
struct FieldInfo {
    std::string RowFields::*Value;
    int Column;                    // of FileTable
    std::string_view Name;         // the command line's and the JSON's word
    std::string_view Placeholder;  // what a template writes for it
    std::string_view ColumnTitle;  // the header of its column
    std::string TagFields::*
        TagSource;      // what a tag gives it; nullptr for Remix, cut from the title
    bool ShownAtStart;  // the others are shown from the header's menu
};

inline constexpr std::array<FieldInfo, 11> kFields = {{
    {&RowFields::Track, FileTable::Track, "track", kTrackPlaceholder, "#", &TagFields::Track, true},
    {&RowFields::Artist, FileTable::Artist, "artist", kArtistPlaceholder, "Artist",
     &TagFields::Artist, true},
    {&RowFields::Title, FileTable::Title, "title", kTitlePlaceholder, "Title", &TagFields::Title,
     true},
    {&RowFields::Remix, FileTable::Remix, "remix", kRemixPlaceholder, "Remix", nullptr, true},
    {&RowFields::Album, FileTable::Album, "album", kAlbumPlaceholder, "Album", &TagFields::Album,
     false},
    {&RowFields::Year, FileTable::Year, "year", kYearPlaceholder, "Year", &TagFields::Year, false},
    {&RowFields::Disc, FileTable::Disc, "disc", kDiscPlaceholder, "Disc", &TagFields::Disc, false},
    {&RowFields::Genre, FileTable::Genre, "genre", kGenrePlaceholder, "Genre", &TagFields::Genre,
     false},
    {&RowFields::AlbumArtist, FileTable::AlbumArtist, "albumartist", kAlbumArtistPlaceholder,
     "Album Artist", &TagFields::AlbumArtist, false},
    {&RowFields::Bpm, FileTable::Bpm, "bpm", kBpmPlaceholder, "BPM", &TagFields::Bpm, false},
    {&RowFields::Key, FileTable::Key, "key", kKeyPlaceholder, "Key", &TagFields::Key, false},
}};
inline constexpr std::size_t kFieldCount = kFields.size();

// The fields the specified template language had; the group tag's placeholder comes right
// after them in the naming steps, and the other fields after it.
inline constexpr std::size_t kFirstFieldsBeforeGroupId = 4;

// The field of a column, or nullptr for Old File and columns out of range.
constexpr const FieldInfo* FieldOfColumn(int column) {
    for (const FieldInfo& field : kFields) {
        if (field.Column == column) {
            return &field;
        }
    }
    return nullptr;
}

// Every placeholder in the order the builder fills them in: the first fields, the group tag,
// then the other fields.
inline constexpr std::array<std::string_view, kFieldCount + 1> kPlaceholders = [] {
    std::array<std::string_view, kFieldCount + 1> placeholders{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i == kFirstFieldsBeforeGroupId) {
            placeholders[at++] = kGroupIdPlaceholder;
        }
        placeholders[at++] = kFields[i].Placeholder;
    }
    return placeholders;
}();

// The field a placeholder stands for, or nullptr for "%groupid%" and any other text.
constexpr const FieldInfo* FieldOfPlaceholder(std::string_view placeholder) {
    for (const FieldInfo& field : kFields) {
        if (field.Placeholder == placeholder) {
            return &field;
        }
    }
    return nullptr;
}
