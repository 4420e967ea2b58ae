/*
 * Checks the text encoders behind JSON output against fixed tables of input and expected output.
 * One table runs each byte string through both IsValidUtf8 and JsonString, so the verdict on the
 * bytes and the text made from them are held together. The other covers Base64 with its padding.
 */
#include "cli/JsonText.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

// Each refused byte gets its own replacement, not each broken sequence: the three bytes of the
// surrogate give three, and the cut-off "\xE2\x82" gives two. Valid characters pass through
// unescaped, while 0x7F is escaped although JSON would allow it as it is.
TEST(JsonText, StringsAreValidJsonAndLoseOnlyBytesThatAreNotUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        bool valid;
        std::string json;
    } cases[] = {
        {"plain", "a b.mp3", true, "\"a b.mp3\""},
        {"two-, three- and four-byte characters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", true,
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\""},
        {"quote, backslash and control characters", "\"\\\n\t\x01\x7F", true,
         "\"\\\"\\\\\\n\\t\\u0001\\u007f\""},
        {"Latin-1 byte", "caf\xE9", false, "\"caf" + kReplacement + "\""},
        {"overlong slash", "\xC0\xAF", false, "\"" + kReplacement + kReplacement + "\""},
        {"surrogate", "\xED\xA0\x80", false,
         "\"" + kReplacement + kReplacement + kReplacement + "\""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false,
         "\"" + kReplacement + kReplacement + kReplacement + kReplacement + "\""},
        {"cut off at the end", "a\xE2\x82", false, "\"a" + kReplacement + kReplacement + "\""},
        {"continuation byte alone", "\x80z", false, "\"" + kReplacement + "z\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(JsonString(c.bytes), c.json);
    }
}

// Lengths 0 to 6 go through each remainder of three: one byte left over ends in "==", two in "=".
// The last case has bytes above 0x7F, which a signed char would turn negative: FF FE splits into
// the six-bit values 63, 63 and 56, giving "//4=".
TEST(JsonText, Base64OfTheStandardVectors) {
    const struct {
        std::string bytes;
        std::string base64;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xFF\xFE", "//4="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Base64(c.bytes), c.base64);
    }
}

}  // namespace
