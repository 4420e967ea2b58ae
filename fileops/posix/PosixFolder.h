#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"
#include "fileops/posix/PosixSystemCalls.h"

// A folder held open by one descriptor for a whole batch, every name resolved relative to it.
// Renames never replace an entry: a no-replace rename first, then a hard link and unlink where
// the drive does not know the flag, then, where it refuses hard links too, a plain rename onto
// a reservation of the new name made with an exclusive create. A rename that only changes
// letter case on a case-insensitive drive goes through a temporary name. A name the drive
// cannot hold never reaches it. Symbolic links are renamed themselves, never followed.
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
    std::optional<FolderStamp> Stamp() const override;
    DriveRules Drive() const override;
    std::optional<RenameFailure> WhyNoRenames() const override;
    bool RemoveLeftReservation(const std::string& name, bool evenCutShort) override;
    bool RemoveSecondLink(const std::string& name, const std::string& keptName) override;
    std::optional<std::vector<bool>> ListingHoldsEach(
        const std::vector<std::string>& names) override;
    void SyncEntries() override;

private:
    // Each answers nothing when `from` now bears the name `to`, else why not.
    std::optional<RenameFailure> Move(const std::string& from, const std::string& to);
    std::optional<RenameFailure> MoveThroughLink(const std::string& from, const std::string& to);
    std::optional<RenameFailure> MoveOntoReservation(const std::string& from,
                                                     const std::string& to);
    std::optional<RenameFailure> MoveFolderOntoReservation(const std::string& from,
                                                           const std::string& to);
    // The first bytes of the file `name`, up to `limit`, or nothing when it cannot be read.
    std::optional<std::string> ReadStart(const std::string& name, std::size_t limit);
    bool HoldsExactly(const std::string& name, const std::string& content);
    // Removes `name` only while it holds `marker`, or when `mayBeCutShort` (our own write
    // failed) the start of it.
    void RemoveOwnReservation(const std::string& name, const std::string& marker,
                              bool mayBeCutShort);

    bool IsCaseOnlyRename(const std::string& oldName, const std::string& newName);
    bool ListingHolds(const std::string& name);
    bool Exists(const std::string& name);
    RenameFailure FailureOf(int error, const std::string& from);

    int m_folderFd;
    PosixSystemCalls m_calls;
    DriveRules m_drive;
    IdentityRule m_rule;  // after m_drive, which it is read from
    std::optional<RenameFailure> m_whyNoRenames;
    std::uint64_t m_batch;
};

// The stamp of the folder `folder` describes.
FolderStamp StampOfFolder(const struct stat& folder);

// The folder at `path` opened for a batch, or nullptr when it cannot be opened.
std::unique_ptr<Folder> OpenPosixFolder(const std::string& path,
                                        const PosixSystemCalls& calls = RealSystemCalls());
