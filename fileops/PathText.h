#pragma once

#include <string>
#include <string_view>

// The separator of this platform's paths; the helpers below add, remove and test it.
#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

// `path` followed by the separator, unless it is empty or already ends in one.
std::string AddBackslash(std::string_view path);

// `path` without one trailing separator. The POSIX root "/" is kept whole, so that it still
// names a folder.
std::string RemoveBackslash(std::string_view path);
