#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fileops/FileSystem.h"
#include "fileops/windows/OwnedHandle.h"

// A folder held open for a whole batch without delete sharing, so that no program can rename or
// remove it while the batch runs; every name is resolved under its path. A rename is one
// MoveFileExW, which never replaces an entry. A change of letter case alone is such a rename on
// NTFS; FAT and exFAT drives, some network shares and Wine answer it without changing the name,
// or refuse it as taken by the file itself, and there it goes through a temporary name.
class WindowsFolder : public Folder {
public:
    // `path` ends in "\"; `folder` is a handle opened on it.
    WindowsFolder(std::wstring path, HANDLE folder);

    RenameResult RenameEntry(const std::string& oldName, const std::string& newName) override;
    bool IsTakenByOther(const std::string& name, const std::string& ownName) override;
    DriveRules Drive() const override;
    std::optional<RenameFailure> WhyNoRenames() const override;

private:
    // Nothing for a name that is not UTF-8.
    std::optional<std::wstring> PathOf(const std::string& name) const;

    std::wstring m_path;
    OwnedHandle m_folder;
    DriveRules m_drive;
};

// The folder at `path` opened for a batch, or nullptr when it cannot be opened.
std::unique_ptr<Folder> OpenWindowsFolder(const std::string& path);
