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

std::vector<std::string> BatchFileSystem::FindEntries(const std::string& pattern) const {
    std::vector<std::string> names = m_platform.FindEntries(pattern);
    const std::optional<EntryPattern> parts = ParseEntryPattern(pattern);
    if (m_batch.WalkedInto.empty() || !parts || parts->Suffix.empty()) {
        return names;
    }
    const auto walkedInto = [this](const std::string& name) {
        return std::binary_search(m_batch.WalkedInto.begin(), m_batch.WalkedInto.end(), name,
                                  NaturalLess);
    };
    names.erase(std::remove_if(names.begin(), names.end(), walkedInto), names.end());
    return names;
}

std::unique_ptr<Folder> BatchFileSystem::OpenFolder(const std::string& path) const {
    return m_platform.OpenFolder(path);
}
