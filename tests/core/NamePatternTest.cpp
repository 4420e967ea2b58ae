/*
 * Checks that old file names are read back into table cells. Each case makes a NamePattern from a
 * pattern text, the naming options and the underscore switch, and Match then yields either no
 * cells or the pieces found for the placeholders. One test runs a table of hand-written names; the
 * other sends rows through BuildNewName first and expects Match to undo it.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/NamePattern.h"

namespace {

using Text = std::optional<std::string>;

// An unset field means the pattern has no such placeholder, an empty string that the placeholder
// is there and matched nothing. So "Song-.mp3" under "%title%-%remix%.mp3" expects a Remix of ""
// but an unset Track.
struct Expected {
    Text Track, Artist, Title, Remix;
};

// No match at all, which is not the same as Expected{}: the pattern "fixed.mp3" does match its
// name but fills no cell.
constexpr std::optional<Expected> kNoMatch = std::nullopt;

TEST(NamePatternTest, MatchesOldNames) {
    // The cases count on the order of the presets: index 0 must end in the group tag and index 3
    // must put the remix in parentheses.
    const std::string first{kTemplatePresets[0]};
    const std::string spaced{kTemplatePresets[3]};
    const struct {
        const char* name;
        std::string pattern;
        bool underscoresAreSpaces;
        std::string oldName;
        std::optional<Expected> expected;
    } cases[] = {
        {"number, artist, title", "%track% - %artist% - %title%.mp3", false,
         "01 - Daft Punk - One More Time.mp3", Expected{"01", "Daft Punk", "One More Time", {}}},
        {"fewest characters left to right", "%track% - %artist% - %title%.mp3", false,
         "01 - A - B - C.mp3", Expected{"01", "A", "B - C", {}}},
        {"extension in another case", "%track%. %title%.mp3", false, "07. Intro.MP3",
         Expected{"07", {}, "Intro", {}}},
        {"letter case elsewhere is exact", "%track% - %title% Live.mp3", false,
         "07 - Song live.mp3", kNoMatch},
        {"first preset with a remix", first, false, "01_Artist_-_Title__Dub_Mix_kv71.mp3",
         Expected{"01", "Artist", "Title", "Dub_Mix"}},
        {"first preset as made with an empty remix", first, false, "01_Artist_-_Title__kv71.mp3",
         Expected{"01", "Artist", "Title", ""}},
        {"first preset with underscores as spaces", first, true,
         "01_Some_Artist_-_Long_Title__kv71.mp3", Expected{"01", "Some Artist", "Long Title", ""}},
        {"group tag other than the box's", first, false, "01_Artist_-_Title__rqm.mp3", kNoMatch},
        {"brackets preset with a remix", spaced, false, "Moby - Porcelain (Dub).mp3",
         Expected{{}, "Moby", "Porcelain", "Dub"}},
        {"brackets preset as made with an empty remix", spaced, true, "Moby_-_Porcelain.mp3",
         Expected{{}, "Moby", "Porcelain", ""}},
        {"brackets preset with empty brackets", spaced, false, "Moby - Porcelain ().mp3",
         Expected{{}, "Moby", "Porcelain", ""}},
        {"remix may be empty", "%title%-%remix%.mp3", false, "Song-.mp3",
         Expected{{}, {}, "Song", ""}},
        {"other placeholders take at least one character", "%track%-%title%.mp3", false,
         "-Song.mp3", kNoMatch},
        {"wrong extension", "%track% - %title%.mp3", false, "01 - Song.wav", kNoMatch},
        {"text missing", "%track% - %artist% - %title%.mp3", false, "01 - Song.mp3", kNoMatch},
        {"two placeholders side by side", "%track%%title%.mp3", false, "1Song.mp3",
         Expected{"1", {}, "Song", {}}},
        {"a character is not split", "%artist%%title%.mp3", false, "ÉA.mp3",
         Expected{{}, "É", "A", {}}},
        {"a placeholder twice fills from the first", "%title% (%title%).mp3", false,
         "One (Two).mp3", Expected{{}, {}, "One", {}}},
        {"a percent that names nothing is text", "%track% 100% %title%.mp3", false,
         "01 100% Hit.mp3", Expected{"01", {}, "Hit", {}}},
        {"no placeholder", "fixed.mp3", false, "fixed.mp3", Expected{}},
        {"empty pattern matches only an empty name", "", false, "a.mp3", kNoMatch},
    };
    NamingOptions naming;  // the starting options: group tag "kv71"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NamePattern pattern(c.pattern, naming, c.underscoresAreSpaces);
        const std::optional<NameCells> cells = pattern.Match(c.oldName);
        // Stops the whole test on a disagreement, since the lines below dereference both sides.
        // Once past it, checking `cells` alone is enough to know that neither side has a value.
        ASSERT_EQ(cells.has_value(), c.expected.has_value());
        if (!cells) {
            continue;
        }
        // Optionals are compared, so an unset cell and an empty one count as different.
        EXPECT_EQ(cells->At(FileTable::Track), c.expected->Track);
        EXPECT_EQ(cells->At(FileTable::Artist), c.expected->Artist);
        EXPECT_EQ(cells->At(FileTable::Title), c.expected->Title);
        EXPECT_EQ(cells->At(FileTable::Remix), c.expected->Remix);
    }
}

TEST(NamePatternTest, ReadsBackEveryPresetTheBuilderFillsIn) {
    // Names made by the program itself with the starting options, some with an empty remix.
    const RowFields rows[] = {{"01", "Artist", "Title", ""},
                              {"12", "Two Words", "A Title", "Club Mix"},
                              {"0100", "X", "Y", ""}};
    NamingOptions naming;
    for (const std::string_view preset : kTemplatePresets) {
        if (!ReadsAsNamePattern(preset)) {
            continue;
        }
        naming.Template = std::string(preset);
        // Spaces go into the names as underscores under the starting options, so "Two_Words" must
        // be read with the switch on to come back as "Two Words".
        const NamePattern pattern(preset, naming, true);
        for (const RowFields& row : rows) {
            const std::string name = BuildNewName(row, naming).value();
            SCOPED_TRACE(name);
            const std::optional<NameCells> cells = pattern.Match(name);
            ASSERT_TRUE(cells.has_value());
            EXPECT_EQ(cells->At(FileTable::Artist), row.Artist);
            EXPECT_EQ(cells->At(FileTable::Title), row.Title);
            // An unset cell counts as empty here, yet the row with "Club Mix" still needs its text
            // back. Track is not compared, as not every preset has one: the preset at index 3
            // gives no Track in the test above.
            EXPECT_EQ(cells->At(FileTable::Remix).value_or(""), row.Remix);
        }
    }
}

}  // namespace
