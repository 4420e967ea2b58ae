/*
 * Chooses the form when compiled; slashes stay forward on Windows too.
 */
#include "tests/support/RootedPath.h"

std::string Rooted(std::string_view path) {
#ifdef _WIN32
    return "C:" + std::string(path);
#else
    return std::string(path);
#endif
}
