#include "fileops/posix/PosixFileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "fileops/EntryPattern.h"
#include "fileops/NaturalOrder.h"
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

    // The next entry's name, or nullptr at the end of the listing or on a read error.
    const char* NextName() {
        const dirent* entry = Next();
        return entry != nullptr ? entry->d_name : nullptr;
    }

    // The next entry, or nullptr at the end of the listing or on a read error.
    const dirent* Next() { return readdir(m_dir); }

private:
    DIR* m_dir;
};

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
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    if (!parts || HoldsNul(pattern)) {
        return {};
    }
    std::vector<std::string> names;
    DirectoryListing listing(parts->Folder);
    if (!listing.IsOpen()) {
        return names;
    }
    // A read error ends the scan like its end does: the names found so far are kept.
    while (const char* name = listing.NextName()) {
        if (MatchesEntryPattern(name, parts->Suffix)) {
            names.emplace_back(name);
        }
    }
    SortNaturally(names);
    return names;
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
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = listing.Next()) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Links, and drives whose listing gives no kind, are asked about one by one.
        const bool unknown = entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK;
        if (entry->d_type == DT_DIR || (unknown && DirExists(prefix + entry->d_name))) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::unique_ptr<Folder> PosixFileSystem::OpenFolder(const std::string& path) const {
    return OpenPosixFolder(path);
}

FileSystem& PlatformFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}
