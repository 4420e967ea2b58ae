#include "core/ValueCase.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "fileops/Utf8Sequence.h"

namespace {

// Whether `text` is in capitals that say nothing of its case: no small letter, and a word of
// four letters or more, which short names in capitals ("AC/DC", "DJ", "TLC") have none of.
bool IsUncased(const icu::UnicodeString& text) {
    int32_t letters = 0;
    int32_t longestWord = 0;
    for (int32_t at = 0; at < text.length();) {
        const UChar32 c = text.char32At(at);
        if (u_isULowercase(c)) {
            return false;
        }
        letters = u_isalpha(c) ? letters + 1 : 0;
        longestWord = std::max(longestWord, letters);
        at += U16_LENGTH(c);
    }
    return longestWord >= 4;
}

// Whether text[start, end), lowered, is a Roman numeral from i to xxxix: up to three x, then
// a units part.
bool IsRomanNumeral(const icu::UnicodeString& text, int32_t start, int32_t end) {
    int32_t at = start;
    while (at < end && at - start < 3 && text[at] == u'x') {
        ++at;
    }
    static constexpr std::u16string_view kUnits[] = {u"",  u"i",  u"ii",  u"iii",  u"iv",
                                                     u"v", u"vi", u"vii", u"viii", u"ix"};
    const std::u16string_view units(text.getBuffer() + at, static_cast<std::size_t>(end - at));
    for (const std::u16string_view unit : kUnits) {
        if (units == unit) {
            return end > start;
        }
    }
    return false;
}

// One word iterator per thread: making one reads ICU's rules, which costs far more than
// titling a value, and an iterator is not to be shared between threads.
icu::BreakIterator& WordIterator() {
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return *iterator;
}

void TitleCase(icu::UnicodeString& text) {
    const bool uncased = IsUncased(text);
    if (uncased) {
        text.toLower(icu::Locale::getRoot());
    }
    // The words are found first and changed from the last, so that a first letter whose title
    // form is longer moves no word still to be changed.
    struct Word {
        int32_t Start;
        int32_t End;
        bool Numeral;
    };
    // Kept from value to value: most values have words, and a new list each time costs a
    // twentieth of the whole.
    thread_local std::vector<Word> found;
    found.clear();
    icu::BreakIterator& words = WordIterator();
    words.setText(text);
    bool wordBefore = false;
    for (int32_t start = words.first(), end = words.next(); end != icu::BreakIterator::DONE;
         start = end, end = words.next()) {
        const int32_t status = words.getRuleStatus();
        if (status >= UBRK_WORD_LETTER) {
            found.push_back(
                {start, end, uncased && wordBefore && IsRomanNumeral(text, start, end)});
        }
        wordBefore = wordBefore || status >= UBRK_WORD_NUMBER;
    }
    for (auto word = found.rbegin(); word != found.rend(); ++word) {
        if (word->Numeral) {
            for (int32_t at = word->Start; at < word->End; ++at) {
                text.setCharAt(at, static_cast<char16_t>(text[at] - u'a' + u'A'));
            }
            continue;
        }
        const UChar32 first = text.char32At(word->Start);
        const UChar32 title = u_totitle(first);
        if (title != first) {
            text.replace(word->Start, U16_LENGTH(first), title);
        }
    }
}

// Whether `value` holds no letter at all, told without ICU for plain ASCII ("01", "").
bool HasNoAsciiLetterAndIsAscii(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const auto small = static_cast<char>(byte | 32);
        if (byte >= 128 || (small >= 'a' && small <= 'z')) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ChangeCase(std::string_view value, CaseCommand command) {
    if (HasNoAsciiLetterAndIsAscii(value) || !IsUtf8(value)) {
        return std::string(value);
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(value.data(), static_cast<int32_t>(value.size())));
    switch (command) {
        case CaseCommand::Title:
            TitleCase(text);
            break;
        case CaseCommand::Upper:
            text.toUpper(icu::Locale::getRoot());
            break;
        case CaseCommand::Lower:
            text.toLower(icu::Locale::getRoot());
            break;
    }
    std::string changed;
    text.toUTF8String(changed);
    return changed;
}
