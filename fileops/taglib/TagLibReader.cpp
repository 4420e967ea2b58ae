#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include <tfilestream.h>

#include "fileops/TagReader.h"
#include "fileops/taglib/Id3v1Text.h"
#include "fileops/taglib/Id3v2Layout.h"
#include "fileops/taglib/TagLibGlue.h"
#include "fileops/taglib/TagLibModule.h"

namespace {

// Most tags, padding included, fit in this: one read gives the whole tag.
constexpr std::size_t kFirstRead = 4096;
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
// for the APE and ID3v1 tags at the end. (On 10,000 warm files the quick way took the whole fill
// from 1.8 to 0.8 times a minimal single-threaded loop.)
// An open file, closed when this goes unless handed over.
class OwnedFile {
public:
    explicit OwnedFile(int fd) : m_fd(fd) {}
    ~OwnedFile() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;

    int Get() const { return m_fd; }
    void HandOver() { m_fd = -1; }

private:
    int m_fd;
};

class TagLibReader : public TagReader {
public:
    TagReadResult Read(const std::string& path) const override {
        OwnedFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.Get() < 0) {
            return Failed(errno == ENOENT || errno == ENOTDIR ? TagReadFailure::FileGone
                                                              : TagReadFailure::Unreadable);
        }
        try {
            return ReadOpen(file);
        } catch (const std::exception&) {
            // TagLib allocates what a tag claims to hold; a file it cannot hold in memory
            // is one it cannot read.
            return Failed(TagReadFailure::Unreadable);
        }
    }

private:
    static TagReadResult ReadOpen(OwnedFile& file) {
        struct stat info {};
        if (fstat(file.Get(), &info) != 0) {
            return Failed(TagReadFailure::Unreadable);
        }
        if (!S_ISREG(info.st_mode)) {
            return Failed(TagReadFailure::NotRegularFile);
        }
        if (std::optional<TagFields> fields = FieldsOfCompleteId3v2(FileStart(file.Get(), info))) {
            return {TagReadFailure::None, std::move(*fields)};
        }
        TagLib::FileStream stream(file.Get(), true);
        if (!stream.isOpen()) {
            return Failed(TagReadFailure::Unreadable);
        }
        // The stream closes the file now.
        file.HandOver();
        return ReadTagFields(stream);
    }
};

}  // namespace

const TagReader* VantrelTagLibReader() {
    static const TagLibReader reader = [] {
        ReadId3v1InTheLocalesCharacterSet();
        return TagLibReader();
    }();
    return &reader;
}
