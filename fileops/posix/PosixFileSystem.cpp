#include "fileops/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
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

// `names` in NaturalLess order, and `inodes`, one per name or none, in the same order.
void SortNamesAndInodes(std::vector<std::string>& names, std::vector<std::uint64_t>& inodes) {
    const std::vector<std::size_t> order = NaturalOrderOf(names);
    std::vector<std::string> sortedNames;
    std::vector<std::uint64_t> sortedInodes;
    sortedNames.reserve(names.size());
    sortedInodes.reserve(inodes.size());
    for (const std::size_t index : order) {
        sortedNames.push_back(std::move(names[index]));
        if (!inodes.empty()) {
            sortedInodes.push_back(inodes[index]);
        }
    }
    names = std::move(sortedNames);
    inodes = std::move(sortedInodes);
}

// The scan behind every listing of a pattern; `forLoad` sets the leftovers apart and keeps
// the rest of what a plan reads (EntryListing).
EntryListing ScanFolder(const std::string& pattern, bool forLoad) {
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
    struct stat info {};
    if (forLoad && fstat(folder.Fd(), &info) == 0) {
        listing.Stamp = StampOfFolder(info);
    }
    const bool mayHoldReservations = forLoad && ReadDriveRules(folder.Fd()).MayHoldReservations;
    // A read error ends the scan like its end does: the names found so far are kept.
    while (const dirent* entry = folder.Next()) {
        const char* name = entry->d_name;
        if (listing.Stamp && !IsDotOrDotDot(name) && IsFolderEntry(folder.Fd(), *entry)) {
            listing.Folders.emplace_back(name);
        }
        // A file under a temporary name is one of the folder's songs whatever the pattern; a
        // reservation bears the name it holds for a song.
        if (!MatchesEntryPattern(name, parts->Suffix) && !(forLoad && IsTemporaryName(name))) {
            if (listing.Stamp && !IsDotOrDotDot(name)) {
                listing.Others.emplace_back(name);
            }
            continue;
        }
        const unsigned char type = entry->d_type;
        const EntryStartReader readStart = [&folder, name, type] {
            return SmallFileStart(folder.Fd(), name, type);
        };
        if (forLoad && IsLeftover(name, mayHoldReservations ? readStart : nullptr)) {
            listing.Leftovers.emplace_back(name);
            continue;
        }
        listing.Names.emplace_back(name);
        if (listing.Stamp) {
            listing.Inodes.push_back(static_cast<std::uint64_t>(entry->d_ino));
        }
    }
    if (errno != 0) {
        listing.Failure = FailureOfErrno(errno);
        listing.Stamp.reset();  // a listing cut short stands for no state of the folder
    }
    SortNamesAndInodes(listing.Names, listing.Inodes);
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
    DirectoryListing listing(folder);
    struct stat info {};
    if (!listing.IsOpen() || fstat(listing.Fd(), &info) != 0) {
        return entries;
    }
    entries.Stamp = StampOfFolder(info);
    // A plan looks names up and needs no order, which saves sorting a large folder again.
    while (const dirent* entry = listing.Next()) {
        if (IsDotOrDotDot(entry->d_name)) {
            continue;
        }
        entries.Names.emplace_back(entry->d_name);
        entries.Inodes.push_back(static_cast<std::uint64_t>(entry->d_ino));
        if (IsFolderEntry(listing.Fd(), *entry)) {
            entries.Folders.emplace_back(entry->d_name);
        }
    }
    if (errno != 0) {
        entries.Stamp.reset();  // a listing cut short stands for no state of the folder
    }
    return entries;
}

std::unique_ptr<Folder> PosixFileSystem::OpenFolder(const std::string& path) const {
    return OpenPosixFolder(path, m_calls);
}

FileSystem& PlatformFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}
