#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"
#include "fileops/posix/PosixSystemCalls.h"

// A folder held open by one descriptor for a whole batch, every name resolved relative to it.
// Renames never replace an entry: a no-replace rename first, then a hard link and unlink where
// the drive does not know the flag, then a check and a plain rename where it refuses hard links
// too. A rename that only changes letter case on a case-insensitive drive goes through a
// temporary name. Symbolic links are renamed themselves, never followed.
class PosixFolder : public Folder {
public:
    // Takes ownership of `folderFd`, a descriptor opened on the folder with O_DIRECTORY.
    explicit PosixFolder(int folderFd, const PosixSystemCalls& calls = RealSystemCalls());
    ~PosixFolder() override;
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    RenameResult RenameEntry(const std::string& oldName, const std::string& newName) override;
    bool IsTakenByOther(const std::string& name, const std::string& ownName) override;
    std::optional<FileIdentity> Identify(const std::string& name) override;
    std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) override;
    IdentityRule Rule() const override { return m_rule; }

private:
    // Each answers nothing when `from` now bears the name `to`, else why not.
    std::optional<RenameFailure> Move(const std::string& from, const std::string& to);
    std::optional<RenameFailure> MoveThroughLink(const std::string& from, const std::string& to);
    std::optional<RenameFailure> MoveAfterCheck(const std::string& from, const std::string& to);

    bool IsCaseOnlyRename(const std::string& oldName, const std::string& newName);
    bool ListingHolds(const std::string& name);
    bool Exists(const std::string& name);
    RenameFailure FailureOf(int error, const std::string& from);

    int m_folderFd;
    PosixSystemCalls m_calls;
    IdentityRule m_rule;
};

// The folder at `path` opened for a batch, or nullptr when it cannot be opened.
std::unique_ptr<Folder> OpenPosixFolder(const std::string& path);
std::unique_ptr<Folder> OpenPosixFolder(const std::string& path, const PosixSystemCalls& calls);
