/*
 * Turns the raw bytes of an ID3v1 field into UTF-8 and plugs that conversion into TagLib.
 * Id3v1TextAsUtf8 trims the field, tries the given character set through iconv and falls back on
 * Latin-1, where every byte has a meaning and nothing can fail. The handler given to TagLib keeps
 * the codeset found when it was built, so a later locale change does not reach it.
 */
#include "fileops/taglib/Id3v1Text.h"

#include <iconv.h>
#include <langinfo.h>

#include <optional>

#include <id3v1tag.h>

namespace {

// glibc reports plain ASCII, as in the C locale, as "ANSI_X3.4-1968".
bool SaysNothingAboutOldTags(const std::string& codeset) {
    return codeset.empty() || codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" ||
           codeset == "ASCII";
}

std::string Latin1AsUtf8(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            // 0xE9 becomes 0xC3 0xA9: its top two bits go into the lead byte, the low six into the
            // second.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::optional<std::string> Converted(std::string_view bytes, const std::string& codeset) {
    const iconv_t conversion = iconv_open("UTF-8", codeset.c_str());
    if (conversion == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // A byte becomes at most four bytes of UTF-8.
    std::string text(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    const std::size_t result = iconv(conversion, &in, &inLeft, &out, &outLeft);
    iconv_close(conversion);
    // iconv answers -1 for a sequence that is invalid or cut short; the half-converted text is
    // dropped whole, so the caller can start over in Latin-1.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    text.resize(text.size() - outLeft);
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
    const std::string_view field = Trimmed(bytes.substr(0, bytes.find('\0')));
    if (!SaysNothingAboutOldTags(codeset)) {
        if (std::optional<std::string> text = Converted(field, codeset)) {
            return *text;
        }
    }
    return Latin1AsUtf8(field);
}

void ReadId3v1InTheLocalesCharacterSet() {
    // Static, because TagLib keeps only the pointer and uses it for later tags.
    static const LocaleStringHandler handler(nl_langinfo(CODESET));
    TagLib::ID3v1::Tag::setStringHandler(&handler);
}
