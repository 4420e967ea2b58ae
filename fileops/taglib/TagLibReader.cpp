#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tfilestream.h>

#include "fileops/TagReader.h"
#include "fileops/taglib/TagLibGlue.h"

namespace {

TagReadResult Failed(TagReadFailure failure) {
    return {failure, {}};
}

// Opens the file itself before TagLib sees it, so that a FIFO or a device named ".mp3" is
// turned away without a read that could wait forever, and the reason for a file that cannot
// be opened is known.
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
