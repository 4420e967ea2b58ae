/*
 * The shift drops two hash bits, keeping offsets below 2^62.
 */
#include "fileops/HeldNames.h"

#include "fileops/Fnv1a.h"

std::uint64_t HeldNameOffset(const std::string& name) {
    return Fnv1a(name) >> 2;
}
