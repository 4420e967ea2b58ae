/*
 * Checks that the raw bytes of an ID3v1 field become UTF-8 text, read in the locale's character
 * set, or as Latin-1 where that set is unknown or the bytes are invalid in it.
 */
#include <string>

#include <gtest/gtest.h>

#include "fileops/taglib/Id3v1Text.h"

namespace {

TEST(Id3v1TextTest, ReadsFieldsInTheLocalesCharacterSetOrLatin1) {
    const struct {
        const char* name;
        // Rows with zero bytes give their length, 8 and 13, because a plain literal would end at
        // its first zero.
        std::string bytes;
        const char* codeset;
        const char* expected;
    } cases[] = {
        {"Latin-1 in a UTF-8 locale", std::string("Bj\xF6rk\0\0\0", 8), "UTF-8", "Björk"},
        {"Latin-1 in the C locale", "Bj\xF6rk", "ANSI_X3.4-1968", "Björk"},
        {"Cyrillic in a CP1251 locale", "\xCA\xE8\xED\xEE", "CP1251", "Кино"},
        {"Polish in an ISO-8859-2 locale", "\xA3\xF3\x64\xBC", "ISO-8859-2", "Łódź"},
        {"invalid in the locale's set falls back to Latin-1", "\x80\xFF", "EUC-JP", "\xC2\x80ÿ"},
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
