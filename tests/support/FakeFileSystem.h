#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"

// The platform's file system with a hand on every rename, for the faults a real disk will not
// stage on demand: a move that fails halfway through a batch, or a file that appears between
// the plan and its move. Listing and folder checks are the real ones.
class FakeFileSystem : public FileSystem {
public:
    // Runs before each rename the folder is asked for. An answer fails that rename without
    // touching the disk; nothing lets it run. It may change the folder itself meanwhile.
    std::function<std::optional<RenameFailure>(const std::string& from, const std::string& to)>
        BeforeRename;
    // Runs before every call a folder opened here makes to the disk, renames included, before
    // BeforeRename: where a test's kill switch sits.
    std::function<void()> BeforeEachCall;
    // Opens the folder for a batch; unset, the platform's own way.
    std::function<std::unique_ptr<Folder>(const std::string& path)> Open;
    // The stamp an opened folder answers, given the real folder's; unset, the real one. A stamp
    // that stays as it was hides a change from whoever kept a listing.
    std::function<std::optional<FolderStamp>(const Folder& real)> StampOf;
    // Every rename asked for, as "from > to", in order. Kept through the const door that
    // FileSystem gives folders.
    mutable std::vector<std::string> Renames;

    bool DirExists(const std::string& path) const override;
    PathKind KindOfPath(const std::string& path) const override;
    std::vector<std::string> FindEntries(const std::string& pattern) const override;
    EntryListing ListEntries(const std::string& pattern) const override;
    std::vector<std::string> FindFolders(const std::string& folder) const override;
    FolderEntries ListFolder(const std::string& folder) const override;
    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;
};
