/*
 * Builds MP3 frames and ID3 tags as byte strings for a caller to join into a file. Text passes
 * through Encoded, which turns UTF-8 into code points and those into the frame's encoding, and
 * BigEndian writes the sizes of frames and tags. Versions, ids and sizes are written as given,
 * without a check.
 */
#include "tests/support/Mp3Bytes.h"

#include <stdexcept>

namespace {

constexpr std::size_t kFrameBytes = 417;  // 144 * 128000 / 44100, no padding

// Fills the string from its last byte back, with the low `bitsPerByte` bits of the value in each.
// With 7 bits, as synchsafe sizes need, 300 in 4 bytes is 00 00 02 2C (2 * 128 + 44); with 8 bits
// it is 00 00 01 2C. Bits that do not fit are dropped.
std::string BigEndian(std::uint32_t value, int bytes, int bitsPerByte) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    const std::uint32_t mask = (1u << bitsPerByte) - 1;
    for (int i = bytes - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = static_cast<char>(value & mask);
        value >>= bitsPerByte;
    }
    return out;
}

// Needs well-formed UTF-8: the lead byte alone decides how many bytes are read.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shifted mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and
        // the mask 0x0F, which leaves 2; the next bytes make it 0x82 and then U+20AC.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        points.push_back(point);
        at += static_cast<std::size_t>(length);
    }
    return points;
}

std::string Utf16(std::string_view utf8, bool littleEndian) {
    std::string out;
    auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    };
    for (char32_t point : CodePoints(utf8)) {
        // Beyond U+FFFF a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // written as D83D and DE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (point >> 10)));
            put(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            put(static_cast<char16_t>(point));
        }
    }
    return out;
}

std::string Encoded(std::string_view text, Id3Encoding encoding) {
    switch (encoding) {
        case Id3Encoding::Latin1: {
            std::string out;
            for (const char32_t point : CodePoints(text)) {
                if (point > 0xFF) {
                    throw std::invalid_argument("not a Latin-1 text");
                }
                out.push_back(static_cast<char>(point));
            }
            return out;
        }
        case Id3Encoding::Utf16WithBom:
            // The mark FF FE announces little-endian, so the units after it must be low byte
            // first.
            return "\xFF\xFE" + Utf16(text, true);
        case Id3Encoding::Utf16BigEndian:
            return Utf16(text, false);
        case Id3Encoding::Utf8:
            return std::string(text);
    }
    return {};
}

// Cuts a long text at `size` bytes and fills a short one with zeros, so a field's width is fixed.
std::string Padded(std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, '\0');
    return out;
}

}  // namespace

std::string MpegFrames(int count) {
    std::string frame(kFrameBytes, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';  // MPEG-1, Layer III, no CRC
    frame[2] = '\x90';  // 128 kbit/s, 44.1 kHz, no padding
    frame[3] = '\x64';  // joint stereo
    std::string frames;
    for (int i = 0; i < count; ++i) {
        frames += frame;
    }
    return frames;
}

std::string Id3v2TextFrame(int major, std::string_view id, std::string_view text,
                           Id3Encoding encoding) {
    // The enum's values are the format's own encoding bytes, and the size counts that byte as
    // well.
    const std::string data = static_cast<char>(encoding) + Encoded(text, encoding);
    const auto size = static_cast<std::uint32_t>(data.size());
    if (major == 2) {
        // A v2.2 frame header has a three-byte size and no flag bytes.
        return std::string(id) + BigEndian(size, 3, 8) + data;
    }
    // v2.4 frame sizes are synchsafe, v2.3 ones plain.
    return std::string(id) + BigEndian(size, 4, major == 4 ? 7 : 8) + std::string(2, '\0') + data;
}

std::string Id3v2Tag(int major, std::uint8_t flags, std::string_view body,
                     std::uint32_t claimedSize) {
    // The size leaves out the tag's own ten-byte header.
    const auto size = claimedSize != 0 ? claimedSize : static_cast<std::uint32_t>(body.size());
    return "ID3" + std::string{static_cast<char>(major), '\0', static_cast<char>(flags)} +
           BigEndian(size, 4, 7) + std::string(body);
}

// The length is passed because the literal begins with a zero byte, where a C string would end.
std::string Id3v24ExtendedHeader() {
    // Size 6 (synchsafe, itself included), one flag byte, no flags.
    return std::string("\0\0\0\x06\x01\x00", 6);
}

std::string Unsynchronised(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        out.push_back(byte);
        if (byte == '\xFF') {
            out.push_back('\0');
        }
    }
    return out;
}

// The fields add up to 3 + 30 + 30 + 30 + 4 + 28 + 3 = 128 bytes. The zero before the track number
// is what marks the tag as v1.1.
std::string Id3v1Tag(std::string_view title, std::string_view artist, int track) {
    return "TAG" + Padded(title, 30) + Padded(artist, 30) + Padded("", 30) + Padded("", 4) +
           Padded("", 28) + '\0' + static_cast<char>(track) + '\xFF';
}
