/*
 * Answers questions about paths and lists folders through the FindFirstFileW family and
 * GetFileAttributesW. Text goes through SystemPath on the way in and Utf8FromWide on the way out,
 * and a path that cannot be converted is answered as missing or empty without asking the system.
 * FindEntries and ListEntries share ScanFolder, which also reports failures; the two subfolder
 * listings run loops of their own and answer a failure with no names. Scopes restore the error
 * mode and close listings on every return.
 */
#include "fileops/windows/WindowsFileSystem.h"

#include <windows.h>

#include <string_view>

#include "fileops/EntryPattern.h"
#include "fileops/Leftovers.h"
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
    // SetErrorMode answers the mode it replaces, so one call both sets the new mode and saves the
    // old one. The mode belongs to the whole process, not to the calling thread.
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
    // Opening the listing already fills `first` with an entry. Callers must use it before they
    // call Next, which is why the scans are do-while loops.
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

// Looks at the last two characters alone: "C:\" ends in ":\" and is a root, "C:" and "C:\Music\"
// are not.
bool IsDriveRoot(std::string_view path) {
    return path.size() >= 2 && path.substr(path.size() - 2) == ":\\";
}

// ScanFolder asks IsEndOfListing first, so ERROR_FILE_NOT_FOUND does not get here: a pattern
// without a match is an empty listing, not a missing folder.
ListingFailure FailureOfError(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return ListingFailure::NoPermission;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_NOT_READY:
            return ListingFailure::NotFound;
        case ERROR_DIRECTORY:
            return ListingFailure::NotAFolder;
        default:
            return ListingFailure::Other;
    }
}

// FindFirstFileW reports the first error when nothing matches, FindNextFileW the second after the
// last entry.
bool IsEndOfListing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
}

// The one scan behind both listings; `tellLeftovers` lists the whole folder to set the
// temporary names apart.
EntryListing ScanFolder(const std::string& pattern, bool tellLeftovers) {
    EntryListing listing;
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    // To tell leftovers, "C:\Music\*.mp3" is scanned as "C:\Music\*" and the suffix is left to the
    // check in the loop. Otherwise the system narrows the listing by the pattern itself.
    const std::optional<std::wstring> widePattern =
        parts && tellLeftovers ? SystemPath(AddBackslash(parts->Folder) + "*")
                               : SystemPath(pattern);
    if (!parts || !widePattern) {
        listing.Failure = ListingFailure::NotFound;
        return listing;
    }
    WIN32_FIND_DATAW found{};
    // Declared before the listing, so the quiet mode covers the opening and every Next, and ends
    // only after the listing is closed.
    const ErrorModeScope failCriticalErrorsQuietly(SEM_FAILCRITICALERRORS);
    FindHandle folder(*widePattern, found);
    if (!folder.IsOpen()) {
        const DWORD error = GetLastError();
        if (!IsEndOfListing(error)) {
            listing.Failure = FailureOfError(error);
        }
        return listing;
    }
    // The wildcard also matches "x.mp3x" through its 8.3 short name, so every long name is
    // checked again.
    do {
        std::string name = Utf8FromWide(found.cFileName);
        // No rename here goes through a reservation: a leftover is told by its name.
        if (tellLeftovers && IsLeftover(name, nullptr)) {
            // Tested before the suffix, so a temporary name that also ends in the wanted suffix is
            // put among the leftovers and not offered as an ordinary entry.
            listing.Leftovers.push_back(std::move(name));
        } else if (MatchesEntryPattern(name, parts->Suffix)) {
            listing.Names.push_back(std::move(name));
        }
    } while (folder.Next(found));
    // The loop ends on any failure of Next, and only the error code tells the end of the folder
    // from a listing that broke off. In the second case the names read so far stay in the result
    // beside the failure.
    if (const DWORD error = GetLastError(); !IsEndOfListing(error)) {
        listing.Failure = FailureOfError(error);
    }
    SortNaturally(listing.Names);
    SortNaturally(listing.Leftovers);
    return listing;
}

}  // namespace

bool WindowsFileSystem::DirExists(const std::string& path) const {
    // A root keeps its separator, since "C:" alone means the current folder of that drive.
    const std::string query = IsDriveRoot(path) ? path : RemoveBackslash(path);
    const std::optional<std::wstring> widePath = SystemPath(query);
    if (!widePath) {
        return false;
    }
    const DWORD attributes = QuietAttributesOf(*widePath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

PathKind WindowsFileSystem::KindOfPath(const std::string& path) const {
    const std::string folder = RemoveBackslash(path);
    const std::optional<std::wstring> widePath = SystemPath(IsDriveRoot(path) ? path : folder);
    if (!widePath) {
        return PathKind::Missing;
    }
    const DWORD attributes = QuietAttributesOf(*widePath);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Only errors that say nothing bears this name count as missing. Others, such as a drive
        // that is not ready or refused access, leave open whether the folder exists.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME
                   ? PathKind::Missing
                   : PathKind::Unreadable;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return PathKind::NotAFolder;
    }
    // The attributes of a folder can often be read where its content cannot, so only opening a
    // listing shows that it is readable. The temporary FindHandle closes at the end of the return
    // expression.
    const std::optional<std::wstring> widePattern = SystemPath(AddBackslash(folder) + "*");
    WIN32_FIND_DATAW found{};
    const ErrorModeScope failCriticalErrorsQuietly(SEM_FAILCRITICALERRORS);
    return widePattern && FindHandle(*widePattern, found).IsOpen() ? PathKind::Folder
                                                                   : PathKind::Unreadable;
}

std::vector<std::string> WindowsFileSystem::FindEntries(const std::string& pattern) const {
    return ScanFolder(pattern, false).Names;
}

EntryListing WindowsFileSystem::ListEntries(const std::string& pattern) const {
    return ScanFolder(pattern, true);
}

// Names come in the order the system lists them. Junctions and links to folders are included,
// unlike in SubfolderNames.
std::vector<std::string> WindowsFileSystem::FindFolders(const std::string& folder) const {
    std::vector<std::string> names;
    const std::optional<std::wstring> widePattern = SystemPath(AddBackslash(folder) + "*");
    if (!widePattern) {
        return names;
    }
    WIN32_FIND_DATAW found{};
    FindHandle listing(*widePattern, found);
    if (!listing.IsOpen()) {
        return names;
    }
    // The listing carries each entry's attributes: no entry is asked about on its own.
    do {
        const std::wstring_view name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != L"." &&
            name != L"..") {
            names.push_back(Utf8FromWide(found.cFileName));
        }
    } while (listing.Next(found));
    return names;
}

std::unique_ptr<Folder> WindowsFileSystem::OpenFolder(const std::string& path) const {
    return OpenWindowsFolder(path);
}

FileSystem& PlatformFileSystem() {
    // Made on the first call and shared by all callers; the class has no fields of its own.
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
        // Reparse points are left out: a junction can lead back to a parent folder, and a walk
        // that followed it would not end.
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && MatchesEntryPattern(name, "")) {
            names.push_back(std::move(name));
        }
    } while (listing.Next(found));
    SortNaturally(names);
    return names;
}
