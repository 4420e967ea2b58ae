#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileops/DriveRules.h"
#include "fileops/FileIdentity.h"
#include "fileops/RenameFailure.h"

// What one rename did: either the entry now bears the new name, or why not.
struct RenameResult {
    std::optional<RenameFailure> Failure;  // nothing: renamed
    // With KeptBothNames, the second name the entry bears; with LeftUnderTemporaryName, the
    // temporary name it was left under. Empty otherwise.
    std::string OtherName;

    bool Renamed() const { return !Failure; }
};

// Which folder a listing was read from and when it last changed: a folder that shows the same
// stamp later holds the entries that listing gave.
struct FolderStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool operator==(const FolderStamp&) const = default;
};

// A folder opened once for a whole batch: every name is resolved inside it, so a folder that is
// renamed or replaced meanwhile cannot redirect the batch elsewhere.
class Folder {
public:
    virtual ~Folder() = default;

    // Gives the entry `oldName` the name `newName`, never replacing an existing entry. A name
    // byte-equal to the old one makes no call and counts as renamed; a name that
    // WhyNameRefused (fileops/NameRules.h) rejects is never passed to the system.
    virtual RenameResult RenameEntry(const std::string& oldName, const std::string& newName) = 0;

    // Whether an entry called `name` exists here that is not the entry `ownName` itself (on a
    // case-insensitive drive the name "track.mp3" finds the file "Track.mp3"). One metadata
    // query, and a read of the listing only when `name` exists and differs from `ownName` in
    // letter case alone.
    virtual bool IsTakenByOther(const std::string& name, const std::string& ownName) = 0;

    // The identity of the entry `name` itself (a symbolic link is not followed), or nothing when
    // there is no such entry or it cannot be asked.
    virtual std::optional<FileIdentity> Identify(const std::string& name) = 0;

    // What a batch records of each of `names` before it moves them, as much as Rule() needs
    // and as cheaply as the drive allows (where the rule is DeviceAndInode, one listing of the
    // folder for all of them); nothing for a name that holds no entry.
    virtual std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) = 0;

    // Which part of an identity tells, on this folder's drive, a file kept from a file replaced.
    virtual IdentityRule Rule() const = 0;

    // The folder's stamp now, or nothing where the drive cannot give one that changes with
    // every entry made, renamed or removed.
    virtual std::optional<FolderStamp> Stamp() const;

    // What the drive holding this folder can hold, learnt when the folder was opened. A folder
    // that cannot tell answers the rules of an ordinary drive.
    virtual DriveRules Drive() const;

    // Why no entry here can be renamed at all (a read-only drive, a folder the user may not
    // change), or nothing.
    virtual std::optional<RenameFailure> WhyNoRenames() const;

    // Removes `name` when it is a reservation a killed rename left, of a new name or of a
    // temporary one (fileops/Leftovers.h): only while it holds exactly a reservation marker,
    // never a song under a temporary name or anything else. With `evenCutShort`, also while
    // it holds the start of a marker or nothing at all, as a rename killed between its
    // exclusive create and its write leaves it: only the recovery of a batch that was cut off
    // asks so, of the names the batch itself gave. True when removed.
    virtual bool RemoveLeftReservation(const std::string& name, bool evenCutShort);

    // Which of `names` the folder's listing holds under their exact bytes, where a drive that
    // ignores letter case finds an entry under any spelling; nothing when the listing cannot be
    // read. One scan of the listing for all of them.
    virtual std::optional<std::vector<bool>> ListingHoldsEach(
        const std::vector<std::string>& names);

    // Removes the name `name` of a file that also bears the name `keptName`, as a move through a
    // hard link leaves it when it is cut off between its two calls: only while both are entries
    // of this folder for one regular file, told by device and inode. Never on a drive where that
    // cannot be told; then, and whenever it is not sure, it removes nothing. True when removed.
    virtual bool RemoveSecondLink(const std::string& name, const std::string& keptName);

    // Waits until the names given here so far are on the drive itself, so that a power cut
    // keeps them: a journal that says its batch is over must never reach the disk before the
    // moves it speaks of, which a drive may otherwise write in any order. A folder that cannot
    // be synced asks nothing.
    virtual void SyncEntries();
};

// Why a folder's listing could not be read.
enum class ListingFailure { NoPermission, NotFound, NotAFolder, Other };

// A folder's listing as Load takes it: the entries that are rows, what an interrupted rename
// left there, and whether the listing could be read at all.
struct EntryListing {
    // The matching entries in NaturalLess order, leaving out the leftovers.
    std::vector<std::string> Names;
    // Files under the program's temporary names and its reservations of new names.
    std::vector<std::string> Leftovers;
    // Set when the folder could not be listed, or not to its end; Names holds what was read.
    std::optional<ListingFailure> Failure;
    // The rest of what a plan of these rows reads, from the same scan, where the platform's own
    // scan gives it (Stamp set; all empty otherwise): one inode number per name of Names, on
    // the device of Stamp; every entry in neither Names nor Leftovers; the entries that are
    // folders.
    std::vector<std::uint64_t> Inodes;
    std::vector<std::string> Others;
    std::vector<std::string> Folders;
    std::optional<FolderStamp> Stamp;
};

// Every entry of a folder, and which of them are folders themselves.
struct FolderEntries {
    std::vector<std::string> Names;    // as FindEntries(folder + "/*") gives them, in any order
    std::vector<std::string> Folders;  // as FindFolders(folder) gives them
    // One per name, the inode number the listing gives it, on the device of Stamp; empty
    // where the listing gives none.
    std::vector<std::uint64_t> Inodes;
    // The folder's, taken before the first entry was read; nothing where none can be taken.
    std::optional<FolderStamp> Stamp;
};

// What a path names, as far as telling the user why a folder could not be loaded needs.
enum class PathKind { Missing, Folder, NotAFolder, Unreadable };

// The program's only door to the file system.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True only for an existing folder; every failure answers false, quietly.
    virtual bool DirExists(const std::string& path) const = 0;

    // Whether `path` is missing, a folder whose entries can be listed, an entry of another kind,
    // or something the system will not tell about or list (no permission, a drive not ready).
    virtual PathKind KindOfPath(const std::string& path) const = 0;

    // The names of the entries matching `pattern`: a folder, the separator, "*" and a suffix
    // that is matched ignoring ASCII case ("/music/*.mp3"; "/music/*" lists every entry).
    // Every kind of entry is listed, "." and ".." never; names are bytes as the file system
    // gives them, in NaturalLess order.
    // A listing that fails gives what it had found so far, usually nothing.
    virtual std::vector<std::string> FindEntries(const std::string& pattern) const = 0;

    // The entries matching `pattern` as FindEntries finds them, with the leftovers of an
    // interrupted rename told apart and a failure to list said so. A file system that cannot
    // tell answers FindEntries' names with the temporary names set apart, and no failure.
    virtual EntryListing ListEntries(const std::string& pattern) const;

    // The names of the entries of the folder `folder` that are folders themselves (a link to a
    // folder included), in no particular order; nothing when it cannot be listed. One scan of
    // the listing, with a query per entry only where the listing does not tell the kind.
    virtual std::vector<std::string> FindFolders(const std::string& folder) const = 0;

    // FindEntries of every entry of `folder` and FindFolders of it, from one scan where the
    // platform can: a Preview needs both, and a large folder is slow to list. The platform's
    // own scan also gives the inode numbers and the folder's stamp.
    virtual FolderEntries ListFolder(const std::string& folder) const;

    // The folder at `path` opened for a batch, or nullptr when it cannot be opened.
    virtual std::unique_ptr<Folder> OpenFolder(const std::string& path) const = 0;
};

// The implementation of the platform the program was built for.
FileSystem& PlatformFileSystem();
