#include "fileops/FileSystem.h"

// What a file system or folder answers when it cannot tell more: the names FindEntries gives,
// the rules of an ordinary drive, a folder open to renames.

FolderListing FileSystem::ListEntries(const std::string& pattern) const {
    return {.Names = FindEntries(pattern), .Leftovers = {}, .Failure = std::nullopt};
}

DriveRules Folder::Drive() const {
    return {};
}

std::optional<RenameFailure> Folder::WhyNoRenames() const {
    return std::nullopt;
}
