/*
 * Opens the folder once and reads each named file relative to that descriptor, so the folder's
 * path is not resolved again per file. ReadOne checks the tag header, reads the tag body into
 * memory and walks its frames there, copying the wanted texts into a TagFields. One buffer, owned
 * by ReadNeededFramesLoop, serves every file in turn.
 */
#include "bench/fills/MinimalTagLoop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kHeader = 10;
constexpr std::size_t kLargestTagRead = 1 << 20;

// The frames of every field a fill reads.
struct NeededFrame {
    const char* Id;
    std::string TagFields::*Field;
};
constexpr NeededFrame kNeededFrames[] = {
    {"TIT2", &TagFields::Title}, {"TPE1", &TagFields::Artist},      {"TRCK", &TagFields::Track},
    {"TALB", &TagFields::Album}, {"TDRC", &TagFields::Year},        {"TPOS", &TagFields::Disc},
    {"TCON", &TagFields::Genre}, {"TPE2", &TagFields::AlbumArtist}, {"TBPM", &TagFields::Bpm},
    {"TKEY", &TagFields::Key},
};

// Joins four bytes, highest first, with 7 or 8 bits from each: 00 00 02 01 is 2 * 128 + 1 = 257
// when synchsafe and 2 * 256 + 1 = 513 when not.
std::uint32_t Size(const unsigned char* bytes, bool synchsafe) {
    const unsigned shift = synchsafe ? 7 : 8;
    return (std::uint32_t{bytes[0]} << (3 * shift)) | (std::uint32_t{bytes[1]} << (2 * shift)) |
           (std::uint32_t{bytes[2]} << shift) | std::uint32_t{bytes[3]};
}

TagFields ReadOne(int dirFd, const std::string& name, std::vector<unsigned char>& buffer) {
    TagFields fields;
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Empty fields rather than an error, so the results stay in step with the names.
        return fields;
    }
    unsigned char header[kHeader];
    if (pread(fd, header, kHeader, 0) == static_cast<ssize_t>(kHeader) &&
        std::memcmp(header, "ID3", 3) == 0 && (header[3] == 3 || header[3] == 4)) {
        // Frame sizes are synchsafe only from v2.4 on, while the tag's own size is synchsafe in
        // v2.3 too.
        const bool v24 = header[3] == 4;
        const std::size_t size = std::min<std::size_t>(Size(header + 6, true), kLargestTagRead);
        buffer.resize(size);
        const ssize_t got = pread(fd, buffer.data(), size, kHeader);
        std::size_t at = 0;
        // Bounded by `got`, not by the buffer's size: past it may lie bytes of an earlier file. A
        // zero where a frame id should start is padding and ends the walk.
        while (got > 0 && at + kHeader <= static_cast<std::size_t>(got) && buffer[at] != 0) {
            const std::size_t frameSize = Size(&buffer[at + 4], v24);
            const std::size_t data = at + kHeader;
            // A size of zero must stop here, because `frameSize - 1` below would wrap around.
            if (data + frameSize > static_cast<std::size_t>(got) || frameSize == 0) {
                break;
            }
            // The first byte of a text frame names its encoding.
            const std::string text(reinterpret_cast<const char*>(&buffer[data + 1]), frameSize - 1);
            for (const NeededFrame& needed : kNeededFrames) {
                if (std::memcmp(&buffer[at], needed.Id, 4) == 0) {
                    fields.*needed.Field = text;
                    break;
                }
            }
            at = data + frameSize;
        }
    }
    close(fd);
    return fields;
}

}  // namespace

std::vector<TagFields> ReadNeededFramesLoop(const std::string& folder,
                                            const std::vector<std::string>& names) {
    std::vector<TagFields> all;
    all.reserve(names.size());
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return all;
    }
    std::vector<unsigned char> buffer;
    for (const std::string& name : names) {
        all.push_back(ReadOne(dirFd, name, buffer));
    }
    close(dirFd);
    return all;
}
