#include "fileops/posix/PosixFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <string_view>
#include <unordered_map>

#include "fileops/AsciiCase.h"
#include "fileops/DriveCheck.h"
#include "fileops/Leftovers.h"
#include "fileops/NameRules.h"
#include "fileops/RenameSteps.h"
#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixDriveRules.h"
#include "fileops/posix/WriteAll.h"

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
        case EIO:
            return RenameFailure::IoError;
        // A FUSE drive whose driver ended or whose connection was cut answers ENOTCONN; a
        // block device pulled out, ENODEV or ENXIO.
        case ENOTCONN:
        case ENODEV:
        case ENXIO:
            return RenameFailure::DriveGone;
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

// The file systems whose inode numbers survive an unmount; every other one (FAT, exFAT, FUSE,
// network drives) is judged by size and modification time.
IdentityRule RuleOfDrive(int folderFd) {
    constexpr long kExt4 = 0xEF53;
    constexpr long kXfs = 0x58465342;
    constexpr long kBtrfs = 0x9123683E;
    constexpr long kTmpfs = 0x01021994;
    struct statfs drive {};
    if (fstatfs(folderFd, &drive) != 0) {
        return IdentityRule::SizeAndModified;
    }
    switch (static_cast<long>(drive.f_type)) {
        case kExt4:
        case kXfs:
        case kBtrfs:
        case kTmpfs:
            return IdentityRule::DeviceAndInode;
        default:
            return IdentityRule::SizeAndModified;
    }
}

// Root may change any folder that is not on a read-only drive, which access() knows; for
// everyone else it checks the folder's permissions as a rename would.
std::optional<RenameFailure> WhyFolderIsClosedToRenames(int folderFd, const DriveRules& drive) {
    if (drive.ReadOnly) {
        return RenameFailure::ReadOnlyDrive;
    }
    if (faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0) {
        return std::nullopt;
    }
    switch (errno) {
        case EROFS:
            return RenameFailure::ReadOnlyDrive;
        case EACCES:
        case EPERM:
            return RenameFailure::NoPermission;
        default:
            return std::nullopt;
    }
}

}  // namespace

PosixFolder::PosixFolder(int folderFd, const PosixSystemCalls& calls)
    : m_folderFd(folderFd),
      m_calls(calls),
      m_drive(ReadDriveRules(folderFd)),
      m_rule(m_drive.RenameStampsTime ? IdentityRule::SizeAndModifiedOrRenamed
                                      : RuleOfDrive(folderFd)),
      m_whyNoRenames(WhyFolderIsClosedToRenames(folderFd, m_drive)),
      m_batch(NewBatchNumber()) {}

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
    if (const std::optional<DriveRefusal> refused = RefusalBeforeRename(*this, newName)) {
        return RenameRefused(refused->Failure);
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
    if (name == ownName || WhyNameRefused(name) != NameRefusal::None || !Exists(name)) {
        return false;
    }
    // A case-insensitive drive finds the row's own file under a name that differs in letter
    // case alone; the listing tells, exactly as it does when the rename is made. Inode numbers
    // cannot: FUSE gives each spelling its own, and ext4 gives hard links the same one.
    return !IsCaseOnlyRename(ownName, name);
}

std::optional<FileIdentity> PosixFolder::Identify(const std::string& name) {
    struct statx info {};
    if (WhyNameRefused(name) != NameRefusal::None ||
        statx(m_folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const statx_timestamp& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileIdentity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino,
                        info.stx_size, nanoseconds(info.stx_mtime),
                        (info.stx_mask & STATX_BTIME) != 0 ? nanoseconds(info.stx_btime) : 0};
}

// The drives whose rule is DeviceAndInode give in their listing the inode number a query
// gives, so one scan of the folder records a whole batch, where a query per file would cost
// a third of the renames themselves.
std::vector<std::optional<FileIdentity>> PosixFolder::RecordIdentities(
    const std::vector<std::string_view>& names) {
    std::vector<std::optional<FileIdentity>> identities(names.size());
    if (m_rule != IdentityRule::DeviceAndInode) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            identities[index] = Identify(std::string(names[index]));
        }
        return identities;
    }
    struct stat folder {};
    const int listingFd = m_calls.OpenAt(m_folderFd, ".", FolderFlags, 0);
    if (listingFd < 0) {
        return identities;
    }
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr || fstat(listingFd, &folder) != 0) {
        listing != nullptr ? closedir(listing) : m_calls.Close(listingFd);
        return identities;
    }
    std::unordered_map<std::string_view, std::size_t> indexOfName;
    indexOfName.reserve(names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        indexOfName.emplace(names[index], index);
    }
    while (const dirent* entry = readdir(listing)) {
        const auto found = indexOfName.find(entry->d_name);
        if (found != indexOfName.end()) {
            identities[found->second] =
                FileIdentity{static_cast<std::uint64_t>(folder.st_dev),
                             static_cast<std::uint64_t>(entry->d_ino), 0, 0, 0};
        }
    }
    closedir(listing);
    return identities;
}

// The file systems that keep inode numbers (RuleOfDrive) also keep folder times to the
// nanosecond; from Linux 6.13 on, a time that has been asked for is made fine-grained at the
// next change, before that an entry made within the same clock tick can leave it as it was.
// Other drives keep coarser times, or none that a change moves: they give no stamp.
std::optional<FolderStamp> PosixFolder::Stamp() const {
    struct stat folder {};
    if (m_rule != IdentityRule::DeviceAndInode || fstat(m_folderFd, &folder) != 0) {
        return std::nullopt;
    }
    return StampOfFolder(folder);
}

DriveRules PosixFolder::Drive() const {
    return m_drive;
}

std::optional<RenameFailure> PosixFolder::WhyNoRenames() const {
    return m_whyNoRenames;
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
            return MoveOntoReservation(from, to);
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

// The last resort, for drives that know neither the flag nor hard links, where a rename
// replaces whatever bears the new name. The exclusive create keeps every other program from
// creating the name; the marker shows that no other program has written into the reservation
// or put a file of its own there. What remains is a program that opens the name with
// truncation, or renames onto it, between the read of the marker and the end of the rename
// (on FUSE that is the driver's whole round trip).
std::optional<RenameFailure> PosixFolder::MoveOntoReservation(const std::string& from,
                                                              const std::string& to) {
    struct stat source {};
    if (m_calls.StatAt(m_folderFd, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        return FailureOf(error, from);
    }
    if (S_ISDIR(source.st_mode)) {
        if (m_drive.EmptiesRenamedFolders) {
            return RenameFailure::FolderWouldBeEmptied;
        }
        return MoveFolderOntoReservation(from, to);
    }
    const std::string marker = ReservationMarker(m_batch);
    // Appending, the marker lands after anything a program wrote into the new file before it,
    // so the check sees that write too.
    const int reservation =
        m_calls.OpenAt(m_folderFd, to.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reservation < 0) {
        const int error = errno;
        return FailureOf(error, from);
    }
    const bool written = WriteAll(m_calls, reservation, marker);
    const int writeError = errno;
    if (m_calls.Close(reservation) != 0 || !written) {
        const int error = written ? errno : writeError;
        RemoveOwnReservation(to, marker, true);
        return FailureOf(error, from);
    }
    if (!HoldsExactly(to, marker)) {
        return RenameFailure::TargetExists;
    }
    if (m_calls.RenameAt(m_folderFd, from.c_str(), m_folderFd, to.c_str()) != 0) {
        const int error = errno;
        RemoveOwnReservation(to, marker, false);
        return FailureOf(error, from);
    }
    return std::nullopt;
}

// A folder can only be renamed onto an empty folder, so an empty folder made exclusively is a
// reservation that nothing can be lost from: a file put into it makes the rename fail.
std::optional<RenameFailure> PosixFolder::MoveFolderOntoReservation(const std::string& from,
                                                                    const std::string& to) {
    if (m_calls.MkdirAt(m_folderFd, to.c_str(), 0700) != 0) {
        const int error = errno;
        return FailureOf(error, from);
    }
    if (m_calls.RenameAt(m_folderFd, from.c_str(), m_folderFd, to.c_str()) != 0) {
        const int error = errno;
        m_calls.UnlinkAt(m_folderFd, to.c_str(), AT_REMOVEDIR);
        return FailureOf(error, from);
    }
    return std::nullopt;
}

std::optional<std::string> PosixFolder::ReadStart(const std::string& name, std::size_t limit) {
    const int fd = m_calls.OpenAt(m_folderFd, name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t part = read(fd, content.data() + got, limit - got);
        if (part < 0) {
            m_calls.Close(fd);
            return std::nullopt;
        }
        if (part == 0) {
            break;
        }
        got += static_cast<std::size_t>(part);
    }
    m_calls.Close(fd);
    content.resize(got);
    return content;
}

bool PosixFolder::HoldsExactly(const std::string& name, const std::string& content) {
    // One byte more than expected shows a longer file.
    return ReadStart(name, content.size() + 1) == content;
}

bool PosixFolder::RemoveLeftReservation(const std::string& name, bool evenCutShort) {
    struct stat info {};
    if (m_calls.StatAt(m_folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
        return false;
    }
    const std::optional<std::string> content = ReadStart(name, kLongestReservationMarker + 1);
    return content &&
           (IsReservationMarker(*content) ||
            (evenCutShort && IsCutShortReservationMarker(*content))) &&
           m_calls.UnlinkAt(m_folderFd, name.c_str(), 0) == 0;
}

bool PosixFolder::RemoveSecondLink(const std::string& name, const std::string& keptName) {
    if (m_rule != IdentityRule::DeviceAndInode || name == keptName) {
        return false;
    }
    struct stat removed {};
    struct stat kept {};
    if (m_calls.StatAt(m_folderFd, name.c_str(), &removed, AT_SYMLINK_NOFOLLOW) != 0 ||
        m_calls.StatAt(m_folderFd, keptName.c_str(), &kept, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(removed.st_mode) || removed.st_dev != kept.st_dev ||
        removed.st_ino != kept.st_ino || removed.st_nlink < 2) {
        return false;
    }
    // A drive that ignores letter case finds one entry under both spellings, with a link count
    // that other folders may raise: only two entries of their own in the listing are two links.
    const std::optional<std::vector<bool>> held = ListingHoldsEach({name, keptName});
    if (!held || !(*held)[0] || !(*held)[1]) {
        return false;
    }
    return m_calls.UnlinkAt(m_folderFd, name.c_str(), 0) == 0;
}

// A drive that cannot sync a folder (some FUSE drivers answer EINVAL or ENOSYS) keeps its names
// as it will: nothing more can be asked of it.
void PosixFolder::SyncEntries() {
    m_calls.Fsync(m_folderFd);
}

void PosixFolder::RemoveOwnReservation(const std::string& name, const std::string& marker,
                                       bool mayBeCutShort) {
    const std::optional<std::string> content = ReadStart(name, marker.size() + 1);
    const bool own =
        content && (mayBeCutShort ? content->size() <= marker.size() &&
                                        marker.compare(0, content->size(), *content) == 0
                                  : *content == marker);
    if (own) {
        m_calls.UnlinkAt(m_folderFd, name.c_str(), 0);
    }
}

// The drive found an entry under the new name although the names differ in letter case only:
// a case-insensitive drive finds the file itself. A listing without the new name's exact bytes
// tells it from a case-sensitive drive holding a second entry.
bool PosixFolder::IsCaseOnlyRename(const std::string& oldName, const std::string& newName) {
    return EqualIgnoringAsciiCase(oldName, newName) && !ListingHolds(newName);
}

// A listing that cannot be read counts as holding the name, which refuses the rename.
bool PosixFolder::ListingHolds(const std::string& name) {
    const std::optional<std::vector<bool>> held = ListingHoldsEach({name});
    return !held || (*held)[0];
}

std::optional<std::vector<bool>> PosixFolder::ListingHoldsEach(
    const std::vector<std::string>& names) {
    const int listingFd = m_calls.OpenAt(m_folderFd, ".", FolderFlags, 0);
    if (listingFd < 0) {
        return std::nullopt;
    }
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr) {
        m_calls.Close(listingFd);
        return std::nullopt;
    }
    std::unordered_map<std::string_view, std::size_t> indexOfName;
    indexOfName.reserve(names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        indexOfName.emplace(names[index], index);
    }
    std::vector<bool> held(names.size(), false);
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const auto found = indexOfName.find(entry->d_name);
        if (found != indexOfName.end()) {
            held[found->second] = true;
        }
    }
    const bool complete = errno == 0;
    closedir(listing);
    if (!complete) {
        return std::nullopt;
    }
    return held;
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

FolderStamp StampOfFolder(const struct stat& folder) {
    return {
        static_cast<std::uint64_t>(folder.st_dev), static_cast<std::uint64_t>(folder.st_ino),
        static_cast<std::int64_t>(folder.st_mtim.tv_sec) * 1'000'000'000 + folder.st_mtim.tv_nsec};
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
