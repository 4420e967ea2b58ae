#include "fileops/Subfolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileops/EntryPattern.h"
#include "fileops/NaturalOrder.h"

namespace {

// Whether the entry is a folder, not a link to one; asks the drive only when the listing
// does not say.
bool IsRealFolder(int folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_DIR;
    }
    struct stat info {};
    return fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (folder.find('\0') != std::string::npos) {
        return names;
    }
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return names;
    }
    // The listing owns the descriptor from here on and closes it.
    DIR* listing = fdopendir(descriptor);
    if (listing == nullptr) {
        close(descriptor);
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        if (MatchesEntryPattern(entry->d_name, "") && IsRealFolder(descriptor, *entry)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);
    SortNaturally(names);
    return names;
}
