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
