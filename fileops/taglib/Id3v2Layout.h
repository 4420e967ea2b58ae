#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The ten-byte header that starts an ID3v2 tag.
struct Id3v2Header {
    std::uint8_t MajorVersion = 0;  // 2, 3 or 4
    std::uint8_t Flags = 0;
    std::uint32_t BodySize = 0;  // the bytes after the header, as the header claims them
};

inline constexpr std::size_t kId3v2HeaderSize = 10;

// The header at the start of `bytes`, or nothing when they do not start with one.
std::optional<Id3v2Header> ParseId3v2Header(std::string_view bytes);

// The tag at the start of `tagBytes` (header and as much of its body as the file holds) with
// the extended header of a v2.4 tag taken out and its flag cleared, or nothing when there is
// no such header to take out. TagLib 1.13 skips a v2.4 extended header and then also shortens
// the frame data by its size, losing the tag's last frames; without the header it reads all
// of them.
std::optional<std::string> WithoutV24ExtendedHeader(std::string_view tagBytes);
