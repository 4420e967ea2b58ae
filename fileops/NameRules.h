#pragma once

#include <optional>
#include <string>

// Why `name` may not be given to an entry of a folder, or nothing when it may: the names that
// would leave the folder or are not plain file names on this platform. Lengths and characters
// beyond those are for the drive to judge. Defined once per platform (PosixNameRules.cpp,
// WindowsNameRules.cpp).
std::optional<std::string> WhyNameRefused(const std::string& name);
