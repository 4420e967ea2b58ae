/*
 * Resolves a path against the process's current folder, passing absolute paths straight to
 * LexicallyAbsolute.
 */
#include <unistd.h>

#include <cerrno>

#include <string>
#include <vector>

#include "fileops/PathText.h"

std::string AbsolutePath(std::string_view path) {
    if (IsAbsolutePath(path)) {
        return LexicallyAbsolute("/", path);
    }
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer is too small; it doubles up to 2 MiB before giving up.
        if (errno != ERANGE || buffer.size() > (1u << 20)) {
            return std::string(path);
        }
        buffer.resize(buffer.size() * 2);
    }
    return LexicallyAbsolute(buffer.data(), path);
}
