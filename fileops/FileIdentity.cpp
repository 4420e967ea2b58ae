#include "fileops/FileIdentity.h"

bool IsSameFile(const FileIdentity& recorded, const FileIdentity& found, IdentityRule rule) {
    const bool sameContent =
        recorded.Size == found.Size && recorded.ModifiedNanoseconds == found.ModifiedNanoseconds;
    if (rule == IdentityRule::DeviceAndInode) {
        return sameContent && recorded.Device == found.Device && recorded.Inode == found.Inode;
    }
    return sameContent;
}
