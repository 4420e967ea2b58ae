/*
 * Passes calls on to the platform and drops the batch's walked-into folders from the names
 * FindEntries and ListEntries give for a pattern. Both go through LeaveOutWalkedInto, so they
 * agree on what a row is. The platform and the batch are held by reference and must outlive this
 * object.
 */
#include "core/BatchFileSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/BatchFolders.h"
#include "fileops/EntryPattern.h"
#include "fileops/NaturalOrder.h"

BatchFileSystem::BatchFileSystem(const FileSystem& platform, const Batch& batch)
    : m_platform(platform), m_batch(batch) {}

bool BatchFileSystem::DirExists(const std::string& path) const {
    return m_platform.DirExists(path);
}

void BatchFileSystem::LeaveOutWalkedInto(const std::string& pattern,
                                         std::vector<std::string>& names) const {
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    // Nothing is dropped for a pattern that cannot be parsed or has no suffix: such a listing is
    // not one of rows.
    if (m_batch.WalkedInto.empty() || !parts || parts->Suffix.empty()) {
        return;
    }
    const auto walkedInto = [this](const std::string& name) {
        // The search needs WalkedInto sorted by NaturalLess; in another order it would miss
        // folders.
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

// The platform's own listing, so that its leftovers and its failures reach Load as they are;
// a walked-into folder it gives among the rows stays among the entries a plan reads.
EntryListing BatchFileSystem::ListEntries(const std::string& pattern) const {
    EntryListing listing = m_platform.ListEntries(pattern);
    if (m_batch.WalkedInto.empty()) {
        return listing;
    }
    std::vector<std::string> rows = listing.Names;
    LeaveOutWalkedInto(pattern, rows);
    if (rows.size() == listing.Names.size()) {
        return listing;
    }
    std::vector<std::uint64_t> inodes;
    std::size_t kept = 0;
    for (std::size_t index = 0; index < listing.Names.size(); ++index) {
        // The filter keeps the order, so one pass tells kept names from dropped ones: with a, b, c
        // listed and a, c kept, b fails to match c and is dropped. Inodes, when given, are picked
        // by the same index and stay in step with the names.
        if (kept < rows.size() && rows[kept] == listing.Names[index]) {
            ++kept;
            if (!listing.Inodes.empty()) {
                inodes.push_back(listing.Inodes[index]);
            }
        } else if (listing.Stamp) {
            // A dropped name moves to Others only in a listing that has a Stamp.
            listing.Others.push_back(std::move(listing.Names[index]));
        }
    }
    listing.Names = std::move(rows);
    listing.Inodes = std::move(inodes);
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
