#pragma once

#include <cstdint>
#include <string_view>

// Why a name may not be given to an entry of a folder: the names that would leave the folder or
// are not plain file names on this platform. Lengths and characters beyond those are for the
// drive to judge. The words for each are the front ends'.
enum class NameRefusal : std::uint8_t {
    None,  // the name may be given
    Empty,
    DotOrDotDot,       // "." and ".." name the folder itself and its parent
    HoldsSlash,        // would move the file into another folder
    HoldsBackslash,    // likewise, on Windows
    HoldsNul,          // the system reads a name only up to a NUL byte
    HoldsColon,        // Windows reads it as a drive or a hidden part of a file
    NotUtf8,           // Windows names are wide text, made from UTF-8
    DeviceName,        // CON, NUL, COM1, ...: Windows opens a device instead of a file
    EndsInDotOrSpace,  // Windows drops it, so the file would get another name than the one asked
};

// Defined once per platform (PosixNameRules.cpp, WindowsNameRules.cpp).
NameRefusal WhyNameRefused(std::string_view name);
