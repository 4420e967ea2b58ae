#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/FileTable.h"
#include "fileops/TagReader.h"

// The longest text, in bytes, a tag field puts into a cell.
inline constexpr std::size_t kTagCellLimit = 100;

// What one file's tags write into its row, by column. A field that is nothing keeps its cell:
// Track, Artist and Title, which a load fills, keep it when the tag lacks them; every other
// field is always written, so that nothing of an earlier folder stays beside a tagged file.
struct TagCells {
    std::array<std::optional<std::string>, FileTable::ColumnCount> Texts;

    const std::optional<std::string>& At(int column) const {
        return Texts[static_cast<std::size_t>(column)];
    }
};

// The cells of a row from its tag fields: Track written as Load files writes track texts with
// any total dropped, a title's trailing "(...)" or "[...]" part that names a mix moved to
// Remix without its brackets, Year as its first four digits, Disc as its number alone and BPM
// as a whole number (or nothing when they do not start so), control characters dropped, spaces
// trimmed and every text cut to kTagCellLimit bytes at a character boundary.
TagCells CellsOfTag(const TagFields& fields);

// The title without a trailing "(...)" or "[...]" part that names a mix, and that part's inside
// without its brackets and surrounding spaces; or the title whole and an empty remix. Both fills
// split a title this way, so that a tag and an old name give a mix the same cell.
std::pair<std::string_view, std::string_view> SplitMix(std::string_view title);

// The track text of a tag's track field ("3/12" gives "03"), or nothing when the field does
// not start with a positive number.
std::optional<std::string> TrackCellOfTag(std::string_view track);

// `text` without control characters (C0, DEL and C1) and surrounding spaces, cut to `limit`
// bytes without splitting a UTF-8 character.
std::string CellTextOfTag(std::string_view text, std::size_t limit = kTagCellLimit);
