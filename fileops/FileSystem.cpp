#include "fileops/FileSystem.h"

#include "fileops/Leftovers.h"
#include "fileops/PathText.h"

// What a file system or folder answers when it cannot tell more: the names FindEntries gives
// with the temporary names set apart, the rules of an ordinary drive, a folder open to renames.

EntryListing FileSystem::ListEntries(const std::string& pattern) const {
    EntryListing listing;
    for (std::string& name : FindEntries(pattern)) {
        (IsLeftover(name, {}) ? listing.Leftovers : listing.Names).push_back(std::move(name));
    }
    return listing;
}

FolderEntries FileSystem::ListFolder(const std::string& folder) const {
    FolderEntries entries;
    entries.Names = FindEntries(AddBackslash(folder) + "*");
    entries.Folders = FindFolders(folder);
    return entries;
}

std::optional<FolderStamp> Folder::Stamp() const {
    return std::nullopt;
}

DriveRules Folder::Drive() const {
    return {};
}

std::optional<RenameFailure> Folder::WhyNoRenames() const {
    return std::nullopt;
}

bool Folder::RemoveLeftReservation(const std::string&, bool) {
    return false;
}

std::optional<std::vector<bool>> Folder::ListingHoldsEach(const std::vector<std::string>&) {
    return std::nullopt;
}

bool Folder::RemoveSecondLink(const std::string&, const std::string&) {
    return false;
}

void Folder::SyncEntries() {}
