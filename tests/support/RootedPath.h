#pragma once

#include <string>
#include <string_view>

// `path`, written as on POSIX ("/music/a"), as a whole path of this platform: the same on
// POSIX, from a drive's root on Windows ("C:/music/a").
std::string Rooted(std::string_view path);
