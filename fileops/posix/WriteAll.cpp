/*
 * Offers the system what is left of the bytes until nothing remains; a write that takes zero bytes
 * counts as failure, so the loop cannot spin.
 */
#include "fileops/posix/WriteAll.h"

#include <cerrno>

bool WriteAll(const PosixSystemCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
