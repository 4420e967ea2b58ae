#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// MP3 files written byte by byte, for the tags TagLib will not write: ID3v2.2, extended
// headers, unsynchronisation and sizes that lie.

// `count` silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz).
std::string MpegFrames(int count);

// The text encodings of an ID3v2 text frame.
enum class Id3Encoding : std::uint8_t {
    Latin1 = 0,
    Utf16WithBom = 1,
    Utf16BigEndian = 2,
    Utf8 = 3
};

// A text frame of the tag version `major` (2, 3 or 4): `text` is UTF-8 and is written in
// `encoding` (Latin-1 only for characters below U+0100).
std::string Id3v2TextFrame(int major, std::string_view id, std::string_view text,
                           Id3Encoding encoding);

// A tag of the version `major` holding `body` (frames, and the extended header when `flags`
// says so); `claimedSize` other than 0 is written as the size instead of the body's.
std::string Id3v2Tag(int major, std::uint8_t flags, std::string_view body,
                     std::uint32_t claimedSize = 0);

// A v2.4 extended header with no flags set.
std::string Id3v24ExtendedHeader();

// `bytes` with a zero after every 0xFF, as a tag's unsynchronisation writes them.
std::string Unsynchronised(std::string_view bytes);

// The 128-byte ID3v1.1 tag at the end of a file.
std::string Id3v1Tag(std::string_view title, std::string_view artist, int track);
