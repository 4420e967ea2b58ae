#include "fileops/windows/WindowsFileSystem.h"

#include <windows.h>

#include <string_view>

#include "fileops/EntryPattern.h"
#include "fileops/NaturalOrder.h"
#include "fileops/PathText.h"
#include "fileops/Subfolders.h"
#include "fileops/windows/WideText.h"
#include "fileops/windows/WindowsFolder.h"

namespace {

// Sets the process error mode for as long as it lives and restores the previous one however
// the scope is left.
class ErrorModeScope {
public:
    explicit ErrorModeScope(UINT mode) : m_previous(SetErrorMode(mode)) {}
    ~ErrorModeScope() { SetErrorMode(m_previous); }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    UINT m_previous;
};

// An open directory listing, closed however the scan ends.
class FindHandle {
public:
    FindHandle(const std::wstring& pattern, WIN32_FIND_DATAW& first)
        : m_handle(FindFirstFileW(pattern.c_str(), &first)) {}
    ~FindHandle() {
        if (IsOpen()) {
            FindClose(m_handle);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& found) { return FindNextFileW(m_handle, &found) != 0; }

private:
    HANDLE m_handle;
};

// The attributes of `path`, asked so that a drive with no medium, or one that is not ready,
// answers with a failure instead of the system's critical-error box.
DWORD QuietAttributesOf(const std::wstring& path) {
    const ErrorModeScope failCriticalErrorsQuietly(SEM_FAILCRITICALERRORS);
    return GetFileAttributesW(path.c_str());
}

bool IsDriveRoot(std::string_view path) {
    return path.size() >= 2 && path.substr(path.size() - 2) == ":\\";
}

}  // namespace

bool WindowsFileSystem::DirExists(const std::string& path) const {
    const std::string query = IsDriveRoot(path) ? path : RemoveBackslash(path);
    const std::optional<std::wstring> widePath = SystemPath(query);
    if (!widePath) {
        return false;
    }
    const DWORD attributes = QuietAttributesOf(*widePath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::string> WindowsFileSystem::FindEntries(const std::string& pattern) const {
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    const std::optional<std::wstring> widePattern = SystemPath(pattern);
    if (!parts || !widePattern) {
        return {};
    }
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    FindHandle listing(*widePattern, found);
    if (!listing.IsOpen()) {
        return names;
    }
    // The wildcard also matches "x.mp3x" through its 8.3 short name, so every long name is
    // checked again. A failure of FindNextFileW ends the scan like its end does: the names
    // found so far stay.
    do {
        std::string name = Utf8FromWide(found.cFileName);
        if (MatchesEntryPattern(name, parts->Suffix)) {
            names.push_back(std::move(name));
        }
    } while (listing.Next(found));
    SortNaturally(names);
    return names;
}

std::unique_ptr<Folder> WindowsFileSystem::OpenFolder(const std::string& path) const {
    return OpenWindowsFolder(path);
}

FileSystem& PlatformFileSystem() {
    static WindowsFileSystem fileSystem;
    return fileSystem;
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    const std::optional<std::wstring> widePattern = SystemPath(AddBackslash(folder) + "*");
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    if (!widePattern) {
        return names;
    }
    FindHandle listing(*widePattern, found);
    if (!listing.IsOpen()) {
        return names;
    }
    do {
        const DWORD attributes = found.dwFileAttributes;
        std::string name = Utf8FromWide(found.cFileName);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && MatchesEntryPattern(name, "")) {
            names.push_back(std::move(name));
        }
    } while (listing.Next(found));
    SortNaturally(names);
    return names;
}
