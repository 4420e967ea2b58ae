/*
 * Fills one table with the system's own functions, built on the first call and handed out by
 * reference to that same table ever after.
 */
#include "fileops/posix/PosixSystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

const PosixSystemCalls& RealSystemCalls() {
    static const PosixSystemCalls calls{
        .OpenAt = ::openat,
        .Close = ::close,
        .RenameAt2 = ::renameat2,
        .RenameAt = ::renameat,
        .LinkAt = ::linkat,
        .UnlinkAt = ::unlinkat,
        .MkdirAt = ::mkdirat,
        .StatAt = ::fstatat,
        .Write = ::write,
        .Fsync = ::fsync,
    };
    return calls;
}
