#pragma once

// The file system as one folder of a walk down a tree sees it.

#include <memory>
#include <string>
#include <vector>

#include "fileops/FileSystem.h"

struct Batch;

// The platform's file system as one batch of a recursive run sees it: the subfolders the walk
// goes into are left out of the listing of ".mp3" entries that Load files numbers, and stay in
// every other listing, so Preview still sees a new name that one of them holds.
class BatchFileSystem : public FileSystem {
public:
    BatchFileSystem(const FileSystem& platform, const Batch& batch);

    bool DirExists(const std::string& path) const override;
    std::vector<std::string> FindEntries(const std::string& pattern) const override;
    EntryListing ListEntries(const std::string& pattern) const override;
    PathKind KindOfPath(const std::string& path) const override;
    std::vector<std::string> FindFolders(const std::string& folder) const override;
    FolderEntries ListFolder(const std::string& folder) const override;
    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;

private:
    void LeaveOutWalkedInto(const std::string& pattern, std::vector<std::string>& names) const;

    const FileSystem& m_platform;
    const Batch& m_batch;
};
