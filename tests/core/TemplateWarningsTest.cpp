/*
 * Checks the warnings given for a name template and for a file name. UnknownPlaceholders finds
 * words between percent signs that are no placeholder and pairs each with the closest known one,
 * BraceWarningsOf tells of braces that stay plain text, and WarningOfName gives one verdict on a
 * name. A template may draw several warnings, a name at most one.
 */
#include <gtest/gtest.h>

#include "core/TemplateWarnings.h"

namespace {

TEST(TemplateWarningsTest, UnknownPlaceholdersWithTheNearestOne) {
    using Found = std::vector<std::pair<std::string, std::string>>;
    // A percent sign that opens no word is passed over and the search goes on from the next one:
    // in "50%%grupid%" the first is text and the second opens %grupid%.
    const struct {
        const char* name;
        const char* templateText;
        Found expected;
    } cases[] = {
        {"every preset is clean", "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3", {}},
        {"letter case",
         "%Artist% - %TITLE%.mp3",
         {{"%Artist%", "%artist%"}, {"%TITLE%", "%title%"}}},
        {"one letter off", "%trak%_%remx%.mp3", {{"%trak%", "%track%"}, {"%remx%", "%remix%"}}},
        {"letters swapped", "%titel%.mp3", {{"%titel%", "%title%"}}},
        {"named twice, told once", "%Title%%Title%", {{"%Title%", "%title%"}}},
        {"percent signs that close no word", "100% %%artist% 5%.mp3", {}},
        {"digits are no word", "%20%artist%", {}},
        {"a lone percent sign before a word", "50%%grupid%", {{"%grupid%", "%groupid%"}}},
        {"the other fields are placeholders",
         "%album% %year% %disc% %genre% %albumartist% %bpm% %key%",
         {}},
        {"the nearest of the other fields",
         "%albumartis% %BPM% %keys% %yaer%",
         {{"%albumartis%", "%albumartist%"},
          {"%BPM%", "%bpm%"},
          {"%keys%", "%key%"},
          {"%yaer%", "%year%"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Found found;
        for (const UnknownPlaceholder& unknown : UnknownPlaceholders(c.templateText)) {
            found.emplace_back(unknown.Written, std::string(unknown.Nearest));
        }
        EXPECT_EQ(found, c.expected);
    }
}

TEST(TemplateWarningsTest, BracesThatStayText) {
    using Warnings = std::vector<BraceWarning>;
    // A group needs a known placeholder inside it: "{live} %artist%" has its one outside, and the
    // capital in "{%Artist%}" makes that word unknown.
    const struct {
        const char* templateText;
        Warnings expected;
    } cases[] = {
        {"%artist% - %title%{ (%remix%)}.mp3", {}},
        {"{%albumartist% - }%artist%{ [%bpm% %key%]}.mp3", {}},
        {"{{%album%} %year%}", {}},
        {"{%artist%", {BraceWarning::Unmatched}},
        {"%artist%}", {BraceWarning::Unmatched}},
        {"}{%artist%}", {BraceWarning::Unmatched}},
        {"{live} %artist%", {BraceWarning::GroupWithoutPlaceholder}},
        {"{%Artist%}", {BraceWarning::GroupWithoutPlaceholder}},
        {"{}{ %title%", {BraceWarning::Unmatched, BraceWarning::GroupWithoutPlaceholder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        // Warnings are ordered by kind, not by place: in "{}{ %title%" the empty group stands
        // first, yet Unmatched is told first.
        EXPECT_EQ(BraceWarningsOf(c.templateText), c.expected);
    }
}

TEST(TemplateWarningsTest, NamesThatLookWrong) {
    // Where two warnings fit, one wins: three spaces give SpacesOnly and "._x" gives Hidden,
    // though neither ends in .mp3. The ending may be in capitals, but a space after it makes it no
    // ending.
    const struct {
        const char* name;
        NameWarning expected;
    } cases[] = {
        {"01_Artist_-_Title.mp3", NameWarning::None},
        {"Loud.MP3", NameWarning::None},
        {"song.mp3 ", NameWarning::NoMp3Ending},
        {"song", NameWarning::NoMp3Ending},
        {"mp3", NameWarning::NoMp3Ending},
        {"", NameWarning::NoMp3Ending},
        {".mp3", NameWarning::Hidden},
        {"._x", NameWarning::Hidden},
        {"   ", NameWarning::SpacesOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WarningOfName(c.name), c.expected);
    }
}

}  // namespace
