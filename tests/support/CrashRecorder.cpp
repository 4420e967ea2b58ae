/*
 * Wraps system calls so that the changes they make in a few watched folders are logged in order,
 * and lays a DiskState out in those folders again. The constructor links each starting entry into
 * a keep folder under a file number, and from then on files are followed by number, whatever they
 * are called. A wrapped call resolves its path to a folder index and an entry name, asks
 * MayChange, makes the real call and, on success, passes the change to Record, which also brings
 * m_now up to date. DieAfter makes such calls fail with EIO once its allowance is spent, until
 * Revive. One mutex is held across the real call and its record, so the log has the order of the
 * disk.
 */
#include "tests/support/CrashRecorder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace {

// Named by number, so equal names from two watched folders do not clash in the keep folder.
std::string KeptName(const std::string& keepFolder, std::uint64_t file) {
    return keepFolder + "/" + std::to_string(file);
}

// The names are gathered before the caller acts on them, so LayOut can unlink entries without
// disturbing a running readdir. A folder that cannot be opened gives an empty list.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(listing);
    }
    return names;
}

DiskChange EntryChange(DiskChange::Kind kind, std::size_t folder, std::string name) {
    DiskChange change;
    change.What = kind;
    change.Folder = folder;
    change.Name = std::move(name);
    return change;
}

DiskChange FileChange(DiskChange::Kind kind, std::uint64_t file) {
    DiskChange change;
    change.What = kind;
    change.File = file;
    return change;
}

void Require(bool done, const std::string& what) {
    if (!done) {
        throw std::runtime_error("crash recorder: cannot " + what);
    }
}

}  // namespace

// Works on a log from which changes were left out: a change whose predecessor is absent must
// neither throw nor stop the rest.
void DiskState::Apply(const DiskChange& change) {
    using Kind = DiskChange::Kind;
    switch (change.What) {
        case Kind::Create:
            Folders[change.Folder][change.Name] = change.File;
            // Makes an empty content entry. Even if no write follows, LayOut then creates an empty
            // file instead of looking for a kept link.
            Written[change.File];
            break;
        case Kind::Write: {
            std::string& bytes = Written[change.File];
            // A gap left by an absent earlier write reads as zeros: 4 bytes at offset 8 of an
            // empty file give 12 bytes, the first 8 of them zero.
            if (bytes.size() < change.Offset + change.Bytes.size()) {
                bytes.resize(change.Offset + change.Bytes.size(), '\0');
            }
            bytes.replace(change.Offset, change.Bytes.size(), change.Bytes);
            break;
        }
        case Kind::Rename:
        case Kind::Link: {
            auto& from = Folders[change.Folder];
            const auto found = from.find(change.Name);
            if (found == from.end()) {
                break;  // the entry's own making was lost
            }
            // Copied first, since the erase below invalidates the iterator.
            const std::uint64_t file = found->second;
            if (change.What == Kind::Rename) {
                from.erase(found);
            }
            Folders[change.ToFolder][change.ToName] = file;
            break;
        }
        case Kind::Unlink:
            Folders[change.Folder].erase(change.Name);
            break;
        case Kind::SyncFile:
        case Kind::SyncFolder:
            break;
    }
}

// A text for comparing two states. The size before the content keeps bytes that look like
// separators from being misread: file 3 named "a" holding "hi" gives a, zero byte, 3, zero byte,
// 2:hi, newline. A file without written bytes is told by its number alone, and content that no
// entry names is left out.
std::string DiskState::Key() const {
    std::string key;
    for (const auto& folder : Folders) {
        for (const auto& [name, file] : folder) {
            key += name + '\0' + std::to_string(file) + '\0';
            const auto written = Written.find(file);
            if (written != Written.end()) {
                key += std::to_string(written->second.size()) + ':' + written->second;
            }
            key += '\n';
        }
        key += '\x01';
    }
    return key;
}

CrashRecorder::CrashRecorder(std::vector<std::string> folders, std::string keepFolder)
    : m_folders(std::move(folders)), m_keepFolder(std::move(keepFolder)) {
    m_start.Folders.resize(m_folders.size());
    for (std::size_t folder = 0; folder < m_folders.size(); ++folder) {
        for (const std::string& name : EntriesOf(m_folders[folder])) {
            const std::uint64_t file = m_nextFile++;
            const std::string path = m_folders[folder] + "/" + name;
            // The extra hard link keeps the content reachable after the entry is unlinked or
            // replaced. Hard links need the keep folder on the same file system, with these
            // numbers not yet taken in it.
            Require(link(path.c_str(), KeptName(m_keepFolder, file).c_str()) == 0, "keep " + path);
            m_start.Folders[folder][name] = file;
        }
    }
    m_now = m_start;
}

// Compares the text exactly, so a path must be spelled as it was given to the constructor; a
// trailing slash already makes it unwatched, which is -1.
int CrashRecorder::FolderIndex(const std::string& path) const {
    for (std::size_t folder = 0; folder < m_folders.size(); ++folder) {
        if (m_folders[folder] == path) {
            return static_cast<int>(folder);
        }
    }
    return -1;
}

// Follows the rules of openat: an absolute path ignores the descriptor. Other descriptors are
// known only if they were opened through the wrapped OpenAt; an unknown one gets a placeholder
// folder.
std::string CrashRecorder::PathOf(int dirFd, const char* path) const {
    if (path[0] == '/' || dirFd == AT_FDCWD) {
        return path;
    }
    const auto opened = m_opened.find(dirFd);
    const std::string folder = opened == m_opened.end() ? std::string("?") : opened->second.Path;
    return std::string(path) == "." ? folder : folder + "/" + path;
}

// Splits at the last slash: with "/t/album" watched as folder 0, "/t/album/a.mp3" gives 0 and
// "a.mp3". Opening "/t/album" itself looks up "/t", so a watched folder does not count as an
// entry.
std::pair<int, std::string> CrashRecorder::Resolve(int dirFd, const char* path) const {
    const std::string whole = PathOf(dirFd, path);
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos) {
        return {-1, whole};
    }
    return {FolderIndex(whole.substr(0, slash)), whole.substr(slash + 1)};
}

// Call with m_mutex held, once per attempt, just before the real call. After DieAfter(2) two
// attempts pass and the third gets EIO. The allowance is spent even when the real call then fails.
bool CrashRecorder::MayChange() {
    if (!m_dying) {
        return true;
    }
    if (m_changesLeft > 0) {
        --m_changesLeft;
        return true;
    }
    errno = EIO;
    return false;
}

void CrashRecorder::Record(DiskChange change) {
    // Must come before the move, which may empty the change.
    m_now.Apply(change);
    m_changes.push_back(std::move(change));
}

std::vector<DiskChange> CrashRecorder::Changes() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_changes;
}

void CrashRecorder::DieAfter(std::size_t changes) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_dying = true;
    m_changesLeft = changes;
}

void CrashRecorder::Revive() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_dying = false;
}

// Starts from a copy of the real calls, so those not replaced here go straight through. The
// lambdas hold this recorder, which must outlive them.
PosixSystemCalls CrashRecorder::Calls() {
    const PosixSystemCalls& real = RealSystemCalls();
    PosixSystemCalls calls = real;
    using Kind = DiskChange::Kind;
    calls.OpenAt = [this, &real](int dirFd, const char* path, int flags, mode_t mode) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto [folder, name] = Resolve(dirFd, path);
        // Decided before the open, because afterwards the entry exists in either case. Opening an
        // existing entry uses none of the allowance.
        const bool creates = folder >= 0 && (flags & O_CREAT) != 0 &&
                             m_now.Folders[static_cast<std::size_t>(folder)].count(name) == 0;
        if (creates && !MayChange()) {
            return -1;
        }
        const int fd = real.OpenAt(dirFd, path, flags, mode);
        if (fd < 0) {
            return fd;
        }
        // A folder is recognised by O_DIRECTORY alone; without that flag its later Fsync is not
        // recorded as a folder sync.
        Opened opened{PathOf(dirFd, path), (flags & O_DIRECTORY) != 0, 0};
        if (folder >= 0 && !opened.IsFolder) {
            opened.Path = m_folders[static_cast<std::size_t>(folder)];
            if (creates) {
                opened.File = m_nextFile++;
                DiskChange change =
                    EntryChange(Kind::Create, static_cast<std::size_t>(folder), name);
                change.File = opened.File;
                Record(std::move(change));
            } else {
                const auto& entries = m_now.Folders[static_cast<std::size_t>(folder)];
                const auto found = entries.find(name);
                // Number 0 marks a file that is not followed: its writes and syncs pass through
                // unrecorded.
                opened.File = found == entries.end() ? 0 : found->second;
            }
        }
        m_opened[fd] = opened;
        return fd;
    };
    calls.Close = [this, &real](int fd) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The system hands out closed descriptor numbers again, and a stale entry would tie the
        // next file to this one.
        m_opened.erase(fd);
        return real.Close(fd);
    };
    calls.Write = [this, &real](int fd, const void* bytes, size_t count) -> ssize_t {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto opened = m_opened.find(fd);
        const std::uint64_t file = opened == m_opened.end() ? 0 : opened->second.File;
        if (file != 0 && !MayChange()) {
            return -1;
        }
        const ssize_t written = real.Write(fd, bytes, count);
        if (written > 0 && file != 0) {
            // The position after the write gives the offset even in append mode: ending at 15
            // after 5 bytes means offset 10. A short write records just the bytes that were
            // written.
            const off_t end = lseek(fd, 0, SEEK_CUR);
            DiskChange change = FileChange(Kind::Write, file);
            change.Offset = static_cast<std::uint64_t>(end - written);
            change.Bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(written));
            Record(std::move(change));
        }
        return written;
    };
    calls.Fsync = [this, &real](int fd) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto opened = m_opened.find(fd);
        if (opened == m_opened.end()) {
            return real.Fsync(fd);
        }
        const int folder = opened->second.IsFolder ? FolderIndex(opened->second.Path) : -1;
        const bool watched = folder >= 0 || opened->second.File != 0;
        // A sync uses none of the allowance but fails once it is spent, so the sync right after
        // the last permitted change already gets EIO. Changes lists syncs, though DieAfter does
        // not count them.
        if (watched && m_dying && m_changesLeft == 0) {
            errno = EIO;
            return -1;
        }
        const int answer = real.Fsync(fd);
        if (answer == 0 && folder >= 0) {
            Record(EntryChange(Kind::SyncFolder, static_cast<std::size_t>(folder), {}));
        } else if (answer == 0 && opened->second.File != 0) {
            Record(FileChange(Kind::SyncFile, opened->second.File));
        }
        return answer;
    };
    // Shared by renames and links. The lambdas below copy it, since this local is gone when Calls
    // returns.
    const auto moved = [this](Kind kind, int oldDirFd, const char* oldPath, int newDirFd,
                              const char* newPath, const std::function<int()>& realCall) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto [from, fromName] = Resolve(oldDirFd, oldPath);
        const auto [to, toName] = Resolve(newDirFd, newPath);
        const bool watched = from >= 0 || to >= 0;
        if (watched && !MayChange()) {
            return -1;
        }
        const int answer = realCall();
        if (answer == 0 && watched) {
            // A DiskChange needs a folder index on both sides, so a successful move with one side
            // unwatched throws instead of being logged.
            Require(from >= 0 && to >= 0, "follow an entry into or out of the watched folders");
            DiskChange change = EntryChange(kind, static_cast<std::size_t>(from), fromName);
            change.ToFolder = static_cast<std::size_t>(to);
            change.ToName = toName;
            Record(std::move(change));
        }
        return answer;
    };
    calls.RenameAt2 = [moved, &real](int oldDirFd, const char* oldPath, int newDirFd,
                                     const char* newPath, unsigned int flags) {
        // An exchange moves two entries at once, which one source and one target cannot express.
        // Refused before the disk is touched.
        Require((flags & RENAME_EXCHANGE) == 0, "follow an exchange");
        return moved(Kind::Rename, oldDirFd, oldPath, newDirFd, newPath,
                     [&] { return real.RenameAt2(oldDirFd, oldPath, newDirFd, newPath, flags); });
    };
    calls.RenameAt = [moved, &real](int oldDirFd, const char* oldPath, int newDirFd,
                                    const char* newPath) {
        return moved(Kind::Rename, oldDirFd, oldPath, newDirFd, newPath,
                     [&] { return real.RenameAt(oldDirFd, oldPath, newDirFd, newPath); });
    };
    calls.LinkAt = [moved, &real](int oldDirFd, const char* oldPath, int newDirFd,
                                  const char* newPath, int flags) {
        return moved(Kind::Link, oldDirFd, oldPath, newDirFd, newPath,
                     [&] { return real.LinkAt(oldDirFd, oldPath, newDirFd, newPath, flags); });
    };
    calls.UnlinkAt = [this, &real](int dirFd, const char* path, int flags) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto [folder, name] = Resolve(dirFd, path);
        if (folder >= 0 && !MayChange()) {
            return -1;
        }
        const int answer = real.UnlinkAt(dirFd, path, flags);
        if (answer == 0 && folder >= 0) {
            Record(EntryChange(Kind::Unlink, static_cast<std::size_t>(folder), name));
        }
        return answer;
    };
    calls.MkdirAt = [this, &real](int dirFd, const char* path, mode_t mode) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Entries stand for numbered files, so a subfolder has no place in the state; this throws
        // before making one.
        Require(Resolve(dirFd, path).first < 0, "follow a folder made in a watched folder");
        return real.MkdirAt(dirFd, path, mode);
    };
    return calls;
}

// Calls the system directly, so nothing is recorded and m_now stays as it was. The watched folders
// may hold no subfolders, as unlink would fail on them.
void CrashRecorder::LayOut(const DiskState& state) const {
    // Emptied first so that the links below find their names free. Writing into an old entry
    // instead could also change the kept file that shares its content.
    for (std::size_t folder = 0; folder < m_folders.size(); ++folder) {
        for (const std::string& name : EntriesOf(m_folders[folder])) {
            Require(unlink((m_folders[folder] + "/" + name).c_str()) == 0, "empty a folder");
        }
    }
    // A file made during the record is written at its first name and linked at the others.
    std::map<std::uint64_t, std::string> madeAt;
    for (std::size_t folder = 0; folder < m_folders.size(); ++folder) {
        for (const auto& [name, file] : state.Folders[folder]) {
            const std::string path = m_folders[folder] + "/" + name;
            const auto written = state.Written.find(file);
            const auto made = madeAt.find(file);
            // Never written during the record, so the kept link still has the starting content.
            if (written == state.Written.end()) {
                Require(link(KeptName(m_keepFolder, file).c_str(), path.c_str()) == 0,
                        "bring back " + path);
            } else if (made != madeAt.end()) {
                Require(link(made->second.c_str(), path.c_str()) == 0, "link " + path);
            } else {
                // The temporary stream closes at the end of this statement, so the bytes are
                // handed over before another name is linked. If file 4 is both "a" and "b", "a" is
                // written and "b" becomes a link to it, keeping them one file.
                std::ofstream(path, std::ios::binary) << written->second;
                madeAt[file] = path;
            }
        }
    }
}
