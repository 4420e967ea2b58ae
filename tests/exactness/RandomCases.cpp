#include "tests/exactness/RandomCases.h"

namespace {

// What templates are made of. The placeholders come twice so that they are frequent.
const std::vector<std::string_view> kTemplatePieces = {
    "%track%", "%artist%", "%title%", "%remix%", "%groupid%", "%track%", "%artist%", "%title%",
    "%remix%", "%groupid%", "%TRACK%", "%Title%", "%trac", "title%", "%", "%%", "%remix",
    "groupid%", "_", "__", "___", " ", "  ", "(", ")", "()", "(())", "( )", ".mp3", ".MP3", "_.mp3",
    "_.MP3", "-", "a", "Z", "mp3", "\xE9", "\xC4", "\x80", "\xFF", "7", "%t", "%ti", "ist%",
    // The other fields' placeholders and the braces of optional parts, nested and unmatched.
    "%album%", "%year%", "%disc%", "%genre%", "%albumartist%", "%bpm%", "%key%", "%album", "{", "}",
    "{", "}", "{ (", ")}", "{}", "}{"};

// What field values and group tags are made of, placeholders included: a value is searched by
// every later step. Pieces of placeholders, too, which spell one together with the template's
// text around the value.
const std::vector<std::string_view> kFieldPieces = {
    " ",        "_",       "__",        "(",       ")",    "()",   "A",
    "b",        "Q",       "01",        "\xE9",    "\xD6", "\xFF", "%title%",
    "%artist%", "%remix%", "%groupid%", "%track%", "%",    ".mp3", ".MP3",
    "Club Mix", "kv71",    "_.",        "itle",    "rack", "tle%", "%art",
    "%album%",  "%bpm%",   "%key%",     "{",       "}",    "lbum%"};

// The templates the window offers, for cases close to real use.
const std::vector<std::string_view> kPresetTemplates = {
    "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3",
    "(%artist%)-%title%_(%remix%)_%groupid%.mp3",
    "(%artist%)_%title%_(%remix%)_%groupid%.mp3",
    "%artist% - %title% (%remix%).mp3",
    "%artist% - %title%{ (%remix%)}.mp3",
    "{%albumartist% - }%artist% - %title%{ (%remix%)}{ [%bpm% %key%]}.mp3",
};

const std::vector<std::string_view> kEndings = {".mp3",  ".MP3",   "_.mp3",
                                                "_.MP3", "__.mp3", " .mp3"};

// ReplaceAll's texts come from a tiny alphabet, so that occurrences overlap and touch often.
const std::vector<std::string_view> kReplaceBytes = {"a", "a", "b", "_", "(", ")", "\xE9"};

}  // namespace

std::size_t RandomCases::Below(std::size_t bound) {
    return static_cast<std::size_t>(m_engine() % bound);
}

std::string RandomCases::Pieces(const std::vector<std::string_view>& pieces, std::size_t maxCount) {
    std::string text;
    for (std::size_t count = Below(maxCount + 1); count > 0; --count) {
        if (OneIn(12)) {
            text += static_cast<char>(Below(256));
        } else {
            text += pieces[Below(pieces.size())];
        }
    }
    return text;
}

std::string RandomCases::Template() {
    std::string text;
    if (OneIn(6)) {
        text = kPresetTemplates[Below(kPresetTemplates.size())];
        text.insert(Below(text.size() + 1), Pieces(kTemplatePieces, 2));
    } else {
        text = Pieces(kTemplatePieces, 16);
    }
    if (OneIn(3)) {
        text += kEndings[Below(kEndings.size())];
    }
    return text;
}

std::string RandomCases::Field() {
    return OneIn(4) ? std::string() : Pieces(kFieldPieces, 5);
}

NamingCase RandomCases::NextNamingCase(unsigned ruleFlags) {
    NamingCase namingCase;
    if (!OneIn(3)) {
        m_lastTemplate = Template();
    }
    namingCase.Options.Template = m_lastTemplate;
    namingCase.Options.GroupId = Field();
    for (const FieldInfo& field : kFields) {
        namingCase.Fields.*field.Value = Field();
    }
    SetRuleFlags(namingCase.Options, ruleFlags);
    return namingCase;
}

ReplaceCase RandomCases::NextReplaceCase() {
    ReplaceCase replaceCase;
    replaceCase.S = Pieces(kReplaceBytes, 24);
    replaceCase.Old = Pieces(kReplaceBytes, 4);
    replaceCase.New = Pieces(kReplaceBytes, 5);
    return replaceCase;
}
