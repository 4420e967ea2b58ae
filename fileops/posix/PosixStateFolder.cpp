#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "fileops/HeldNames.h"
#include "fileops/StateFolder.h"
#include "fileops/posix/PosixStateFolder.h"
#include "fileops/posix/WriteAll.h"

namespace {

constexpr std::string_view kPartSuffix = ".part";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Makes `path` and its missing parents, private to the user as the journal folder should be.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

// Open-file-description locks: they belong to the one open of the lock file, so two holds in
// one process exclude each other as holds in two processes do, and the kernel drops them when
// the process dies.
struct flock ByteOf(const std::string& name, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(HeldNameOffset(name));
    lock.l_len = 1;
    return lock;
}

class PosixStateHold : public StateHold {
public:
    explicit PosixStateHold(int lockFd) : m_lockFd(lockFd) {}
    ~PosixStateHold() override { close(m_lockFd); }
    PosixStateHold(const PosixStateHold&) = delete;
    PosixStateHold& operator=(const PosixStateHold&) = delete;

private:
    int m_lockFd;
};

// Starts the disk on each mebibyte of a file as soon as it is written, so that most of a large
// journal is already on its way while the rest is still being made and the fsync that ends the
// write waits only for the tail. Durability still comes from that fsync alone.
class EarlyWriteback {
public:
    explicit EarlyWriteback(int fd) : m_fd(fd) {}

    void Wrote(std::size_t bytes) {
        m_written += static_cast<off_t>(bytes);
#ifdef SYNC_FILE_RANGE_WRITE
        if (m_written - m_started >= kStride) {
            // Only a hint: a drive that cannot do it still gets the fsync.
            sync_file_range(m_fd, m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE);
            m_started = m_written;
        }
#endif
    }

private:
    static constexpr off_t kStride = off_t{1} << 20;
    int m_fd;
    off_t m_written = 0;
    off_t m_started = 0;
};

// The files are written under a name that starts with "." and ends in ".part", then given their
// own name; the folder is synced after each rename (RenameWithoutSync aside), so the name itself
// survives a power cut. Every change and sync goes through `calls`.
class PosixStateFolder : public StateFolder {
public:
    PosixStateFolder(int folderFd, const PosixSystemCalls& calls)
        : m_folderFd(folderFd), m_calls(calls) {}
    ~PosixStateFolder() override { m_calls.Close(m_folderFd); }
    PosixStateFolder(const PosixStateFolder&) = delete;
    PosixStateFolder& operator=(const PosixStateFolder&) = delete;

    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        if (!IsPlainName(name)) {
            return false;
        }
        const std::string part = "." + name + std::string(kPartSuffix);
        // A part left by a write that was killed is of no use to anyone.
        m_calls.UnlinkAt(m_folderFd, part.c_str(), 0);
        const int fd =
            m_calls.OpenAt(m_folderFd, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        EarlyWriteback writeback(fd);
        const BlockSink written = [&](std::string_view block) {
            if (!WriteAll(m_calls, fd, block)) {
                return false;
            }
            writeback.Wrote(block.size());
            return true;
        };
        const bool stored = source(written) && m_calls.Fsync(fd) == 0;
        const bool closed = m_calls.Close(fd) == 0;
        if (!stored || !closed || !Move(part, name)) {
            m_calls.UnlinkAt(m_folderFd, part.c_str(), 0);
            return false;
        }
        // A name that may not survive a power cut is no journal to move files on: the caller
        // goes on without one, so none may be found later either.
        if (m_calls.Fsync(m_folderFd) != 0) {
            m_calls.UnlinkAt(m_folderFd, name.c_str(), 0);
            return false;
        }
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return IsPlainName(from) && IsPlainName(to) && MoveDurably(from, to);
    }

    bool RenameWithoutSync(const std::string& from, const std::string& to) override {
        return IsPlainName(from) && IsPlainName(to) && Move(from, to);
    }

    bool Remove(const std::string& name) override {
        return IsPlainName(name) && m_calls.UnlinkAt(m_folderFd, name.c_str(), 0) == 0;
    }

    void SyncNames() override { m_calls.Fsync(m_folderFd); }

    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        const int listingFd = openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listingFd < 0) {
            return names;
        }
        DIR* listing = fdopendir(listingFd);
        if (listing == nullptr) {
            close(listingFd);
            return names;
        }
        while (const dirent* entry = readdir(listing)) {
            std::string name = entry->d_name;
            if (IsPlainName(name) && !EndsWith(name, kPartSuffix)) {
                names.push_back(std::move(name));
            }
        }
        closedir(listing);
        return names;
    }

    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        if (!IsPlainName(name)) {
            return std::nullopt;
        }
        const int fd = openat(m_folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            return std::nullopt;
        }
        struct stat info {};
        std::optional<std::string> content;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::size_t>(info.st_size) <= maxBytes) {
            content = ReadAll(fd, maxBytes);
        }
        close(fd);
        return content;
    }

    std::unique_ptr<StateHold> Hold(const std::string& name) override {
        const int lockFd = m_calls.OpenAt(m_folderFd, kHeldNamesFile,
                                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd < 0) {
            // A journal folder that takes no new file takes no journal either: nothing to guard.
            return std::make_unique<StateHold>();
        }
        struct flock lock = ByteOf(name, F_WRLCK);
        if (fcntl(lockFd, F_OFD_SETLK, &lock) == 0) {
            return std::make_unique<PosixStateHold>(lockFd);
        }
        const int error = errno;
        m_calls.Close(lockFd);
        if (error == EAGAIN || error == EACCES) {
            return nullptr;
        }
        return std::make_unique<StateHold>();  // a drive that keeps no locks
    }

    bool IsHeld(const std::string& name) const override {
        const int lockFd = openat(m_folderFd, kHeldNamesFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (lockFd < 0) {
            return false;
        }
        struct flock lock = ByteOf(name, F_WRLCK);
        const bool held = fcntl(lockFd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        close(lockFd);
        return held;
    }

private:
    static std::optional<std::string> ReadAll(int fd, std::size_t maxBytes) {
        std::string content;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 || content.size() + static_cast<std::size_t>(n) > maxBytes) {
                return std::nullopt;
            }
            if (n == 0) {
                return content;
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
    }

    bool Move(const std::string& from, const std::string& to) {
        if (m_calls.RenameAt2(m_folderFd, from.c_str(), m_folderFd, to.c_str(), RENAME_NOREPLACE) !=
            0) {
            // A home on a drive that does not know the flag: a hard link never replaces either.
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                return false;
            }
            if (m_calls.LinkAt(m_folderFd, from.c_str(), m_folderFd, to.c_str(), 0) != 0) {
                return false;
            }
            m_calls.UnlinkAt(m_folderFd, from.c_str(), 0);
        }
        return true;
    }

    bool MoveDurably(const std::string& from, const std::string& to) {
        return Move(from, to) && m_calls.Fsync(m_folderFd) == 0;
    }

    int m_folderFd;
    PosixSystemCalls m_calls;
};

}  // namespace

std::string JournalFolderPath() {
    // A relative XDG_STATE_HOME is invalid by the XDG rules and is ignored, as they ask.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/mp3vantrel";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/mp3vantrel";
    }
    return {};
}

std::unique_ptr<StateFolder> OpenStateFolder(const std::string& path) {
    return OpenPosixStateFolder(path, RealSystemCalls());
}

std::unique_ptr<StateFolder> OpenPosixStateFolder(const std::string& path,
                                                  const PosixSystemCalls& calls) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
        !MakeFolders(path)) {
        return nullptr;
    }
    const int folderFd =
        calls.OpenAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0) {
        return nullptr;
    }
    return std::make_unique<PosixStateFolder>(folderFd, calls);
}
