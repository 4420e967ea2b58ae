#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fileops/posix/PosixSystemCalls.h"

// What a power cut can keep or lose: the changes a program asked of the disk, one by one, as
// they reached the system calls, and the syncs between them. Files are told apart by a number of
// the recorder's own (a real inode number may be given again to a later file).
struct DiskChange {
    enum class Kind { Create, Write, Rename, Link, Unlink, SyncFile, SyncFolder };
    Kind What = Kind::Create;
    // Create, Rename, Link, Unlink, SyncFolder: the watched folder (an index) and the name in it.
    std::size_t Folder = 0;
    std::string Name;
    // Rename, Link: where the entry goes.
    std::size_t ToFolder = 0;
    std::string ToName;
    // Create, Write, SyncFile.
    std::uint64_t File = 0;
    // Write: where in the file, and what.
    std::uint64_t Offset = 0;
    std::string Bytes;

    // Changes the entries of a folder, rather than what a file holds.
    bool IsEntryChange() const {
        return What == Kind::Create || What == Kind::Rename || What == Kind::Link ||
               What == Kind::Unlink;
    }
};

// The watched folders as the disk would show them: each folder's names and the file each holds,
// and what each file made during the record holds (the files there before it keep what they
// held, and are not written).
struct DiskState {
    std::vector<std::map<std::string, std::uint64_t>> Folders;
    std::map<std::uint64_t, std::string> Written;

    bool operator==(const DiskState&) const = default;
    // Applies `change`, as the disk would on keeping it.
    void Apply(const DiskChange& change);
    // The same state in one text, to tell states apart.
    std::string Key() const;
};

// The real system calls, recording every change they make inside the watched folders. The files
// there when recording starts are kept, under hard links in `keepFolder` (on the same drive), so
// that any state can be laid out again with those very files: the program knows a file by its
// device and inode. Calls may come from two threads at once. Outlive every user of Calls().
class CrashRecorder {
public:
    CrashRecorder(std::vector<std::string> folders, std::string keepFolder);

    PosixSystemCalls Calls();

    // The watched folders as they were when recording started.
    const DiskState& Start() const { return m_start; }
    // What has reached the disk since, as the program's calls left it (no power cut).
    const DiskState& Now() const { return m_now; }
    std::vector<DiskChange> Changes() const;

    // After `changes` more changes (a sync is none), every change and sync fails with EIO, as if
    // the process had died there as far as the disk can tell; until Revive.
    void DieAfter(std::size_t changes);
    void Revive();

    // Lays `state` out in the watched folders, emptying them first; the files that were there at
    // the start come back as themselves.
    void LayOut(const DiskState& state) const;

private:
    struct Opened {
        std::string Path;  // of a folder, or of the file's folder
        bool IsFolder = false;
        std::uint64_t File = 0;  // a file in a watched folder, else 0
    };

    // The watched folder `path` is, or -1.
    int FolderIndex(const std::string& path) const;
    // The folder and name `path` names relative to `dirFd`, or -1 for a folder not watched.
    std::pair<int, std::string> Resolve(int dirFd, const char* path) const;
    std::string PathOf(int dirFd, const char* path) const;
    // False, with errno EIO, when the process is to be taken for dead.
    bool MayChange();
    void Record(DiskChange change);

    std::vector<std::string> m_folders;
    std::string m_keepFolder;
    DiskState m_start;
    DiskState m_now;
    std::vector<DiskChange> m_changes;
    std::map<int, Opened> m_opened;
    std::uint64_t m_nextFile = 1;
    bool m_dying = false;
    std::size_t m_changesLeft = 0;
    mutable std::mutex m_mutex;
};
