/*
 * Works on paths as plain text, without asking the file system. AddBackslash and RemoveBackslash
 * are the base of the rest: IsAtOrBelow uses the first to compare whole folder names, and
 * LexicallyAbsolute uses both to join its input and to trim its result. An empty path stays empty
 * in all three functions that return one.
 */
#include "fileops/PathText.h"

#include <algorithm>

std::string AddBackslash(std::string_view path) {
    std::string result(path);
    if (!result.empty() && result.back() != PathSeparator) {
        result += PathSeparator;
    }
    return result;
}

std::string RemoveBackslash(std::string_view path) {
    std::string result(path);
    // A lone "/" is the root on POSIX: stripping it would leave a path naming nothing.
    const bool isPosixRoot = PathSeparator == '/' && result.size() == 1;
    if (!result.empty() && result.back() == PathSeparator && !isPosixRoot) {
        result.pop_back();
    }
    return result;
}

#ifdef _WIN32
namespace {

bool IsSeparator(char c) {
    return c == PathSeparator || c == '/';
}

}  // namespace
#endif

bool IsAtOrBelow(std::string_view path, std::string_view folder) {
    // The added separator keeps "/music2" from counting as below "/music". An empty folder stays
    // empty here, so every path counts as below it.
    const std::string parent = AddBackslash(folder);
    return path == folder || path.substr(0, parent.size()) == parent;
}

bool IsAbsolutePath(std::string_view path) {
#ifdef _WIN32
    const bool driveRoot =
        path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]) &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const bool share = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return driveRoot || share;
#else
    return !path.empty() && path.front() == '/';
#endif
}

#ifndef _WIN32
std::string LexicallyAbsolute(std::string_view currentFolder, std::string_view path) {
    if (path.empty()) {
        return {};
    }
    const std::string whole =
        IsAbsolutePath(path) ? std::string(path) : AddBackslash(currentFolder) + std::string(path);
    std::string result = "/";
    std::size_t at = 0;
    while (at < whole.size()) {
        // Without the clamp, the last part would end at npos, and npos + 1 would wrap `at` to 0
        // and loop forever.
        const std::size_t end = std::min(whole.find('/', at), whole.size());
        const std::string_view part = std::string_view(whole).substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // The result ends in a separator on every pass: "/a/b/" loses its last one, then "b",
            // and becomes "/a/". At the root ".." changes nothing.
            if (result.size() > 1) {
                result.pop_back();  // its separator
                result.erase(result.rfind('/') + 1);
            }
            continue;
        }
        result.append(part);
        result += '/';
    }
    return RemoveBackslash(result);
}
#endif
