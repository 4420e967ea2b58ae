#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

// The system calls a folder makes, gathered so that a test can replace any of them to make a
// rarer path run or a call fail on demand. Each answers as the real call does: -1 with errno
// set on failure.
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
};

// The calls of the running system.
const PosixSystemCalls& RealSystemCalls();
