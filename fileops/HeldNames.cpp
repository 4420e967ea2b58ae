#include "fileops/HeldNames.h"

std::uint64_t HeldNameOffset(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : name) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return hash >> 2;
}
