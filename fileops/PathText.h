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

// Whether `path` is `folder` or lies below it, both whole paths written alike.
bool IsAtOrBelow(std::string_view path, std::string_view folder);

// Whether `path` names a folder whatever the current one is: from the root on POSIX; from a
// drive's root ("C:\") or a share ("\\server\share") on Windows.
bool IsAbsolutePath(std::string_view path);

#ifndef _WIN32
// `path` as a whole path from `currentFolder` (itself absolute), worked out from the text alone:
// "." and empty parts dropped, ".." taking off the part before it, as a shell's cd does. A link
// is not followed, so the folder keeps the name the user gave it.
std::string LexicallyAbsolute(std::string_view currentFolder, std::string_view path);
#endif

// `path` made absolute from the process's current folder, from its text alone (on Windows by
// the system's own rule, which knows its drive-relative forms); `path` itself when that folder
// cannot be told or `path` is empty.
std::string AbsolutePath(std::string_view path);
