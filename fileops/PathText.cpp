#include "fileops/PathText.h"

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

namespace {

bool IsSeparator(char c) {
    return c == PathSeparator || c == '/';
}

}  // namespace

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

std::string LexicallyAbsolute(std::string_view currentFolder, std::string_view path) {
    if (path.empty()) {
        return {};
    }
    // The root that ".." never climbs above: "/" on POSIX, "C:\" or "\\server\share\" on
    // Windows. A Windows path from a drive's root without its letter is left to the system.
    std::string whole =
        IsAbsolutePath(path) ? std::string(path) : AddBackslash(currentFolder) + std::string(path);
    std::size_t rootLength = 1;
#ifdef _WIN32
    if (whole.size() >= 2 && IsSeparator(whole[0]) && IsSeparator(whole[1])) {
        std::size_t parts = 0;
        rootLength = 2;
        while (rootLength < whole.size() && parts < 2) {
            if (IsSeparator(whole[rootLength]) && ++parts == 2) {
                break;
            }
            ++rootLength;
        }
    } else {
        rootLength = 3;
    }
#endif
    std::string result = whole.substr(0, rootLength);
#ifdef _WIN32
    for (char& c : result) {
        c = c == '/' ? PathSeparator : c;
    }
#endif
    result = AddBackslash(result);
    const std::size_t rootEnd = result.size();
    std::size_t at = rootLength;
    while (at < whole.size()) {
        std::size_t end = at;
        while (end < whole.size() && !IsSeparator(whole[end])) {
            ++end;
        }
        const std::string_view part = std::string_view(whole).substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (result.size() > rootEnd) {
                result.pop_back();  // its separator
                result.erase(result.find_last_of(PathSeparator) + 1);
            }
            continue;
        }
        result.append(part);
        result += PathSeparator;
    }
    return result.size() > rootEnd ? RemoveBackslash(result) : result;
}
