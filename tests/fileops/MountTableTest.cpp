/*
 * Checks the lookup of one device in a mount table held as text. The device's major and minor
 * numbers pick the line, and the type, source and options are read from it. The options expected
 * are the mount's own followed by the file system's, joined with a comma.
 */
#include "fileops/MountTable.h"

#include <gtest/gtest.h>

namespace {

// Lines as the kernel writes them, from a machine with a FAT image through fusefat, an exFAT
// image through exfat-fuse and an ext4 root.
const char* const MountInfo =
    "26 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "46 28 0:41 / /tmp/fat rw,nosuid,nodev,relatime shared:5 - fuse.fusefat fusefat "
    "rw,user_id=0,group_id=0\n"
    "47 28 7:0 / /tmp/my\\040drive rw,nosuid,nodev,relatime - fuseblk /dev/loop0 "
    "rw,user_id=0,group_id=0,default_permissions,allow_other,blksize=4096\n"
    "48 28 8:17 / /media/usb ro,relatime - vfat /dev/sdb1 ro,fmask=0022,utf8=1\n"
    "49 28 8:17 / /mnt/again rw,relatime - vfat /dev/sdb1 rw,fmask=0022\n"
    "50 28 0:99 / /broken rw\n";

TEST(MountTableTest, FindsTheMountOfADevice) {
    const struct {
        const char* name;
        unsigned major;
        unsigned minor;
        // Where two lines have the same device, the later one counts: 8:17 gives the rw mount and
        // not the ro one before it. nullopt is expected for a line that lacks the part after the
        // dash as well as for a device with no line.
        std::optional<MountEntry> expected;
    } cases[] = {
        {"ext4 with an optional field", 8, 1,
         MountEntry{"ext4", "/dev/sda1", "rw,relatime,rw,errors=remount-ro"}},
        {"FUSE subtype", 0, 41,
         MountEntry{"fuse.fusefat", "fusefat", "rw,nosuid,nodev,relatime,rw,user_id=0,group_id=0"}},
        {"FUSE block drive with no optional field", 7, 0,
         MountEntry{"fuseblk", "/dev/loop0",
                    "rw,nosuid,nodev,relatime,rw,user_id=0,group_id=0,default_permissions,"
                    "allow_other,blksize=4096"}},
        {"the last of two mounts", 8, 17,
         MountEntry{"vfat", "/dev/sdb1", "rw,relatime,rw,fmask=0022"}},
        {"a line cut short", 0, 99, std::nullopt},
        {"no such device", 8, 2, std::nullopt},
        {"minor is not a prefix match", 0, 4, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<MountEntry> found = FindMountOfDevice(MountInfo, row.major, row.minor);
        // Has to be an ASSERT: the block below reads row.expected through ->, which is defined
        // only when it holds a value.
        ASSERT_EQ(found.has_value(), row.expected.has_value());
        if (found) {
            EXPECT_EQ(found->Type, row.expected->Type);
            EXPECT_EQ(found->Source, row.expected->Source);
            EXPECT_EQ(found->Options, row.expected->Options);
        }
    }
}

TEST(MountTableTest, UndoesTheKernelsEscapes) {
    // Spaces part the fields of a line, so the kernel writes a space inside a field as a backslash
    // and octal 040, which is 32.
    const std::optional<MountEntry> found = FindMountOfDevice(
        "60 28 0:50 / /m rw - fuse.sshfs me@host:/my\\040music rw,user_id=0\n", 0, 50);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Source, "me@host:/my music");
}

}  // namespace
