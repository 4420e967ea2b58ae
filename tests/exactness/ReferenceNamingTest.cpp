// The reference is only worth comparing with if it gives the names the naming rules promise:
// these are the worked examples of those rules, written out by hand.

#include "tests/exactness/ReferenceNaming.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/exactness/NamingCase.h"

namespace {

// One call of ReferenceReplaceAll: `s` is the text before it and `expected` the text after it. The
// name goes into the failure message, so it states the rule that the row pins.
struct ReplaceExample {
    const char* name;
    std::string s;
    std::string oldText;
    std::string newText;
    std::string expected;
};

// The scan runs once from left to right and goes on after what it has put in. So 5 underscores
// hold one group of 3, which becomes 2, and the 2 left over stay: 4 in all. If the scan read its
// own output again, replacing "a" by "aa" would never end. The last expected text is written as
// two literals because a hex escape takes in every hex digit that follows it.
const ReplaceExample kReplaceExamples[] = {
    {"empty old text", "abc", "", "x", "abc"},
    {"old text longer than the text", "ab", "abc", "x", "ab"},
    {"leftmost first, no overlap", "aaa", "aa", "b", "ba"},
    {"new text holding the old one", "aa", "a", "aa", "aaaa"},
    {"one pass removes only the inner pair", "(())", "()", "", "()"},
    {"what closes up at the removal point is searched", "()()", "()", "", ""},
    {"what closes up before the removal point is not", "(()())", "()", "", "()"},
    {"underscore before the extension", "x__.mp3", "_.mp3", ".mp3", "x_.mp3"},
    {"3 underscores shortened once", "___", "___", "__", "__"},
    {"4 underscores shortened once", "____", "___", "__", "___"},
    {"5 underscores shortened once", "_____", "___", "__", "____"},
    {"6 underscores shortened once", "______", "___", "__", "____"},
    {"9 underscores shortened once", "_________", "___", "__", "______"},
    {"2 underscores halved once", "__", "__", "_", "_"},
    {"3 underscores halved once", "___", "__", "_", "__"},
    {"4 underscores halved once", "____", "__", "_", "__"},
    {"5 underscores halved once", "_____", "__", "_", "___"},
    {"letter case counts", "aA", "a", "b", "bA"},
    {"bytes above 127 compared exactly", "\xE9\xC9", "\xC9", "E",
     "\xE9"
     "E"},
};

TEST(ReferenceNaming, ReplaceAllFollowsTheScanningRules) {
    for (const ReplaceExample& example : kReplaceExamples) {
        SCOPED_TRACE(example.name);
        // ReferenceReplaceAll changes its argument in place, so it gets a copy and the table stays
        // as written.
        std::string s = example.s;
        ReferenceReplaceAll(s, example.oldText, example.newText);
        EXPECT_EQ(s, example.expected);
    }
}

// Each flag is a bit of its own, so a row can add one with | or take one out with & ~. The default
// is 1 + 2 + 4 + 32 = 39, which leaves out C3 (8) and C4 (16).
constexpr unsigned C0 = 1, C1 = 2, C2 = 4, C3 = 8, C4 = 16, C5 = 32;
constexpr unsigned kDefaultFlags = C0 | C1 | C2 | C5;
const std::string kTemplate1 = "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3";
const std::string kTemplate2 = "(%artist%)-%title%_(%remix%)_%groupid%.mp3";
const std::string kTemplate3 = "(%artist%)_%title%_(%remix%)_%groupid%.mp3";
// The only one of the four with spaces and without %groupid%, so its results show spaces becoming
// underscores and hold no kv71.
const std::string kTemplate4 = "%artist% - %title% (%remix%).mp3";

struct NamingExample {
    const char* name;
    std::string templateText;
    RowFields fields;
    std::string groupId;
    unsigned flags;
    std::string expected;
};

const RowFields kPlainRow = {"01", "Artist", "Title", ""};
// Differs from kPlainRow in the fourth field alone, the one that fills %remix%.
const RowFields kMixRow = {"01", "Artist", "Title", "Club Mix"};

// Template 1 with the plain row first becomes 01_Artist_-_Title___kv71.mp3, because the
// underscores around the empty remix meet. The default flags shorten those 3 to 2, adding C3
// brings them to 1, and without C1 they stay 3. The artist goes in before the title, so a %title%
// inside an artist is filled while an %artist% inside a title stays. With C3 alone, two passes
// take 9 underscores to 5 and then to 3.
const NamingExample kNamingExamples[] = {
    {"template 1", kTemplate1, kPlainRow, "kv71", kDefaultFlags, "01_Artist_-_Title__kv71.mp3"},
    {"template 1 with a remix", kTemplate1, kMixRow, "kv71", kDefaultFlags,
     "01_Artist_-_Title__Club_Mix_kv71.mp3"},
    {"template 2", kTemplate2, kPlainRow, "kv71", kDefaultFlags, "(Artist)-Title__kv71.mp3"},
    {"template 2 with a remix", kTemplate2, kMixRow, "kv71", kDefaultFlags,
     "(Artist)-Title_(Club_Mix)_kv71.mp3"},
    {"template 3", kTemplate3, kPlainRow, "kv71", kDefaultFlags, "(Artist)_Title__kv71.mp3"},
    {"template 3 with a remix", kTemplate3, kMixRow, "kv71", kDefaultFlags,
     "(Artist)_Title_(Club_Mix)_kv71.mp3"},
    {"template 4", kTemplate4, kPlainRow, "kv71", kDefaultFlags, "Artist_-_Title.mp3"},
    {"template 4 with a remix", kTemplate4, kMixRow, "kv71", kDefaultFlags,
     "Artist_-_Title_(Club_Mix).mp3"},
    {"template 1, c3 and c4 on", kTemplate1, kPlainRow, "kv71", kDefaultFlags | C3 | C4,
     "01_artist_-_title_kv71.mp3"},
    {"template 1, no group tag, c3 on", kTemplate1, kPlainRow, "", kDefaultFlags | C3,
     "01_Artist_-_Title.mp3"},
    {"template 1, c1 off", kTemplate1, kPlainRow, "kv71", kDefaultFlags & ~C1,
     "01_Artist_-_Title___kv71.mp3"},
    {"template 4, every flag off", kTemplate4, kPlainRow, "kv71", 0, "Artist - Title ().mp3"},
    {"artist holding the title placeholder",
     kTemplate1,
     {"01", "A %title% B", "T", ""},
     "kv71",
     kDefaultFlags,
     "01_A_T_B_-_T__kv71.mp3"},
    {"title holding the artist placeholder",
     kTemplate1,
     {"01", "Art", "x %artist%", ""},
     "kv71",
     kDefaultFlags,
     "01_Art_-_x_%artist%__kv71.mp3"},
    {"placeholder twice", "%track%%track%", {"7", "", "", ""}, "", kDefaultFlags, "77"},
    {"placeholder in capitals", "%TRACK%.mp3", kPlainRow, "kv71", kDefaultFlags, "%TRACK%.mp3"},
    {"capital extension, c4 off", "%artist%_.MP3", {"", "A", "", ""}, "", kDefaultFlags, "A_.MP3"},
    {"capital extension, c4 on",
     "%artist%_.MP3",
     {"", "A", "", ""},
     "",
     kDefaultFlags | C4,
     "a.mp3"},
    {"empty template", "", kPlainRow, "kv71", kDefaultFlags, ""},
    {"4 underscores, c1 alone: one pass", "____", {}, "", C1, "___"},
    {"5 underscores, c3 alone: two passes", "_____", {}, "", C3, "__"},
    {"9 underscores, c3 alone: two passes", "_________", {}, "", C3, "___"},
    {"lower case leaves bytes above 127", "ABC-xyz\xC9", {}, "", C4, "abc-xyz\xC9"},
};

TEST(ReferenceNaming, BuildNewNameFollowsTheSteps) {
    for (const NamingExample& example : kNamingExamples) {
        SCOPED_TRACE(example.name);
        // Made anew for each row, so no flag or text of one row reaches the next.
        NamingOptions options;
        options.Template = example.templateText;
        options.GroupId = example.groupId;
        SetRuleFlags(options, example.flags);
        EXPECT_EQ(ReferenceBuildNewName(example.fields, options), example.expected);
    }
}

}  // namespace
