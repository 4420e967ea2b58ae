/*
 * Checks how the fields of a tag become the texts of table cells. CellsOfTag takes a TagFields and
 * gives an optional text per column: no value means the cell keeps what it holds, while an empty
 * text means it is emptied. Track, Artist and Title come back without a value when the tag has
 * nothing usable for them; Remix and the columns from Album on come back empty instead. The
 * expected values follow that split, optional for the first three and plain strings for the
 * others.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/TagCells.h"

namespace {

using Text = std::optional<std::string>;

TEST(TagCellsTest, TurnsTagFieldsIntoCells) {
    // Exactly at the limit of 100 bytes, so a single byte more has to be cut.
    const std::string hundredA(100, 'a');
    // "é" is two bytes: after an "a", the 100-byte cut falls inside the 50th one and takes it
    // out whole.
    std::string accents = "a";
    for (int i = 0; i < 60; ++i) {
        accents += "é";
    }
    // 1 + 49 * 2 = 99 bytes, the longest text of whole characters that fits; a 50th "é" would end
    // at byte 101.
    std::string fortyNine = "a";
    for (int i = 0; i < 49; ++i) {
        fortyNine += "é";
    }
    // The NUL case gives its length, 6, since a string built from the bare literal would end at
    // the first NUL. The C1 case splits its literal before "B", which would otherwise be read as
    // another hex digit of the escape.
    const struct {
        const char* name;
        TagFields fields;
        Text track, artist, title;
        std::string remix;
    } cases[] = {
        {"plain", {"7", "Artist", "Title"}, "07", "Artist", "Title", ""},
        {"total dropped", {"3/12", "A", "T"}, "03", "A", "T", ""},
        {"two digits", {"10", "A", "T"}, "10", "A", "T", ""},
        {"three digits as Load files writes them", {"100", "A", "T"}, "0100", "A", "T", ""},
        {"leading zeros", {"007", "A", "T"}, "07", "A", "T", ""},
        {"spaces around the number", {" 5 / 9", "A", "T"}, "05", "A", "T", ""},
        {"track not a number keeps its cell", {"A1", "A", "T"}, std::nullopt, "A", "T", ""},
        {"track zero keeps its cell", {"0", "A", "T"}, std::nullopt, "A", "T", ""},
        {"huge track keeps its cell", {"12345678901", "A", "T"}, std::nullopt, "A", "T", ""},
        {"fields the tag lacks",
         {"", "", "Only Title"},
         std::nullopt,
         std::nullopt,
         "Only Title",
         ""},
        {"remix in brackets", {"1", "A", "Song (Club Remix)"}, "01", "A", "Song", "Club Remix"},
        {"mix in square brackets",
         {"1", "A", "Song [Original Mix]"},
         "01",
         "A",
         "Song",
         "Original Mix"},
        {"any letter case", {"1", "A", "Song (RADIO EDIT)"}, "01", "A", "Song", "RADIO EDIT"},
        {"each mix word", {"1", "A", "S (Dub)"}, "01", "A", "S", "Dub"},
        {"version", {"1", "A", "S (Extended Version)"}, "01", "A", "S", "Extended Version"},
        {"rework", {"1", "A", "S (Vip Rework)"}, "01", "A", "S", "Vip Rework"},
        {"bootleg", {"1", "A", "S [Bootleg]"}, "01", "A", "S", "Bootleg"},
        {"nested brackets", {"1", "A", "S (Dub (Live))"}, "01", "A", "S", "Dub (Live)"},
        {"a word that only contains a mix word",
         {"1", "A", "S (Dubstep Kid)"},
         "01",
         "A",
         "S (Dubstep Kid)",
         ""},
        {"brackets not naming a mix", {"1", "A", "S (Live)"}, "01", "A", "S (Live)", ""},
        {"brackets not at the end", {"1", "A", "S (Remix) Live"}, "01", "A", "S (Remix) Live", ""},
        {"nothing before the brackets", {"1", "A", "(Remix)"}, "01", "A", "(Remix)", ""},
        {"unbalanced", {"1", "A", "S Remix)"}, "01", "A", "S Remix)", ""},
        {"control characters and NULs dropped",
         {"2", std::string("A\0r\tt\x7F", 6), "T\x01"},
         "02",
         "Art",
         "T",
         ""},
        {"C1 controls dropped",
         {"2",
          "A\xC2\x85"
          "B",
          "\xC2\x9F"
          "T\xC2\xA0"},
         "02",
         "AB",
         "T\xC2\xA0",
         ""},
        {"spaces trimmed", {"2", "  A  ", " T "}, "02", "A", "T", ""},
        {"only spaces is nothing", {"2", "   ", "T"}, "02", std::nullopt, "T", ""},
        {"cut to 100 bytes", {"1", hundredA + "b", "T"}, "01", hundredA, "T", ""},
        {"cut at a character boundary", {"1", accents, "T"}, "01", fortyNine, "T", ""},
        {"a long title still gives up its mix",
         {"1", "A", hundredA + " (Dub Mix)"},
         "01",
         "A",
         hundredA,
         "Dub Mix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mix has to be split off before the cut: the long title has 110 bytes, and cutting
        // first would leave just the 100 letters and lose "Dub Mix".
        const TagCells cells = CellsOfTag(c.fields);
        // The number before the slash counts, whatever its spaces or leading zeros: "3/12" gives
        // "03" and "007" gives "07", while 100 becomes "0100". A text that is no number, a zero or
        // an eleven-digit number gives no value.
        EXPECT_EQ(cells.At(FileTable::Track), c.track);
        EXPECT_EQ(cells.At(FileTable::Artist), c.artist);
        // Brackets leave the title when they end it, hold a mix word as a whole word and have text
        // before them, so "S (Dubstep Kid)", "S (Remix) Live" and "(Remix)" stay whole.
        EXPECT_EQ(cells.At(FileTable::Title), c.title);
        // An optional without a value does not equal an empty string, so this also checks that a
        // missing mix is given as "", which empties the cell.
        EXPECT_EQ(cells.At(FileTable::Remix), c.remix);
    }
}

TEST(TagCellsTest, TurnsTheOtherFieldsIntoCells) {
    const struct {
        const char* name;
        // A pointer to member, so that one loop can set a different field for each case.
        std::string TagFields::*field;
        std::string text;
        int column;
        std::string expected;
    } cases[] = {
        {"album as written", &TagFields::Album, " Discovery ", FileTable::Album, "Discovery"},
        {"year from a recording time", &TagFields::Year, "2001-03-12T10:00", FileTable::Year,
         "2001"},
        {"year of four digits", &TagFields::Year, "1999", FileTable::Year, "1999"},
        {"a year not starting with four digits is nothing", &TagFields::Year, "99", FileTable::Year,
         ""},
        {"a year in words is nothing", &TagFields::Year, "circa 1999", FileTable::Year, ""},
        {"disc without its total", &TagFields::Disc, "1/2", FileTable::Disc, "1"},
        {"disc without its leading zeros", &TagFields::Disc, "02", FileTable::Disc, "2"},
        {"a disc that is no number is nothing", &TagFields::Disc, "A", FileTable::Disc, ""},
        {"genre as the tag gives it", &TagFields::Genre, "Rock, Pop", FileTable::Genre,
         "Rock, Pop"},
        {"album artist", &TagFields::AlbumArtist, "Various", FileTable::AlbumArtist, "Various"},
        {"BPM a whole number", &TagFields::Bpm, "124", FileTable::Bpm, "124"},
        {"BPM with decimals", &TagFields::Bpm, "123.75", FileTable::Bpm, "123"},
        {"BPM with a decimal comma", &TagFields::Bpm, "98,5", FileTable::Bpm, "98"},
        {"BPM padded", &TagFields::Bpm, "0128", FileTable::Bpm, "128"},
        {"BPM in words is nothing", &TagFields::Bpm, "fast", FileTable::Bpm, ""},
        {"BPM followed by words is nothing", &TagFields::Bpm, "128 bpm", FileTable::Bpm, ""},
        {"key as written", &TagFields::Key, "Am", FileTable::Key, "Am"},
        {"Camelot key", &TagFields::Key, "8A", FileTable::Key, "8A"},
        {"control characters dropped from the key", &TagFields::Key, "F#m\t", FileTable::Key,
         "F#m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagFields fields;
        fields.*c.field = c.text;
        const TagCells cells = CellsOfTag(fields);
        // BPM decimals are cut, not rounded: "123.75" gives "123". Year needs four digits at the
        // start, so "2001-03-12T10:00" gives "2001" and "circa 1999" gives an empty text.
        EXPECT_EQ(cells.At(c.column), Text(c.expected));
        // A field the tag lacks is written empty, so nothing of an earlier file stays.
        for (int column = FileTable::Album; column < FileTable::ColumnCount; ++column) {
            if (column != c.column) {
                EXPECT_EQ(cells.At(column), Text("")) << column;
            }
        }
    }
}

}  // namespace
