#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

// The system calls that change a folder or a file, and the opens and syncs around them, gathered
// so that a test can replace any of them to make a rarer path run, to make a call fail on demand,
// or to see every change and every sync in the order the disk is asked for them. Each answers as
// the real call does: -1 with errno set on failure. Reads and queries that change nothing are
// made directly.
struct PosixSystemCalls {
    std::function<int(int dirFd, const char* path, int flags, mode_t mode)> OpenAt;
    std::function<int(int fd)> Close;
    std::function<int(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath,
                      unsigned int flags)>
        RenameAt2;
    std::function<int(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath)>
        RenameAt;
    std::function<int(int oldDirFd, const char* oldPath, int newDirFd, const char* newPath,
                      int flags)>
        LinkAt;
    std::function<int(int dirFd, const char* path, int flags)> UnlinkAt;
    std::function<int(int dirFd, const char* path, mode_t mode)> MkdirAt;
    std::function<int(int dirFd, const char* path, struct stat* info, int flags)> StatAt;
    std::function<ssize_t(int fd, const void* bytes, size_t count)> Write;
    // Of a file or of a folder opened with O_DIRECTORY.
    std::function<int(int fd)> Fsync;
};

// The calls of the running system.
const PosixSystemCalls& RealSystemCalls();
