// A FUSE file system for the fault tests: it hands every call to a folder on another drive and
// answers one error to renames from a given one on, as a drive that fills up, or only to that
// one, as a drive with a bad sector.
//
//   vantrel_fault_fs FOLDER MOUNTPOINT RENAME ERRNO [once] [FUSE options...]
//
// RENAME counts from 1. It goes to the background once mounted, as a FUSE driver does.

#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Descriptor of the backing folder. The handlers resolve names against it, apart from those given
// an open file. Like the three settings below, it is set in main before fuse_main and only read
// afterwards.
int g_folder = -1;
long g_failingRename = 0;
int g_error = 0;
bool g_once = false;
// Atomic because FUSE serves calls from several threads unless told otherwise, and two renames
// must not get the same number.
std::atomic<long> g_renames{0};

// The path inside the folder, as the *at calls take it.
const char* Inside(const char* path) {
    // FUSE passes paths from the mount's root: "/a/b.mp3" becomes "a/b.mp3" and "/" becomes ".".
    // With the leading slash left on, the *at calls would ignore g_folder and go to the system's
    // own root.
    return path[1] == '\0' ? "." : path + 1;
}

int Answer(int result) {
    // FUSE wants a negated error number, where system calls answer -1 and set errno. The call's
    // result has to come straight here, before another call can change errno.
    return result < 0 ? -errno : result;
}

int GetAttr(const char* path, struct stat* info, fuse_file_info*) {
    return Answer(fstatat(g_folder, Inside(path), info, AT_SYMLINK_NOFOLLOW));
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    const int fd = openat(g_folder, Inside(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return -errno;
    }
    DIR* listing = fdopendir(fd);
    if (listing == nullptr) {
        close(fd);
        return -errno;
    }
    while (const dirent* entry = readdir(listing)) {
        // Offset 0 tells FUSE that the whole listing comes in one pass, so the handler can ignore
        // the offset it is given.
        fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    }
    // Closes fd too, which the listing has owned since fdopendir succeeded.
    closedir(listing);
    return 0;
}

int Open(const char* path, fuse_file_info* file) {
    const int fd = openat(g_folder, Inside(path), file->flags & ~O_NOFOLLOW);
    if (fd < 0) {
        return -errno;
    }
    // The descriptor travels in fh: Read, Write, Fsync and Truncate take it from there until
    // Release closes it.
    file->fh = static_cast<std::uint64_t>(fd);
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* file) {
    const int fd = openat(g_folder, Inside(path), file->flags | O_CREAT, mode);
    if (fd < 0) {
        return -errno;
    }
    file->fh = static_cast<std::uint64_t>(fd);
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    // pread leaves the descriptor's position alone, so parallel reads of one open file do not
    // disturb each other. At the end of the file it answers 0.
    const ssize_t got = pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t put = pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return put < 0 ? -errno : static_cast<int>(put);
}

int Release(const char*, fuse_file_info* file) {
    close(static_cast<int>(file->fh));
    return 0;
}

int Fsync(const char*, int, fuse_file_info* file) {
    return Answer(fsync(static_cast<int>(file->fh)));
}

int Rename(const char* from, const char* to, unsigned int flags) {
    // Counted before the check, so renames that are refused count too. The number is kept in a
    // local because another thread may move the counter on meanwhile.
    const long number = ++g_renames;
    // With RENAME 3, renames 1 and 2 go through and 3, 4 and later ones fail; with "once", 3 fails
    // and 4 goes through again. The folder is not touched by a rename that fails here. RENAME 0
    // fails every rename, or none with "once", as the count starts at 1.
    if (number == g_failingRename || (!g_once && number > g_failingRename)) {
        return -g_error;
    }
    // The flags go on unchanged, so a request not to replace an existing target is decided by the
    // drive underneath.
    return Answer(renameat2(g_folder, Inside(from), g_folder, Inside(to), flags));
}

int Link(const char* from, const char* to) {
    return Answer(linkat(g_folder, Inside(from), g_folder, Inside(to), 0));
}

int Unlink(const char* path) {
    return Answer(unlinkat(g_folder, Inside(path), 0));
}

int MakeDir(const char* path, mode_t mode) {
    return Answer(mkdirat(g_folder, Inside(path), mode));
}

int RemoveDir(const char* path) {
    return Answer(unlinkat(g_folder, Inside(path), AT_REMOVEDIR));
}

int Truncate(const char* path, off_t size, fuse_file_info* file) {
    // There is no open file when a program truncates by path; the handler then opens a descriptor
    // for this one call.
    if (file != nullptr) {
        return Answer(ftruncate(static_cast<int>(file->fh), size));
    }
    const int fd = openat(g_folder, Inside(path), O_WRONLY);
    if (fd < 0) {
        return -errno;
    }
    // Answer reads errno before close can overwrite it.
    const int result = Answer(ftruncate(fd, size));
    close(fd);
    return result;
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info*) {
    return Answer(utimensat(g_folder, Inside(path), times, AT_SYMLINK_NOFOLLOW));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info*) {
    return Answer(fchmodat(g_folder, Inside(path), mode, 0));
}

int Access(const char* path, int mode) {
    return Answer(faccessat(g_folder, Inside(path), mode, 0));
}

int StatFs(const char*, struct statvfs* info) {
    return Answer(fstatvfs(g_folder, info));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FOLDER MOUNTPOINT RENAME ERRNO [once] [FUSE options]\n",
                     argv[0]);
        return 2;
    }
    // Opened before fuse_main, which changes to the root directory when it goes to the background:
    // a relative FOLDER would no longer be found then.
    g_folder = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (g_folder < 0) {
        std::perror(argv[1]);
        return 1;
    }
    g_failingRename = std::strtol(argv[3], nullptr, 10);
    g_error = static_cast<int>(std::strtol(argv[4], nullptr, 10));
    int next = 5;
    // "once" is recognised only right after ERRNO; anywhere later it would be handed to FUSE as an
    // option.
    if (next < argc && std::strcmp(argv[next], "once") == 0) {
        g_once = true;
        ++next;
    }
    // FUSE sees only the program's name, the mount point and the options: "fs /a /m 3 28 once -f"
    // becomes "fs /m -f".
    std::vector<char*> fuseArguments = {argv[0], argv[2]};
    for (; next < argc; ++next) {
        fuseArguments.push_back(argv[next]);
    }

    // Zeroed, so that an operation not set below stays null, which FUSE treats as not supported.
    fuse_operations operations{};
    operations.getattr = GetAttr;
    operations.readdir = ReadDir;
    operations.open = Open;
    operations.create = Create;
    operations.read = Read;
    operations.write = Write;
    operations.release = Release;
    operations.fsync = Fsync;
    operations.rename = Rename;
    operations.link = Link;
    operations.unlink = Unlink;
    operations.mkdir = MakeDir;
    operations.rmdir = RemoveDir;
    operations.truncate = Truncate;
    operations.utimens = SetTimes;
    operations.chmod = ChangeMode;
    operations.access = Access;
    operations.statfs = StatFs;
    return fuse_main(static_cast<int>(fuseArguments.size()), fuseArguments.data(), &operations,
                     nullptr);
}
