/*
 * Feeds raw ID3v1 field bytes and the name of a character set to Id3v1TextAsUtf8 and compares the
 * result with UTF-8 text. A usable set decodes the bytes; when the set is unknown, is plain ASCII
 * or UTF-8, or does not fit the bytes, Latin-1 is expected instead.
 */
#include <string>

#include <gtest/gtest.h>

#include "fileops/taglib/Id3v1Text.h"

namespace {

// Windows names a character set by its code page, and knows the ones both systems name alike.
#ifdef _WIN32
constexpr const char* kIso8859_2 = "CP28592";
#else
constexpr const char* kIso8859_2 = "ISO-8859-2";
#endif

TEST(Id3v1TextTest, ReadsFieldsInTheLocalesCharacterSetOrLatin1) {
    const struct {
        const char* name;
        // A std::string because two rows hold zeros: with the explicit length 13, "junk" behind
        // the zero still reaches the function, where a plain literal would end before it.
        std::string bytes;
        const char* codeset;
        const char* expected;
    } cases[] = {
        {"Latin-1 in a UTF-8 locale", std::string("Bj\xF6rk\0\0\0", 8), "UTF-8", "Björk"},
        {"Latin-1 in the C locale", "Bj\xF6rk", "ANSI_X3.4-1968", "Björk"},
        {"Cyrillic in a CP1251 locale", "\xCA\xE8\xED\xEE", "CP1251", "Кино"},
        {"Polish in an ISO-8859-2 locale", "\xA3\xF3\x64\xBC", kIso8859_2, "Łódź"},
        {"Windows-1252 has a euro sign where Latin-1 has none", "5 \x80", "CP1252", "5 €"},
        {"Japanese in Shift-JIS", "\x89\xCC", "CP932", "歌"},
        {"a lead byte without its second byte falls back to Latin-1", "\x82", "CP932", "\xC2\x82"},
        {"a Windows code page of UTF-8 says nothing", "Bj\xF6rk", "CP65001", "Björk"},
        {"unknown character set", "Caf\xE9", "NO-SUCH-SET", "Café"},
        {"up to the first zero, spaces dropped", std::string("  Title \0junk", 13), "UTF-8",
         "Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Id3v1TextAsUtf8(c.bytes, c.codeset), c.expected);
    }
}

}  // namespace
