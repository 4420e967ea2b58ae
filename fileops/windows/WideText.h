#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's text is UTF-8 bytes on Windows; the system's wide calls take UTF-16. These
// convert at that edge, so that a name outside the ANSI code page is listed and renamed as it is.

// Nothing for bytes that are not UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view text);

// A name the file system holds that is not valid UTF-16 (a lone surrogate) gets U+FFFD in its
// place; such a name cannot be given back to the system.
std::string Utf8FromWide(std::wstring_view text);

// `path` as the wide calls take it, or nothing when it is not UTF-8 or holds a NUL, which a
// call would take for the end of the path and so name another entry.
std::optional<std::wstring> SystemPath(std::string_view path);
