#include "fileops/posix/PosixFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "fileops/AsciiCase.h"
#include "fileops/NameRules.h"
#include "fileops/RenameSteps.h"

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

RenameFailure FailureOfErrno(int error) {
    switch (error) {
        case EEXIST:
        case ENOTEMPTY:
            return RenameFailure::TargetExists;
        case ENOENT:
            return RenameFailure::SourceMissing;
        case EINVAL:
        case EILSEQ:
            return RenameFailure::NameRefusedByDrive;
        case ENAMETOOLONG:
            return RenameFailure::NameTooLong;
        case EACCES:
        case EPERM:
            return RenameFailure::NoPermission;
        case EROFS:
            return RenameFailure::ReadOnlyDrive;
        case ENOSPC:
        case EDQUOT:
            return RenameFailure::NoSpace;
        case EBUSY:
        case ETXTBSY:
            return RenameFailure::InUse;
        default:
            return RenameFailure::Other;
    }
}

// FUSE, NFS and 9p answer so to RENAME_NOREPLACE when they do not know the flag.
bool IsFlagUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// FAT and exFAT have no hard links, MTP and some network drives refuse them, and no drive
// links a folder.
bool AreHardLinksRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

}  // namespace

PosixFolder::PosixFolder(int folderFd, const PosixSystemCalls& calls)
    : m_folderFd(folderFd), m_calls(calls) {}

PosixFolder::~PosixFolder() {
    m_calls.Close(m_folderFd);
}

RenameResult PosixFolder::RenameEntry(const std::string& oldName, const std::string& newName) {
    if (oldName == newName) {
        return RenameDone();
    }
    if (std::optional<RenameResult> refused = RefuseUnusableNames(oldName, newName)) {
        return *refused;
    }
    const std::optional<RenameFailure> failure = Move(oldName, newName);
    if (!failure) {
        return RenameDone();
    }
    if (failure == RenameFailure::TargetExists && IsCaseOnlyRename(oldName, newName)) {
        return RenameThroughTemporaryName(
            oldName, newName,
            [this](const std::string& from, const std::string& to) { return Move(from, to); });
    }
    return RenameRefused(*failure);
}

bool PosixFolder::IsTakenByOther(const std::string& name, const std::string& ownName) {
    // A refused name would be read up to a NUL or outside the folder: it takes nothing here.
    if (name == ownName || WhyNameRefused(name) || !Exists(name)) {
        return false;
    }
    // A case-insensitive drive finds the row's own file under a name that differs in letter
    // case alone; the listing tells, exactly as it does when the rename is made. Inode numbers
    // cannot: FUSE gives each spelling its own, and ext4 gives hard links the same one.
    return !IsCaseOnlyRename(ownName, name);
}

std::optional<RenameFailure> PosixFolder::Move(const std::string& from, const std::string& to) {
    if (m_calls.RenameAt2(m_folderFd, from.c_str(), m_folderFd, to.c_str(), RENAME_NOREPLACE) ==
        0) {
        return std::nullopt;
    }
    const int error = errno;
    if (!IsFlagUnsupported(error)) {
        return FailureOf(error, from);
    }
    return MoveThroughLink(from, to);
}

// A hard link never replaces an existing name either; the old name is removed only once the
// new one exists.
std::optional<RenameFailure> PosixFolder::MoveThroughLink(const std::string& from,
                                                          const std::string& to) {
    if (m_calls.LinkAt(m_folderFd, from.c_str(), m_folderFd, to.c_str(), 0) != 0) {
        const int error = errno;
        if (AreHardLinksRefused(error)) {
            return MoveAfterCheck(from, to);
        }
        return FailureOf(error, from);
    }
    if (m_calls.UnlinkAt(m_folderFd, from.c_str(), 0) == 0) {
        return std::nullopt;
    }
    const int error = errno;
    if (m_calls.UnlinkAt(m_folderFd, to.c_str(), 0) != 0) {
        return RenameFailure::KeptBothNames;
    }
    return FailureOf(error, from);
}

// The last resort, for drives that know neither the flag nor hard links. It has a race: an
// entry created under `to` between the check and the rename is replaced. Such drives offer
// nothing that closes the window; checking right before the rename keeps it short.
std::optional<RenameFailure> PosixFolder::MoveAfterCheck(const std::string& from,
                                                         const std::string& to) {
    struct stat existing {};
    if (m_calls.StatAt(m_folderFd, to.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        return RenameFailure::TargetExists;
    }
    if (errno != ENOENT) {
        const int error = errno;
        return FailureOf(error, from);
    }
    if (m_calls.RenameAt(m_folderFd, from.c_str(), m_folderFd, to.c_str()) != 0) {
        const int error = errno;
        return FailureOf(error, from);
    }
    return std::nullopt;
}

// The drive found an entry under the new name although the names differ in letter case only:
// a case-insensitive drive finds the file itself. A listing without the new name's exact bytes
// tells it from a case-sensitive drive holding a second entry.
bool PosixFolder::IsCaseOnlyRename(const std::string& oldName, const std::string& newName) {
    return EqualIgnoringAsciiCase(oldName, newName) && !ListingHolds(newName);
}

// A listing that cannot be read counts as holding the name, which refuses the rename.
bool PosixFolder::ListingHolds(const std::string& name) {
    const int listingFd = m_calls.OpenAt(m_folderFd, ".", FolderFlags, 0);
    if (listingFd < 0) {
        return true;
    }
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr) {
        m_calls.Close(listingFd);
        return true;
    }
    errno = 0;
    bool holds = false;
    while (const dirent* entry = readdir(listing)) {
        if (name == entry->d_name) {
            holds = true;
            break;
        }
    }
    holds = holds || errno != 0;
    closedir(listing);
    return holds;
}

bool PosixFolder::Exists(const std::string& name) {
    struct stat info {};
    return m_calls.StatAt(m_folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Some drives answer ENOENT for a new name they cannot store (exFAT over FUSE for ":"); the
// source still being there tells that apart from a source that vanished.
RenameFailure PosixFolder::FailureOf(int error, const std::string& from) {
    if (error == ENOENT && Exists(from)) {
        return RenameFailure::NameRefusedByDrive;
    }
    return FailureOfErrno(error);
}

std::unique_ptr<Folder> OpenPosixFolder(const std::string& path) {
    return OpenPosixFolder(path, RealSystemCalls());
}

std::unique_ptr<Folder> OpenPosixFolder(const std::string& path, const PosixSystemCalls& calls) {
    if (path.find('\0') != std::string::npos) {
        return nullptr;
    }
    const int folderFd = calls.OpenAt(AT_FDCWD, path.c_str(), FolderFlags, 0);
    if (folderFd < 0) {
        return nullptr;
    }
    return std::make_unique<PosixFolder>(folderFd, calls);
}
