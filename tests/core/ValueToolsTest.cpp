/*
 * Checks the tools that edit cell text: changing case, writing letters as plain ASCII, and
 * replacing literal text or expressions. The first tests give each tool single strings from tables
 * of named cases, where the name is traced so that a failure tells which case it was. The replacer
 * is also tried with requests it must refuse and with a very long value. The last test runs the
 * case and replace tools over cells of a FileTable and checks the lists of changes they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CellReplace.h"
#include "core/FileTable.h"
#include "core/PlainLetters.h"
#include "core/ValueCase.h"
#include "core/ValueEdits.h"

namespace {

// For Title, a value with small letters in it keeps the capitals it has, so "McCartney" and
// "AC/DC" survive. A value all in capitals is lowered first, with exceptions: "AC/DC" alone stays,
// and so do numerals up to XXXIX after a word, while "ABBA" becomes "Abba" and "LIVE XL" becomes
// "Live Xl". A value that is not UTF-8 comes back unchanged, so even Upper leaves the letters of
// "caf\xE9" small.
TEST(ValueCaseTest, ChangesCaseByUnicodesRules) {
    // Some literals are split after a hex escape because the escape takes every hex digit that
    // follows: "\x9F" directly before "e" would be read as one number.
    const struct {
        const char* name;
        std::string value;
        CaseCommand command;
        std::string expected;
    } cases[] = {
        {"title of small letters", "back in black", CaseCommand::Title, "Back In Black"},
        {"an apostrophe inside a word", "don't stop me now", CaseCommand::Title,
         "Don't Stop Me Now"},
        {"capitals among small letters stay", "AC/DC - highway to hell", CaseCommand::Title,
         "AC/DC - Highway To Hell"},
        {"DJ and a mixed word stay", "DJ Shadow feat. McCartney", CaseCommand::Title,
         "DJ Shadow Feat. McCartney"},
        {"all capitals are uncased", "HIGHWAY TO HELL", CaseCommand::Title, "Highway To Hell"},
        {"short words alone in capitals stay", "AC/DC", CaseCommand::Title, "AC/DC"},
        {"a name of four capitals is a word", "ABBA", CaseCommand::Title, "Abba"},
        {"roman numerals after a word", "ROCKY II PART XXXIX", CaseCommand::Title,
         "Rocky II Part XXXIX"},
        {"a first word is no numeral", "I WANT YOU", CaseCommand::Title, "I Want You"},
        {"past XXXIX is a word", "LIVE XL", CaseCommand::Title, "Live Xl"},
        {"a numeral in a cased value is a word", "Rocky ii", CaseCommand::Title, "Rocky Ii"},
        {"accented capitals lowered", "\xC3\x89T\xC3\x89 \xC3\x80 PARIS", CaseCommand::Title,
         "\xC3\x89t\xC3\xA9 \xC3\x80 Paris"},
        {"numbers and marks", "01 - (intro)", CaseCommand::Title, "01 - (Intro)"},
        {"kana has no case", "\xE3\x81\x82 abc", CaseCommand::Title, "\xE3\x81\x82 Abc"},
        {"upper with sharp s",
         "stra\xC3\x9F"
         "e",
         CaseCommand::Upper, "STRASSE"},
        {"lower of accented capitals", "CAF\xC3\x89", CaseCommand::Lower, "caf\xC3\xA9"},
        {"empty", "", CaseCommand::Title, ""},
        {"not UTF-8 stays byte for byte", "caf\xE9", CaseCommand::Upper, "caf\xE9"},
    };
    for (const auto& c : cases) {
        // The checks in the loop do not stop the test, so one failing case does not hide those
        // after it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeCase(c.value, c.command), c.expected);
    }
}

// One character may become several: the sharp s gives "ss" and the ellipsis three dots. Kanji have
// no plain form here and stay, even beside kana that are rewritten, and a value that is not UTF-8
// is returned as it came.
TEST(PlainLettersTest, WritesLettersAsPlainAscii) {
    const struct {
        const char* name;
        std::string value;
        std::string expected;
    } cases[] = {
        {"accents", "Beyonc\xC3\xA9 & M\xC3\xBCller", "Beyonce & Muller"},
        {"sharp s and ligatures",
         "Stra\xC3\x9F"
         "e \xC3\x86on",
         "Strasse AEon"},
        {"kana", "\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA", "hiragana"},
        {"Cyrillic", "\xD0\xA7\xD0\xB0\xD0\xB9", "Caj"},
        {"kanji stay", "\xE6\x9D\xB1\xE4\xBA\xAC \xE3\x83\xA9\xE3\x83\x96",
         "\xE6\x9D\xB1\xE4\xBA\xAC rabu"},
        {"typographic punctuation", "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 x\xE2\x80\xA6",
         "\"Hi\" - x..."},
        {"plain ASCII as it is", "AC/DC 01", "AC/DC 01"},
        {"not UTF-8 stays", "caf\xE9", "caf\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlainAsciiLetters(c.value), c.expected);
    }
}

// The two flags of a request are "search is an expression" and "ignore case". In literal text a
// dot matches just a dot and "\\1" is written out, while in an expression it stands for a group:
// "Cash, Johnny" with "\\2 \\1" gives "Johnny Cash". Empty matches count too: "x*" in "ab" matches
// before a, before b and at the end, giving "-a-b-" and 3.
TEST(CellReplaceTest, ReplacesLiteralTextOrExpressions) {
    const struct {
        const char* name;
        ReplaceRequest request;
        std::string text;
        std::string expected;
        std::size_t matches;
    } cases[] = {
        {"literal", {"a.b", "x", false, false}, "a.b aXb a.b", "x aXb x", 2},
        {"literal backslashes written as they are",
         {"/", "\\1", false, false},
         "AC/DC",
         "AC\\1DC",
         1},
        {"literal ignoring case",
         {"feat.", "ft.", false, true},
         "A FEAT. B Feat. C",
         "A ft. B ft. C",
         2},
        {"groups", {"^(\\w+), (\\w+)$", "\\2 \\1", true, false}, "Cash, Johnny", "Johnny Cash", 1},
        {"the whole match", {"[0-9]+", "<\\0>", true, false}, "a1b22", "a<1>b<22>", 2},
        {"a character, not a byte", {"^.", "_", true, false}, "\xC3\xA9t\xC3\xA9", "_t\xC3\xA9", 1},
        {"expression ignoring case", {"mix", "Mix", true, true}, "MIX mix", "Mix Mix", 2},
        {"no match", {"zz", "y", true, false}, "abc", "abc", 0},
        {"empty matches", {"x*", "-", true, false}, "ab", "-a-b-", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CellReplacer replacer(c.request);
        ASSERT_FALSE(replacer.Problem());
        // Replace edits the string in place and returns the number of matches, so it needs a copy
        // of the constant case.
        std::string text = c.text;
        EXPECT_EQ(replacer.Replace(text), c.matches);
        EXPECT_EQ(text, c.expected);
    }
}

// RE2 has no back references, so "(a)\\1" is refused as a bad expression. "(a)" has one group, so
// "\\2" in the replacement has nothing to refer to.
TEST(CellReplaceTest, TellsWhyARequestCannotBeUsed) {
    const struct {
        const char* name;
        ReplaceRequest request;
        ReplaceProblem problem;
    } cases[] = {
        {"empty search", {"", "x", true, false}, ReplaceProblem::EmptySearch},
        {"unclosed group", {"(a", "x", true, false}, ReplaceProblem::BadExpression},
        {"back reference", {"(a)\\1", "x", true, false}, ReplaceProblem::BadExpression},
        {"group beyond the expression's",
         {"(a)", "\\2", true, false},
         ReplaceProblem::BadGroupInReplacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CellReplacer replacer(c.request);
        // This has to stop the test, since the next line reads the optional.
        ASSERT_TRUE(replacer.Problem());
        EXPECT_EQ(*replacer.Problem(), c.problem);
        // The letter a would match "(a)", so an unchanged text and a count of 0 show that a
        // refused request replaces nothing.
        std::string text = "aa";
        EXPECT_EQ(replacer.Replace(text), 0u);
        EXPECT_EQ(text, "aa");
    }
}

// A pattern that sends a backtracking engine into exponential time on a long value: RE2
// answers it in one pass (the benchmark measures how the time grows; here only the answer).
TEST(CellReplaceTest, AnswersANestedRepeatOnAMebibyteValue) {
    const CellReplacer replacer({"(a+)+$", "x", true, false});
    std::string text(std::size_t{1} << 20, 'a');
    // The final b keeps "$" from matching after the run of a's, so the whole value has to be
    // rejected.
    text += 'b';
    EXPECT_EQ(replacer.Replace(text), 0u);
    // Without the b, all 1,048,576 letters form one match, and a single "x" is left.
    text.pop_back();
    EXPECT_EQ(replacer.Replace(text), 1u);
    EXPECT_EQ(text, "x");
}

// The tools write the value cells they are given, never Old File, and report only the cells
// whose text changed.
TEST(ValueEditsTest, WriteOnlyValueCellsThatChange) {
    FileTable table;
    table.SetRowCount(3);
    table.SetCell(FileTable::OldFile, 1, "ac dc.mp3");
    table.SetCell(FileTable::Artist, 1, "ac dc");
    table.SetCell(FileTable::Title, 1, "Back In Black");
    table.SetCell(FileTable::Artist, 2, "ac dc");
    std::vector<CellSpot> cells = ValueCellsOfRows(2);
    ASSERT_EQ(cells.size(), 22u);  // the eleven fields of two rows
    // Both tools would change "ac dc.mp3" if they touched it, so its absence from the results
    // shows that Old File is skipped even when it is asked for.
    cells.push_back({FileTable::OldFile, 1});

    const std::vector<CellChange> cased = CasedCells(table, cells, CaseCommand::Title);
    // The two artists change. "Back In Black" is in title case already and the other cells are
    // empty, so none of them is listed.
    ASSERT_EQ(cased.size(), 2u);
    EXPECT_EQ(cased[0].Row, 1);
    EXPECT_EQ(cased[0].Column, FileTable::Artist);
    EXPECT_EQ(cased[0].Before, "ac dc");
    EXPECT_EQ(cased[0].After, "Ac Dc");
    EXPECT_EQ(cased[1].Row, 2);

    std::size_t matches = 0;
    // The artist still reads "ac dc" and not "Ac Dc" here, as the result "ak dk" shows: CasedCells
    // returned its changes without putting them into the table.
    const std::vector<CellChange> replaced =
        ReplacedCells(table, cells, CellReplacer({"c", "k", false, true}), &matches);
    // Old File would have raised the count to 8, so its matches are left out of the total as well
    // as its change.
    EXPECT_EQ(matches, 6u);  // two in each value, none in "ac dc.mp3"
    ASSERT_EQ(replaced.size(), 3u);
    EXPECT_EQ(replaced[0].After, "ak dk");
    EXPECT_EQ(replaced[1].After, "Bakk In Blakk");
    EXPECT_EQ(replaced[2].Row, 2);
}

}  // namespace
