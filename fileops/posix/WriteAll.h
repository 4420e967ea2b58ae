#pragma once

#include <string_view>

#include "fileops/posix/PosixSystemCalls.h"

// Writes all of `bytes` to `fd` through `calls`, going on after a short write or a signal; false
// when the system refuses the rest.
bool WriteAll(const PosixSystemCalls& calls, int fd, std::string_view bytes);
