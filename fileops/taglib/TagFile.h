#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fileops/TagReader.h"

namespace TagLib {
class IOStream;
}

// One file opened by the system's own calls before TagLib sees it, so that a FIFO, a device or
// a folder named ".mp3" is turned away without a read that could wait forever, and the reason
// for a file that cannot be opened is known. Reads only.
class TagFile {
public:
    explicit TagFile(const std::string& path);
    ~TagFile();
    TagFile(const TagFile&) = delete;
    TagFile& operator=(const TagFile&) = delete;

    // None when the file is open and a regular file; otherwise why not.
    TagReadFailure Failure() const { return m_failure; }
    std::uint64_t Size() const { return m_size; }
    // Reads up to `size` bytes at `offset`; how many it read.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const;
    // A read-only TagLib stream over the file, or nothing when TagLib cannot open it.
    std::unique_ptr<TagLib::IOStream> Stream();

private:
    TagReadFailure m_failure = TagReadFailure::None;
    std::uint64_t m_size = 0;
#ifdef _WIN32
    std::wstring m_path;  // TagLib opens the file again by this UTF-16 path
    void* m_handle;       // a HANDLE
#else
    int m_fd;
#endif
};
