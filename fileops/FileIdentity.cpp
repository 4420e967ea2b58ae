/*
 * Decides whether a recorded file is still the one found, by the evidence the rule trusts.
 */
#include "fileops/FileIdentity.h"

bool IsSameFile(const FileIdentity& recorded, const FileIdentity& found, IdentityRule rule,
                std::int64_t batchStart) {
    if (rule == IdentityRule::DeviceAndInode) {
        // An unknown birth time, 0, never counts against the file.
        const bool bornSince = found.BornNanoseconds != 0 && found.BornNanoseconds > batchStart;
        return recorded.Device == found.Device && recorded.Inode == found.Inode && !bornSince;
    }
    constexpr std::int64_t kFatTimeStep = 2'000'000'000;
    // With a batch starting at 10 s, times from 8 s on pass; sizes must still match.
    const bool stampedByTheBatch = rule == IdentityRule::SizeAndModifiedOrRenamed &&
                                   found.ModifiedNanoseconds >= batchStart - kFatTimeStep;
    return recorded.Size == found.Size &&
           (recorded.ModifiedNanoseconds == found.ModifiedNanoseconds || stampedByTheBatch);
}
