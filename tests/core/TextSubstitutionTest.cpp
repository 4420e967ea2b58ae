/*
 * Checks two byte-wise text helpers: ReplaceAll, which changes a string in place in one pass from
 * left to right, and LowerAscii, which returns a lowered copy. The cases fix exactly what one pass
 * leaves behind, because a changed resume rule would give other results for overlapping or
 * repeated text.
 */
#include "core/TextSubstitution.h"

#include <gtest/gtest.h>

#include "fileops/AsciiCase.h"

namespace {

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string oldText;
    std::string newText;
    std::string expected;
};

// With empty new text the scan goes on at the spot the match left. In "a()()b" the second pair
// moves up to that spot and is removed too. In "(())" the outer pair closes around the spot, its
// opening bracket already passed, so "()" remains.
const ReplaceCase kReplaceCases[] = {
    {"empty old text leaves the text alone", "abc", "", "x", "abc"},
    {"old text longer than the text", "ab", "abc", "x", "ab"},
    {"no occurrence", "abc", "d", "x", "abc"},
    {"every occurrence", "a.b.c", ".", "--", "a--b--c"},
    {"leftmost match without overlap", "aaa", "aa", "b", "ba"},
    {"new text holding the old ends", "aa", "a", "aa", "aaaa"},
    {"inserted text is not searched again", "ab", "a", "ab", "abb"},
    {"empty new text: one pass removes only the inner pair", "(())", "()", "", "()"},
    {"empty new text: text closing up behind the scan is searched", "a()()b", "()", "", "ab"},
    {"underscore before the extension", "x__.mp3", "_.mp3", ".mp3", "x_.mp3"},
    {"case-sensitive", "ABab", "ab", "x", "ABx"},
    {"bytes above 127 compared exactly", "\xe9t\xe9", "\xe9", "e", "ete"},
    {"whole text replaced", "abc", "abc", "", ""},
    {"empty text", "", "a", "b", ""},
    // One pass of "___" -> "__": two out of every full three, plus the remainder.
    {"3 underscores, one pass of ___", "x___x", "___", "__", "x__x"},
    {"4 underscores, one pass of ___", "x____x", "___", "__", "x___x"},
    {"5 underscores, one pass of ___", "x_____x", "___", "__", "x____x"},
    {"6 underscores, one pass of ___", "x______x", "___", "__", "x____x"},
    {"9 underscores, one pass of ___", "x_________x", "___", "__", "x______x"},
    {"2 underscores, one pass of __", "x__x", "__", "_", "x_x"},
    {"3 underscores, one pass of __", "x___x", "__", "_", "x__x"},
    {"4 underscores, one pass of __", "x____x", "__", "_", "x__x"},
    {"5 underscores, one pass of __", "x_____x", "__", "_", "x___x"},
};

TEST(ReplaceAllTest, FollowsTheScanAndResumeRules) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        // ReplaceAll writes into its argument and the table is const, so each case works on a
        // copy.
        std::string text = c.text;
        ReplaceAll(text, c.oldText, c.newText);
        EXPECT_EQ(text, c.expected);
    }
}

// One pass halves a run and rounds up: 5 becomes 3, and the second pass makes that 2. Two passes
// therefore reach a single underscore only for runs of up to 4.
TEST(ReplaceAllTest, TwoPassesOfDoubleUnderscore) {
    const struct {
        int runLength;
        int expectedLength;
    } cases[] = {{2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runLength);
        std::string text(static_cast<std::size_t>(c.runLength), '_');
        ReplaceAll(text, "__", "_");
        ReplaceAll(text, "__", "_");
        EXPECT_EQ(text, std::string(static_cast<std::size_t>(c.expectedLength), '_'));
    }
}

TEST(LowerAsciiTest, LowersOnlyPlainLatinCapitals) {
    // "@" and "[" are the neighbours of A and Z, so a range that is off by one shows up here.
    // Bytes above 127 must stay as they are, or letters of several bytes would be damaged.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"mixed", "ABC-xyz", "abc-xyz"},
        {"the letters around A-Z stay", "@AZ[", "@az["},
        {"bytes above 127 stay", "\xc9T\xc9\xff", "\xc9t\xc9\xff"},
        {"empty", "", ""},
        {"NUL byte kept", std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LowerAscii(c.text), c.expected);
    }
}

}  // namespace
