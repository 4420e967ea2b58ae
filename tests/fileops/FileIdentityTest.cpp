/*
 * Checks the rules that decide whether a file found under a batch's name is the one recorded at
 * its start. Each row takes the recorded identity, changes what its case is about and asks
 * IsSameFile under one rule. The same change can matter under one rule and not under another: a
 * new inode number fails DeviceAndInode and passes SizeAndModified.
 */
#include "fileops/FileIdentity.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kBatchStart = 1'000 * kSecond;

// What each rule takes a file found under one of a batch's names to be: the file recorded when
// the batch began, or another one.
TEST(FileIdentityTest, EachRuleTellsTheRecordedFileFromAnother) {
    // Modified and born 100 seconds before the batch starts, so a row that moves a time to after
    // the start clearly makes it newer.
    const FileIdentity recorded{.Device = 7,
                                .Inode = 42,
                                .Size = 1000,
                                .ModifiedNanoseconds = 900 * kSecond,
                                .BornNanoseconds = 900 * kSecond};
    // Works on a copy, so `recorded` stays the same for each row and a row differs from it only in
    // what its lambda sets.
    const auto with = [&recorded](auto change) {
        FileIdentity found = recorded;
        change(found);
        return found;
    };
    const struct {
        const char* name;
        IdentityRule rule;
        // The rows for SizeAndModifiedOrRenamed try both sides of the slack: a time 2 seconds
        // before the batch still passes as its stamp, 3 seconds before does not.
        FileIdentity found;
        bool same;
    } cases[] = {
        {"inode: unchanged", IdentityRule::DeviceAndInode, recorded, true},
        {"inode: written since", IdentityRule::DeviceAndInode,
         with([](FileIdentity& f) { f.Size = 5, f.ModifiedNanoseconds = kBatchStart + 1; }), true},
        {"inode: another inode", IdentityRule::DeviceAndInode,
         with([](FileIdentity& f) { f.Inode = 43; }), false},
        {"inode: another device", IdentityRule::DeviceAndInode,
         with([](FileIdentity& f) { f.Device = 8; }), false},
        {"inode: the number reused by a file made since", IdentityRule::DeviceAndInode,
         with([](FileIdentity& f) { f.BornNanoseconds = kBatchStart + kSecond; }), false},
        {"size and time: unchanged", IdentityRule::SizeAndModified, recorded, true},
        {"size and time: another inode after a mount", IdentityRule::SizeAndModified,
         with([](FileIdentity& f) { f.Inode = 3; }), true},
        {"size and time: another size", IdentityRule::SizeAndModified,
         with([](FileIdentity& f) { f.Size = 999; }), false},
        {"size and time: written since", IdentityRule::SizeAndModified,
         with([](FileIdentity& f) { f.ModifiedNanoseconds = kBatchStart + kSecond; }), false},
        {"renamed: unchanged", IdentityRule::SizeAndModifiedOrRenamed, recorded, true},
        {"renamed: stamped by the batch", IdentityRule::SizeAndModifiedOrRenamed,
         with([](FileIdentity& f) { f.ModifiedNanoseconds = kBatchStart + 3 * kSecond; }), true},
        {"renamed: stamped in the two seconds FAT rounds to",
         IdentityRule::SizeAndModifiedOrRenamed,
         with([](FileIdentity& f) { f.ModifiedNanoseconds = kBatchStart - 2 * kSecond; }), true},
        {"renamed: a time from before the batch", IdentityRule::SizeAndModifiedOrRenamed,
         with([](FileIdentity& f) { f.ModifiedNanoseconds = kBatchStart - 3 * kSecond; }), false},
        {"renamed: another size", IdentityRule::SizeAndModifiedOrRenamed, with([](FileIdentity& f) {
             // The time alone would pass under this rule, being after the batch's start, so the
             // size, 1001 against 1000, has to make the difference.
             f.Size = 1001, f.ModifiedNanoseconds = kBatchStart + kSecond;
         }),
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsSameFile(recorded, row.found, row.rule, kBatchStart), row.same);
    }
}

}  // namespace
