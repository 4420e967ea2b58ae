#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The journals' checksum, which need only catch a torn or edited file. The earlier versions took
// it a byte at a time (Fnv1a); this one goes over eight bytes at a time, read as a little-endian
// number, then the bytes left: a byte at a time was half the cost of writing a journal of
// 100,000 files. Each step is a bijection of the hash, so a change within any eight bytes always
// shows. Going on from `hash` after a multiple of eight bytes gives what one pass over all of
// them gives.
inline std::uint64_t Fnv1aWords(std::uint64_t hash, std::string_view bytes) {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, bytes.data() + at, 8);
        } else {
            for (std::size_t byte = 0; byte < 8; ++byte) {
                word |= std::uint64_t{static_cast<unsigned char>(bytes[at + byte])} << (8 * byte);
            }
        }
        hash = (hash ^ word) * kFnv1aPrime;
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kFnv1aPrime;
    }
    return hash;
}

inline std::uint64_t Fnv1aWordsOf(std::string_view bytes) {
    return Fnv1aWords(kFnv1aStart, bytes);
}
