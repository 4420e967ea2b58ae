#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a in 64 bits: quick, and spread well enough to tell names apart and to catch a torn
// file. The names of journal files, the bytes that hold names in the lock file and the
// journals' checksums are all made with it, so its values must never change.
inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325u;
inline constexpr std::uint64_t kFnv1aPrime = 0x100000001b3u;

inline std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = kFnv1aStart;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * kFnv1aPrime;
    }
    return hash;
}
