/*
 * Brings names, which may hold any bytes, into text that JSON can carry: JsonString gives the
 * readable form, Base64 the exact one, and IsValidUtf8 tells whether the first loses anything.
 * Both loops over UTF-8 step by Utf8SequenceLength, where 0 means that no valid sequence starts at
 * this byte. That case must be handled before the step, or the loop would stand still.
 */
#include "cli/JsonText.h"

#include <cstddef>
#include <cstdint>

#include "fileops/Utf8Sequence.h"

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string JsonString(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() + 2);
    text += '"';
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        const char c = bytes[at];
        if (length == 0) {
            // Only one byte is skipped for each replacement character, so a valid sequence right
            // after a bad byte is kept.
            text += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F) {
            // The two hex digits are the byte's high and low half: 0x1B gives 1 and b. JSON would
            // allow 0x7F as it is, but it is escaped as well.
            text += "\\u00";
            text += kHex[static_cast<std::uint8_t>(c) >> 4];
            text += kHex[static_cast<std::uint8_t>(c) & 0xF];
        } else {
            text.append(bytes.substr(at, length));
        }
        at += length;
    }
    text += '"';
    return text;
}

std::string Base64(std::string_view bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Four characters for each begun group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < 3; ++index) {
            const std::uint32_t byte =
                index < count ? static_cast<std::uint8_t>(bytes[at + index]) : 0;
            group = group << 8 | byte;
        }
        for (std::size_t index = 0; index < 4; ++index) {
            // A group of `count` bytes fills count + 1 characters and the rest is padding. The
            // single byte "M", 0x4D, makes the group 0x4D0000, whose first two sextets are 19 and
            // 16, so the text is "TQ==".
            text += index <= count ? kAlphabet[group >> (18 - 6 * index) & 0x3F] : '=';
        }
    }
    return text;
}
