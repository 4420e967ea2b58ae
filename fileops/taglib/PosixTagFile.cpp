/*
 * Opens a path once and learns what it is. Reads at an offset and the TagLib stream then work on
 * that same descriptor. Stream gives the descriptor away, so afterwards ReadAt returns 0 and the
 * destructor closes nothing.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tfilestream.h>

#include "fileops/taglib/TagFile.h"

// O_NONBLOCK lets the open of a FIFO return when it has no writer, so the S_ISREG check below is
// reached.
TagFile::TagFile(const std::string& path)
    : m_fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (m_fd < 0) {
        m_failure = errno == ENOENT || errno == ENOTDIR ? TagReadFailure::FileGone
                                                        : TagReadFailure::Unreadable;
        return;
    }
    struct stat info {};
    if (fstat(m_fd, &info) != 0) {
        m_failure = TagReadFailure::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        m_failure = TagReadFailure::NotRegularFile;
    } else {
        m_size = static_cast<std::uint64_t>(info.st_size);
    }
}

TagFile::~TagFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

std::size_t TagFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
    const ssize_t got = pread(m_fd, buffer, size, static_cast<off_t>(offset));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::unique_ptr<TagLib::IOStream> TagFile::Stream() {
    auto stream = std::make_unique<TagLib::FileStream>(m_fd, true);
    if (!stream->isOpen()) {
        return nullptr;
    }
    // The stream closes the file now.
    m_fd = -1;
    return stream;
}
