#include "fileops/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "fileops/EntryPattern.h"
#include "fileops/Leftovers.h"
#include "fileops/NaturalOrder.h"
#include "fileops/PathText.h"
#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixDriveRules.h"
#include "fileops/posix/PosixFolder.h"

namespace {

// A system call would read such a path only up to the NUL byte and so name another entry.
bool HoldsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

// An open directory listing, closed however the scan ends.
class DirectoryListing {
public:
    explicit DirectoryListing(const std::string& folder) : m_dir(opendir(folder.c_str())) {}
    ~DirectoryListing() {
        if (m_dir != nullptr) {
            closedir(m_dir);
        }
    }
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    bool IsOpen() const { return m_dir != nullptr; }
    int Fd() const { return dirfd(m_dir); }

    // The next entry, or nullptr at the end of the listing or on a read error, which errno
    // tells apart.
    const dirent* Next() {
        errno = 0;
        return readdir(m_dir);
    }

private:
    DIR* m_dir;
};

ListingFailure FailureOfErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return ListingFailure::NoPermission;
        case ENOENT:
            return ListingFailure::NotFound;
        case ENOTDIR:
            return ListingFailure::NotAFolder;
        default:
            return ListingFailure::Other;
    }
}

// The start of the entry `name` of the listed folder, read only from a small regular file:
// what tells a reservation a killed rename left.
std::optional<std::string> SmallFileStart(int folderFd, const char* name, unsigned char type) {
    if (type != DT_REG && type != DT_UNKNOWN) {
        return std::nullopt;
    }
    struct stat info {};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > static_cast<off_t>(kLongestReservationMarker)) {
        return std::nullopt;
    }
    const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char content[kLongestReservationMarker + 1];
    const ssize_t got = read(fd, content, sizeof content);
    close(fd);
    if (got < 0) {
        return std::nullopt;
    }
    return std::string(content, static_cast<std::size_t>(got));
}

bool IsDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

// Whether the listed entry is a folder, or a link to one. Links, and drives whose listing gives
// no kind, are asked about one by one.
bool IsFolderEntry(int folderFd, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return entry.d_type == DT_DIR;
    }
    struct stat info {};
    return fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The one scan behind every listing; `tellLeftovers` sets the leftovers apart, and `folders`,
// when given, receives the names of the entries that are folders.
EntryListing ScanFolder(const std::string& pattern, bool tellLeftovers,
                        std::vector<std::string>* folders = nullptr) {
    EntryListing listing;
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    if (!parts || HoldsNul(pattern)) {
        listing.Failure = ListingFailure::NotFound;
        return listing;
    }
    DirectoryListing folder(parts->Folder);
    if (!folder.IsOpen()) {
        listing.Failure = FailureOfErrno(errno);
        return listing;
    }
    const bool mayHoldReservations =
        tellLeftovers && ReadDriveRules(folder.Fd()).MayHoldReservations;
    // A read error ends the scan like its end does: the names found so far are kept.
    while (const dirent* entry = folder.Next()) {
        const char* name = entry->d_name;
        if (folders != nullptr && !IsDotOrDotDot(name) && IsFolderEntry(folder.Fd(), *entry)) {
            folders->emplace_back(name);
        }
        // A file under a temporary name is one of the folder's songs whatever the pattern; a
        // reservation bears the name it holds for a song.
        if (!MatchesEntryPattern(name, parts->Suffix) &&
            !(tellLeftovers && IsTemporaryName(name))) {
            continue;
        }
        const unsigned char type = entry->d_type;
        const EntryStartReader readStart = [&folder, name, type] {
            return SmallFileStart(folder.Fd(), name, type);
        };
        const bool leftover =
            tellLeftovers && IsLeftover(name, mayHoldReservations ? readStart : nullptr);
        (leftover ? listing.Leftovers : listing.Names).emplace_back(name);
    }
    if (errno != 0) {
        listing.Failure = FailureOfErrno(errno);
    }
    SortNaturally(listing.Names);
    SortNaturally(listing.Leftovers);
    return listing;
}

}  // namespace

bool PosixFileSystem::DirExists(const std::string& path) const {
    struct stat info {};
    return !HoldsNul(path) && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

PathKind PosixFileSystem::KindOfPath(const std::string& path) const {
    if (HoldsNul(path)) {
        return PathKind::Missing;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unreadable;
    }
    if (!S_ISDIR(info.st_mode)) {
        return PathKind::NotAFolder;
    }
    return DirectoryListing(path).IsOpen() ? PathKind::Folder : PathKind::Unreadable;
}

std::vector<std::string> PosixFileSystem::FindEntries(const std::string& pattern) const {
    return ScanFolder(pattern, false).Names;
}

EntryListing PosixFileSystem::ListEntries(const std::string& pattern) const {
    return ScanFolder(pattern, true);
}

std::vector<std::string> PosixFileSystem::FindFolders(const std::string& folder) const {
    std::vector<std::string> names;
    if (HoldsNul(folder)) {
        return names;
    }
    DirectoryListing listing(folder);
    if (!listing.IsOpen()) {
        return names;
    }
    while (const dirent* entry = listing.Next()) {
        if (!IsDotOrDotDot(entry->d_name) && IsFolderEntry(listing.Fd(), *entry)) {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

FolderEntries PosixFileSystem::ListFolder(const std::string& folder) const {
    FolderEntries entries;
    if (HoldsNul(folder)) {
        return entries;
    }
    entries.Names = ScanFolder(AddBackslash(folder) + "*", false, &entries.Folders).Names;
    return entries;
}

std::unique_ptr<Folder> PosixFileSystem::OpenFolder(const std::string& path) const {
    return OpenPosixFolder(path);
}

FileSystem& PlatformFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}
