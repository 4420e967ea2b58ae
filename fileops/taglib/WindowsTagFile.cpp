#include <windows.h>

#include <optional>

#include <tfilestream.h>

#include "fileops/taglib/TagFile.h"
#include "fileops/windows/WideText.h"

TagFile::TagFile(const std::string& path) : m_handle(INVALID_HANDLE_VALUE) {
    const std::optional<std::wstring> wide = SystemPath(path);
    if (!wide) {
        m_failure = TagReadFailure::Unreadable;
        return;
    }
    m_path = *wide;
    // Shared for every use, so that reading a file never stops another program from writing,
    // renaming or removing it; backup semantics let a folder be opened and recognised.
    m_handle = CreateFileW(m_path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_failure = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                        ? TagReadFailure::FileGone
                        : TagReadFailure::Unreadable;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(m_handle, &info) == 0) {
        m_failure = TagReadFailure::Unreadable;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
               GetFileType(m_handle) != FILE_TYPE_DISK) {
        m_failure = TagReadFailure::NotRegularFile;
    } else {
        m_size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    }
}

TagFile::~TagFile() {
    if (m_handle != INVALID_HANDLE_VALUE) {
        CloseHandle(m_handle);
    }
}

std::size_t TagFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD ask = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    if (ReadFile(m_handle, buffer, ask, &got, &at) == 0) {
        return 0;
    }
    return got;
}

// TagLib takes no handle on Windows, only a path: it opens the file once more, by its UTF-16
// path so that a name outside the ANSI code page is found.
std::unique_ptr<TagLib::IOStream> TagFile::Stream() {
    auto stream = std::make_unique<TagLib::FileStream>(TagLib::FileName(m_path.c_str()), true);
    if (!stream->isOpen()) {
        return nullptr;
    }
    return stream;
}
