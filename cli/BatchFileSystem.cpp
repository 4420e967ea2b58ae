/*
 * Presents one batch's folder through the platform's file system, passing calls straight on except
 * for the two pattern listings. FindEntries and ListEntries first take the platform's answer, then
 * drop the subfolders that the walk visits as batches of their own, so such a folder is not also
 * listed as a row of its parent.
 */
#include "cli/BatchFileSystem.h"

#include <algorithm>
#include <optional>

#include "cli/BatchFolders.h"
#include "fileops/EntryPattern.h"
#include "fileops/NaturalOrder.h"

BatchFileSystem::BatchFileSystem(const FileSystem& platform, const Batch& batch)
    : m_platform(platform), m_batch(batch) {}

bool BatchFileSystem::DirExists(const std::string& path) const {
    return m_platform.DirExists(path);
}

// Changes `names` in place and keeps the order of what remains. A pattern that does not parse, or
// one without a suffix, leaves the names as they are.
void BatchFileSystem::LeaveOutWalkedInto(const std::string& pattern,
                                         std::vector<std::string>& names) const {
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    if (m_batch.WalkedInto.empty() || !parts || parts->Suffix.empty()) {
        return;
    }
    const auto walkedInto = [this](const std::string& name) {
        // The binary search relies on WalkedInto being sorted by NaturalLess, the same comparison
        // used here; with another order it could miss a folder, which would then stay among the
        // rows.
        return std::binary_search(m_batch.WalkedInto.begin(), m_batch.WalkedInto.end(), name,
                                  NaturalLess);
    };
    names.erase(std::remove_if(names.begin(), names.end(), walkedInto), names.end());
}

std::vector<std::string> BatchFileSystem::FindEntries(const std::string& pattern) const {
    std::vector<std::string> names = m_platform.FindEntries(pattern);
    LeaveOutWalkedInto(pattern, names);
    return names;
}

// The platform's own listing, so that its leftovers and its failures reach Load as they are.
EntryListing BatchFileSystem::ListEntries(const std::string& pattern) const {
    EntryListing listing = m_platform.ListEntries(pattern);
    LeaveOutWalkedInto(pattern, listing.Names);
    return listing;
}

PathKind BatchFileSystem::KindOfPath(const std::string& path) const {
    return m_platform.KindOfPath(path);
}

std::vector<std::string> BatchFileSystem::FindFolders(const std::string& folder) const {
    return m_platform.FindFolders(folder);
}

// Walked-into folders stay among every entry: they are left out of pattern listings only.
FolderEntries BatchFileSystem::ListFolder(const std::string& folder) const {
    return m_platform.ListFolder(folder);
}

std::unique_ptr<Folder> BatchFileSystem::OpenFolder(const std::string& path) const {
    return m_platform.OpenFolder(path);
}
