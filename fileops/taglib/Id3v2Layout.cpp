#include "fileops/taglib/Id3v2Layout.h"

namespace {

constexpr std::uint8_t kExtendedHeaderFlag = 0x40;
constexpr std::size_t kSizeBytes = 4;
// A v2.4 extended header holds at least its size, one flag-count byte and the flags byte.
constexpr std::uint32_t kSmallestExtendedHeader = 6;

// Four bytes of seven bits each, highest first, as ID3v2 writes sizes; nothing when a byte has
// its top bit set.
std::optional<std::uint32_t> SynchsafeAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kSizeBytes; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
        if (byte & 0x80) {
            return std::nullopt;
        }
        value = (value << 7) | byte;
    }
    return value;
}

void PutSynchsafe(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < kSizeBytes; ++i) {
        bytes[at + kSizeBytes - 1 - i] = static_cast<char>(value & 0x7f);
        value >>= 7;
    }
}

}  // namespace

std::optional<Id3v2Header> ParseId3v2Header(std::string_view bytes) {
    if (bytes.size() < kId3v2HeaderSize || bytes.substr(0, 3) != "ID3") {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> size = SynchsafeAt(bytes, 6);
    if (!size) {
        return std::nullopt;
    }
    return Id3v2Header{static_cast<std::uint8_t>(bytes[3]), static_cast<std::uint8_t>(bytes[5]),
                       *size};
}

std::optional<std::string> WithoutV24ExtendedHeader(std::string_view tagBytes) {
    const std::optional<Id3v2Header> header = ParseId3v2Header(tagBytes);
    if (!header || header->MajorVersion != 4 || (header->Flags & kExtendedHeaderFlag) == 0 ||
        tagBytes.size() < kId3v2HeaderSize + kSizeBytes) {
        return std::nullopt;
    }
    // In v2.4 the extended header's size counts the size bytes themselves.
    const std::optional<std::uint32_t> extendedSize = SynchsafeAt(tagBytes, kId3v2HeaderSize);
    if (!extendedSize || *extendedSize < kSmallestExtendedHeader ||
        *extendedSize > header->BodySize || *extendedSize > tagBytes.size() - kId3v2HeaderSize) {
        return std::nullopt;
    }
    std::string tag(tagBytes.substr(0, kId3v2HeaderSize));
    tag[5] = static_cast<char>(header->Flags & ~kExtendedHeaderFlag);
    PutSynchsafe(tag, 6, header->BodySize - *extendedSize);
    tag.append(tagBytes.substr(kId3v2HeaderSize + *extendedSize));
    return tag;
}
