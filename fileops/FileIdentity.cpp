#include "fileops/FileIdentity.h"

bool IsSameFile(const FileIdentity& recorded, const FileIdentity& found, IdentityRule rule,
                std::int64_t batchStart) {
    if (rule == IdentityRule::DeviceAndInode) {
        const bool bornSince = found.BornNanoseconds != 0 && found.BornNanoseconds > batchStart;
        return recorded.Device == found.Device && recorded.Inode == found.Inode && !bornSince;
    }
    return recorded.Size == found.Size && recorded.ModifiedNanoseconds == found.ModifiedNanoseconds;
}
