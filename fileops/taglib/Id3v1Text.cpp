/*
 * Turns the raw bytes of an ID3v1 field into UTF-8 and hooks that conversion into TagLib. The
 * handler keeps the character set it was built with and passes it along for each field TagLib asks
 * it to parse. A set that is unknown or does not fit the bytes falls through to Latin-1, which
 * accepts any byte.
 */
#include "fileops/taglib/Id3v1Text.h"

#include <optional>

#include <id3v1tag.h>

#include "fileops/taglib/CharacterSet.h"

namespace {

bool SaysNothingAboutOldTags(const std::string& codeset) {
    // The last two are Windows' code pages of UTF-8 and ASCII.
    return codeset.empty() || codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" ||
           codeset == "ASCII" || codeset == "CP65001" || codeset == "CP20127";
}

std::string Latin1AsUtf8(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes
            // 0xC3 0xA9.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class LocaleStringHandler : public TagLib::ID3v1::StringHandler {
public:
    explicit LocaleStringHandler(std::string codeset) : m_codeset(std::move(codeset)) {}

    TagLib::String parse(const TagLib::ByteVector& data) const override {
        return TagLib::String(Id3v1TextAsUtf8({data.data(), data.size()}, m_codeset),
                              TagLib::String::UTF8);
    }

private:
    std::string m_codeset;
};

}  // namespace

std::string Id3v1TextAsUtf8(std::string_view bytes, const std::string& codeset) {
    // Without a zero byte find gives npos and substr keeps the whole field.
    const std::string_view field = Trimmed(bytes.substr(0, bytes.find('\0')));
    if (!SaysNothingAboutOldTags(codeset)) {
        if (std::optional<std::string> text = Utf8FromCharacterSet(field, codeset)) {
            return *text;
        }
    }
    return Latin1AsUtf8(field);
}

void ReadId3v1InTheLocalesCharacterSet() {
    // Static because TagLib keeps the pointer, not a copy, and uses it for later tags.
    static const LocaleStringHandler handler(LocaleCharacterSet());
    TagLib::ID3v1::Tag::setStringHandler(&handler);
}
