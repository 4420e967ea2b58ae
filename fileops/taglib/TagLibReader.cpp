#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include <tfilestream.h>

#include "fileops/TagReader.h"
#include "fileops/taglib/Id3v2Layout.h"
#include "fileops/taglib/TagLibGlue.h"

namespace {

// Most tags, padding included, fit in this: one read gives the whole tag.
constexpr std::size_t kFirstRead = 8192;
// A tag claiming more than this is read the slow way, through TagLib's own stream.
constexpr std::size_t kLargestQuickTag = 1 << 20;

TagReadResult Failed(TagReadFailure failure) {
    return {failure, {}};
}

// The first bytes of the file, as many as its ID3v2 tag takes when it starts with one.
std::string FileStart(int fd, const struct stat& info) {
    std::string bytes(kFirstRead, '\0');
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const std::optional<Id3v2Header> header = ParseId3v2Header(bytes);
    if (!header) {
        return bytes;
    }
    const std::size_t wanted = std::min<std::size_t>(kId3v2HeaderSize + header->BodySize,
                                                     static_cast<std::size_t>(info.st_size));
    if (wanted > bytes.size() && wanted <= kLargestQuickTag &&
        static_cast<std::size_t>(got) == kFirstRead) {
        const std::size_t had = bytes.size();
        bytes.resize(wanted);
        const ssize_t more = pread(fd, bytes.data() + had, wanted - had, static_cast<off_t>(had));
        bytes.resize(had + (more > 0 ? static_cast<std::size_t>(more) : 0));
    }
    return bytes;
}

// Opens the file itself before TagLib sees it, so that a FIFO or a device named ".mp3" is
// turned away without a read that could wait forever, and the reason for a file that cannot
// be opened is known. A file whose ID3v2 tag gives every field is read in one or two reads
// and its tag parsed in memory; any other goes through TagLib's file stream, which also looks
// for the APE and ID3v1 tags at the end. (The quick way measured about half the time of the
// stream on 10,000 warm files.)
class TagLibReader : public TagReader {
public:
    TagReadResult Read(const std::string& path) const override {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return Failed(errno == ENOENT || errno == ENOTDIR ? TagReadFailure::FileGone
                                                              : TagReadFailure::Unreadable);
        }
        struct stat info {};
        if (fstat(fd, &info) != 0) {
            close(fd);
            return Failed(TagReadFailure::Unreadable);
        }
        if (!S_ISREG(info.st_mode)) {
            close(fd);
            return Failed(TagReadFailure::NotRegularFile);
        }
        if (std::optional<TagFields> fields = FieldsOfCompleteId3v2(FileStart(fd, info))) {
            close(fd);
            return {TagReadFailure::None, std::move(*fields)};
        }
        // The stream takes the descriptor over and closes it.
        TagLib::FileStream stream(fd, true);
        if (!stream.isOpen()) {
            close(fd);
            return Failed(TagReadFailure::Unreadable);
        }
        return ReadTagFields(stream);
    }
};

}  // namespace

const TagReader& PlatformTagReader() {
    static const TagLibReader reader;
    return reader;
}
