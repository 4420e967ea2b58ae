#pragma once

#include <cstdint>

// What the file system tells about one entry that shows whether a name still holds the same
// file: where it lives (device and inode) and what it holds (size and modification time).
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    // When the file was made, since 1970 (Windows: its creation time); 0 where the drive does
    // not say.
    std::int64_t BornNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Which part of an identity a drive keeps from one mount to the next. Linux's own file systems
// keep inode numbers; FAT, exFAT and FUSE drives hand out new ones on every mount, so there a file
// is known by its size and modification time alone. A drive that stamps a renamed file with the
// time of the rename (DriveRules::RenameStampsTime) has only its size and a time from the
// batch on to tell it by.
enum class IdentityRule { DeviceAndInode, SizeAndModified, SizeAndModifiedOrRenamed };

// Whether `found` is the file whose identity was `recorded` when a batch began at `batchStart`
// (nanoseconds since 1970). Under DeviceAndInode only device and inode are recorded, and a file
// born after the batch began is another one: drives give the inode number of a file just
// deleted to the next file made, so a file replaced meanwhile often has the old one's. Under
// SizeAndModifiedOrRenamed a time no earlier than the batch's start, less the two seconds FAT
// counts its times in, is the stamp of the batch's own rename.
bool IsSameFile(const FileIdentity& recorded, const FileIdentity& found, IdentityRule rule,
                std::int64_t batchStart);
