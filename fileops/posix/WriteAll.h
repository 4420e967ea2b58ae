#pragma once

#include <string_view>

// Writes all of `bytes` to `fd`, going on after a short write or a signal; false when the
// system refuses the rest.
bool WriteAll(int fd, std::string_view bytes);
