#include "core/ValueCase.h"

#include <algorithm>
#include <memory>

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

// I to XXXIX: up to three X, then a units part.
bool IsRomanNumeral(const icu::UnicodeString& word) {
    std::string text;
    word.toUTF8String(text);
    std::size_t at = 0;
    while (at < text.size() && at < 3 && text[at] == 'X') {
        ++at;
    }
    const std::string_view units = std::string_view(text).substr(at);
    static constexpr std::string_view kUnits[] = {"",  "I",  "II",  "III",  "IV",
                                                  "V", "VI", "VII", "VIII", "IX"};
    for (const std::string_view unit : kUnits) {
        if (units == unit) {
            return !text.empty();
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

icu::UnicodeString TitleCase(const icu::UnicodeString& value) {
    const bool uncased = IsUncased(value);
    icu::UnicodeString titled = value;
    if (uncased) {
        titled.toLower(icu::Locale::getRoot());
    }
    icu::BreakIterator& words = WordIterator();
    words.setText(titled);
    icu::UnicodeString result;
    int32_t start = words.first();
    bool wordBefore = false;
    for (int32_t end = words.next(); end != icu::BreakIterator::DONE;
         start = end, end = words.next()) {
        icu::UnicodeString word(titled, start, end - start);
        const bool isWord = words.getRuleStatus() >= UBRK_WORD_LETTER;
        if (isWord) {
            const icu::UnicodeString original(value, start, end - start);
            if (uncased && wordBefore && IsRomanNumeral(original)) {
                word = original;
            } else {
                const UChar32 first = word.char32At(0);
                word.replace(0, U16_LENGTH(first), u_totitle(first));
            }
        }
        wordBefore = wordBefore || isWord || words.getRuleStatus() >= UBRK_WORD_NUMBER;
        result += word;
    }
    return result;
}

}  // namespace

std::string ChangeCase(std::string_view value, CaseCommand command) {
    if (!IsUtf8(value)) {
        return std::string(value);
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(value.data(), static_cast<int32_t>(value.size())));
    switch (command) {
        case CaseCommand::Title:
            text = TitleCase(text);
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
