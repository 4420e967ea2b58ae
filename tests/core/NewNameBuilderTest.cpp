/*
 * Checks how BuildNewName turns a row's fields and the naming options into a file name, or into no
 * value when the text grows too large. Row and Options make the inputs, and tables of cases pair
 * them with the exact name expected. Placeholders are filled one after another, so a value can
 * itself supply a placeholder for a later step; optional parts in braces and the clean-up rules
 * have their own cases. AllFlagsOff turns the clean-up off where a case is about the filling
 * alone.
 */
#include "core/NewNameBuilder.h"

#include <gtest/gtest.h>

namespace {

// Must stay equal to the starting Template: NamingOptionsTest compares the two.
const char* const kTemplate1 = "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3";
const char* const kTemplate2 = "(%artist%)-%title%_(%remix%)_%groupid%.mp3";
const char* const kTemplate3 = "(%artist%)_%title%_(%remix%)_%groupid%.mp3";
const char* const kTemplate4 = "%artist% - %title% (%remix%).mp3";

// Track comes last here, though it is the first member of RowFields, so that a case can leave it
// at "01" and pass just the artist and title.
RowFields Row(std::string artist = "Artist", std::string title = "Title", std::string remix = "",
              std::string track = "01") {
    return {std::move(track), std::move(artist), std::move(title), std::move(remix)};
}

// Starts from the default options, so the group tag "kv71" and the flags that are on by default
// apply unless `adjust` changes them. `adjust` runs after the template is set, and as a plain
// function pointer it takes AllFlagsOff or a lambda that captures nothing.
NamingOptions Options(std::string templateText, void (*adjust)(NamingOptions&) = nullptr) {
    NamingOptions options;
    options.Template = std::move(templateText);
    if (adjust != nullptr) {
        adjust(options);
    }
    return options;
}

void AllFlagsOff(NamingOptions& o) {
    o.c0 = o.c1 = o.c2 = o.c3 = o.c4 = o.c5 = false;
}

struct BuildCase {
    const char* name;
    RowFields fields;
    NamingOptions options;
    // BuildNewName returns an optional; a refused name has no value and so never equals this
    // string, not even an empty one.
    std::string expected;
};

TEST(BuildNewNameTest, ProducesTheExpectedNames) {
    // Template 1 with an empty remix fills to "01_Artist_-_Title___kv71.mp3", with two underscores
    // before the remix and one after it. That text is the result when c1 is off; the starting
    // options leave two of the three.
    const BuildCase cases[] = {
        {"template 1", Row(), Options(kTemplate1), "01_Artist_-_Title__kv71.mp3"},
        {"template 1 with remix", Row("Artist", "Title", "Club Mix"), Options(kTemplate1),
         "01_Artist_-_Title__Club_Mix_kv71.mp3"},
        {"template 2", Row(), Options(kTemplate2), "(Artist)-Title__kv71.mp3"},
        {"template 2 with remix", Row("Artist", "Title", "Club Mix"), Options(kTemplate2),
         "(Artist)-Title_(Club_Mix)_kv71.mp3"},
        {"template 3", Row(), Options(kTemplate3), "(Artist)_Title__kv71.mp3"},
        {"template 3 with remix", Row("Artist", "Title", "Club Mix"), Options(kTemplate3),
         "(Artist)_Title_(Club_Mix)_kv71.mp3"},
        {"template 4", Row(), Options(kTemplate4), "Artist_-_Title.mp3"},
        {"template 4 with remix", Row("Artist", "Title", "Club Mix"), Options(kTemplate4),
         "Artist_-_Title_(Club_Mix).mp3"},
        {"template 1 with c3 and c4", Row(),
         Options(kTemplate1, [](NamingOptions& o) { o.c3 = o.c4 = true; }),
         "01_artist_-_title_kv71.mp3"},
        {"template 1, empty group tag, c3", Row(),
         Options(kTemplate1,
                 [](NamingOptions& o) {
                     // With the remix empty as well, filling leaves three underscores in front of
                     // ".mp3", and none of them may remain.
                     o.GroupId = "";
                     o.c3 = true;
                 }),
         "01_Artist_-_Title.mp3"},
        {"template 1 with c1 off", Row(),
         Options(kTemplate1, [](NamingOptions& o) { o.c1 = false; }),
         "01_Artist_-_Title___kv71.mp3"},
        {"template 4 with every flag off", Row(), Options(kTemplate4, AllFlagsOff),
         "Artist - Title ().mp3"},
        {"a value holding a later placeholder receives it", Row("A %title% B", "T"),
         Options(kTemplate1), "01_A_T_B_-_T__kv71.mp3"},
        {"a value holding an earlier placeholder keeps it", Row("Art", "x %artist%"),
         Options(kTemplate1), "01_Art_-_x_%artist%__kv71.mp3"},
        {"a placeholder twice", Row("A", "T", "", "7"), Options("%track%%track%"), "77"},
        {"placeholders are case-sensitive", Row(), Options("%TRACK%.mp3"), "%TRACK%.mp3"},
        {"other text between percent signs stays", Row(), Options("%date%_%artist%.mp3"),
         "%date%_Artist.mp3"},
        {"upper-case extension kept without c4", Row("A"), Options("%artist%_.MP3"), "A_.MP3"},
        {"lower-casing comes before the extension rule", Row("A"),
         Options("%artist%_.MP3", [](NamingOptions& o) { o.c4 = true; }), "a.mp3"},
        {"empty template", Row(), Options(""), ""},
        {"c2 removes only one level of parentheses", Row("", "T"), Options("((%artist%))%title%"),
         "()T"},
        {"c1 makes one pass: four underscores stay three", Row("A", "B"),
         Options("%artist%____%title%"), "A___B"},
        {"c3 makes two passes: five underscores become two", Row("A", "B"),
         Options("%artist%_____%title%",
                 [](NamingOptions& o) {
                     // Keeps c1 out of the result, so the two passes show alone: a pass that turns
                     // each pair into one takes five underscores to three, then three to two.
                     o.c1 = false;
                     o.c3 = true;
                 }),
         "A__B"},
        {"c0 acts on the template's own blanks", Row("A", "B"),
         Options("%artist% %title%", [](NamingOptions& o) { o.c0 = true; }), "A_B"},
        {"nothing is trimmed", Row(" A ", "B"), Options("%artist%|%title%", AllFlagsOff), " A |B"},
        {"bytes above 127 pass through, also under c4", Row("\xc9T\xc9"),
         Options("%artist%.mp3", [](NamingOptions& o) { o.c4 = true; }), "\xc9t\xc9.mp3"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildNewName(c.fields, c.options), c.expected);
    }
}

// The expected names above rest on these values, because Options begins with them; a changed
// default also changes what those cases produce.
TEST(NamingOptionsTest, StartsWithTheDefaults) {
    const NamingOptions options;
    EXPECT_EQ(options.Template, kTemplate1);
    EXPECT_EQ(options.GroupId, "kv71");
    EXPECT_TRUE(options.c0);
    EXPECT_TRUE(options.c1);
    EXPECT_TRUE(options.c2);
    EXPECT_FALSE(options.c3);
    EXPECT_FALSE(options.c4);
    EXPECT_TRUE(options.c5);
}

}  // namespace

namespace {

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Values may hold later placeholders, so a row of about a kilobyte can make a name of 243 MB:
// any text that passes 1 MiB on the way is refused before it is made.
TEST(BuildNewNameTest, RefusesANameThatGrowsPastOneMebibyte) {
    // Each field holds 30 copies of the placeholder filled next. 30 tracks become 900 artists,
    // 27,000 titles and then 810,000 remixes; at 7 bytes each that is 5,670,000 bytes, so the
    // bound is passed at the third step. Unbounded, it would go on to 24,300,000 group tags of 10
    // bytes.
    const RowFields nested = {Repeated("%artist%", 30), Repeated("%title%", 30),
                              Repeated("%remix%", 30), Repeated("%groupid%", 30)};
    NamingOptions options = Options(Repeated("%track%", 30));
    options.GroupId = "0123456789";
    EXPECT_EQ(BuildNewName(nested, options), std::nullopt);

    // 30 copies of a value of 34,952 bytes make 1,048,560 bytes, just inside the bound; one
    // byte more in the value makes 30 more in the name and passes it.
    NamingOptions plain = Options(Repeated("%track%", 30), AllFlagsOff);
    const std::optional<std::string> inside =
        BuildNewName({std::string(34952, 'x'), "", "", ""}, plain);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->size(), 1048560u);
    EXPECT_EQ(BuildNewName({std::string(34953, 'x'), "", "", ""}, plain), std::nullopt);
    // The template alone can pass the bound, with no placeholder to fill and every field empty.
    EXPECT_EQ(BuildNewName({}, Options(std::string(kMaxBuildBytes + 1, 'x'))), std::nullopt);
}

// A row with every field, as Fill from tags gives a well-tagged file.
RowFields EveryField(std::string remix = "") {
    // Track keeps Row's "01". The remix is empty unless given, which lets the same row show an
    // optional part both kept and dropped.
    RowFields row = Row("Daft Punk", "One More Time", std::move(remix));
    row.Album = "Discovery";
    row.Year = "2001";
    row.Disc = "1";
    row.Genre = "House";
    row.AlbumArtist = "Various";
    row.Bpm = "123";
    row.Key = "8A";
    return row;
}

// A pair of braces in the template is an optional part if it holds a known placeholder, be it in a
// nested pair. It goes with its text when all of those are empty and loses just its braces when at
// least one is filled. Other braces stay as text.
TEST(BuildNewNameTest, FillsInEveryFieldAndResolvesOptionalParts) {
    // Title and artist are filled before album, so these two come too late and stay in the name as
    // written.
    RowFields listInAlbum = EveryField();
    listInAlbum.Album = "%title% and %artist%";
    // With no album, "{%album% %year%}" still gives " 2001", blank included, since one filled
    // field keeps the whole part.
    RowFields emptyAlbum = EveryField();
    emptyAlbum.Album = "";
    // Optional parts are those of the template, not of a value: "{%artist%}" becomes "{%remix%}",
    // then the empty remix leaves "{}", and that pair stays.
    RowFields bracedArtist = EveryField();
    bracedArtist.Artist = "{%remix%}";
    // In "%key%%title%%genre%" this gives "%key%album%genre%". Album is filled before genre and
    // key, so the "%album%" formed in the middle takes the percent signs of its neighbours and
    // both are left as text.
    RowFields titleNamesAField = EveryField();
    titleNamesAField.Title = "album";
    const BuildCase cases[] = {
        {"every placeholder", EveryField("Dub"),
         Options("%track%|%artist%|%title%|%remix%|%groupid%|%album%|%year%|%disc%|%genre%|"
                 "%albumartist%|%bpm%|%key%",
                 AllFlagsOff),
         "01|Daft Punk|One More Time|Dub|kv71|Discovery|2001|1|House|Various|123|8A"},
        {"the clean-up rules run on the new fields' values", EveryField(),
         Options("%album% %genre%.mp3"), "Discovery_House.mp3"},
        {"a value holding a new placeholder receives it", Row("%bpm%"),
         Options("%artist%", AllFlagsOff), ""},
        {"a new field's value keeps the placeholders filled before it", listInAlbum,
         Options("%album%", AllFlagsOff), "%title% and %artist%"},
        {"the issue's template, with a remix", EveryField("Club Mix"),
         Options("{%albumartist% - }%artist% - %title%{ (%remix%)}{ [%bpm% %key%]}.mp3",
                 AllFlagsOff),
         "Various - Daft Punk - One More Time (Club Mix) [123 8A].mp3"},
        {"an optional part whose field is empty goes whole", EveryField(),
         Options("%artist% - %title%{ (%remix%)}.mp3", AllFlagsOff),
         "Daft Punk - One More Time.mp3"},
        {"the clean-up rules run after the parts are resolved", EveryField(),
         Options("%artist% - %title%{ (%remix%)}.mp3"), "Daft_Punk_-_One_More_Time.mp3"},
        {"one filled placeholder keeps its group", emptyAlbum,
         Options("{%album% %year%}", AllFlagsOff), " 2001"},
        {"a nested group's value keeps the groups around it", emptyAlbum,
         Options("{<%album%{[%bpm%]}>}", AllFlagsOff), "<[123]>"},
        {"nested groups with nothing filled all go", emptyAlbum,
         Options("a{<%album%{[%remix%]}>}b", AllFlagsOff), "ab"},
        {"an inner group goes while the outer stays", EveryField(),
         Options("{%album%{ (%remix%)}}", AllFlagsOff), "Discovery"},
        {"the group tag counts as a placeholder", Row(),
         Options("{%groupid%}", [](NamingOptions& o) { o.GroupId = ""; }), ""},
        {"a group without a placeholder stays with its braces", Row(),
         Options("{live}%artist%{}", AllFlagsOff), "{live}Artist{}"},
        {"a placeholder in another letter case is no placeholder", Row(),
         Options("{%Artist%}", AllFlagsOff), "{%Artist%}"},
        {"an opening brace without its partner is text", Row(),
         Options("{%artist% - %title%", AllFlagsOff), "{Artist - Title"},
        {"a closing brace without its partner is text", Row(),
         Options("%artist%} - {%remix%}", AllFlagsOff), "Artist} - "},
        {"braces the other way round are text", Row(), Options("}%artist%{", AllFlagsOff),
         "}Artist{"},
        {"braces in a value are text", bracedArtist, Options("{%artist%}", AllFlagsOff), "{}"},
        // Each step searches the name as the steps before it left it, so a placeholder may
        // form between two that are filled later.
        {"the text between two later placeholders is a placeholder", EveryField(),
         Options("%genre%album%key%", AllFlagsOff), "%genreDiscoverykey%"},
        {"a value between two later placeholders makes one", titleNamesAField,
         Options("%key%%title%%genre%", AllFlagsOff), "%keyDiscoverygenre%"},
        {"placeholders side by side", EveryField(), Options("%key%%bpm%", AllFlagsOff), "8A123"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildNewName(c.fields, c.options), c.expected);
    }
}

}  // namespace
