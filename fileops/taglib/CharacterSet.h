#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character set the user's own old files are written in: the locale's (nl_langinfo) on
// POSIX, the ANSI code page ("CP1251") on Windows. Read after the program has set its locale.
std::string LocaleCharacterSet();

// `bytes` read in the character set `codeset` names, as UTF-8; nothing when the system knows
// no such set or the bytes are not valid in it.
std::optional<std::string> Utf8FromCharacterSet(std::string_view bytes, const std::string& codeset);
