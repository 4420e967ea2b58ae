#include "core/PlainLetters.h"

#include <algorithm>
#include <memory>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include "fileops/Utf8Sequence.h"

namespace {

// Any-Latin spells every script in Latin; Han is kept out of it, since it would give every
// kanji its Mandarin reading. Latin-ASCII then takes the marks off. Both leave ASCII as it is,
// which the filter keeps from them: that makes a value three times as fast.
constexpr char kRules[] = "[[:^ASCII:]&[:^Han:]] Any-Latin; Latin-ASCII";

// One per thread: making one compiles ICU's rules, which costs as much as thousands of values.
icu::Transliterator* PlainLettersTransliterator() {
    thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(kRules), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

}  // namespace

std::string PlainAsciiLetters(std::string_view value) {
    // Plain ASCII already is what the rules would give; most values are.
    const bool ascii = std::all_of(value.begin(), value.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    icu::Transliterator* transliterator = PlainLettersTransliterator();
    if (ascii || transliterator == nullptr || !IsUtf8(value)) {
        return std::string(value);
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(value.data(), static_cast<int32_t>(value.size())));
    transliterator->transliterate(text);
    std::string plain;
    text.toUTF8String(plain);
    return plain;
}
