#include "fileops/FileIdentity.h"

bool IsSameFile(const FileIdentity& recorded, const FileIdentity& found, IdentityRule rule) {
    if (rule == IdentityRule::DeviceAndInode) {
        return recorded.Device == found.Device && recorded.Inode == found.Inode;
    }
    return recorded.Size == found.Size && recorded.ModifiedNanoseconds == found.ModifiedNanoseconds;
}
