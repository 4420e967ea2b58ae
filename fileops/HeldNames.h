#pragma once

#include <cstdint>
#include <string>

// A StateFolder holds names as one-byte locks in one lock file, which is never removed, so that
// no lock file is left behind by a process that dies and none is removed while another process
// is about to lock it. The byte of a name is a 62-bit hash of it: two names held at once share
// a byte with a chance far below that of any other fault, and the offset fits the signed 64
// bits that POSIX locks take.
inline constexpr const char* kHeldNamesFile = ".held";

std::uint64_t HeldNameOffset(const std::string& name);
