#pragma once

#include <ostream>
#include <string>

#include "tests/support/TempFolder.h"

// How to make and mount one kind of drive. Shell commands; {image} is the image file,
// {device} a loop device made for it, {folder} the mount point.
struct DriveCase {
    const char* name;
    const char* makeImage;
    const char* mount;
    // Kernels may lack the file system or forbid loop mounts; a FUSE driver is installed with
    // the test packages, so only a missing /dev/fuse or loop device excuses it.
    bool kernel;
};

void PrintTo(const DriveCase& row, std::ostream* out);

// The drives the tests mount: the kernel's FAT and exFAT where a loop mount is allowed, and the
// FUSE drivers the program meets where it is not.
extern const DriveCase VfatKernel;
extern const DriveCase ExfatKernel;
extern const DriveCase ExfatFuse;
extern const DriveCase VfatFuse;
// NTFS through ntfs-3g, which mounts the image file itself.
extern const DriveCase NtfsFuse;
// fusefat mounted read-only.
extern const DriveCase VfatFuseReadOnly;
// Linux's own file systems, through a loop device: sparse images, as large as each one's
// formatting tool asks (mkfs.xfs refuses less than 300 MB, mkfs.btrfs about 114 MB), and tmpfs.
extern const DriveCase Ext4Kernel;
extern const DriveCase XfsKernel;
extern const DriveCase BtrfsKernel;
extern const DriveCase TmpfsKernel;

// A small image made, formatted and mounted for one test, and unmounted however it ends.
class MountedImage {
public:
    explicit MountedImage(const DriveCase& drive);
    ~MountedImage();
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    // Empty once the drive is mounted.
    const std::string& WhyNotMounted() const { return m_whyNot; }
    // Whether this machine, rather than the program, explains an unmounted drive: not root,
    // no /dev/fuse, no loop device, or a kernel without the file system.
    bool MaySkip() const { return !m_mounted && m_maySkip; }
    std::string Path() const { return m_work.PathOf("drive"); }
    std::string PathOf(const std::string& name) const { return Path() + "/" + name; }
    std::string ImagePath() const { return m_work.PathOf("drive.img"); }

    void AddFile(const std::string& name, const std::string& content) const;
    void Empty() const;
    // Unmounts and mounts again as `drive`, so the files added meanwhile stay.
    bool Remount(const DriveCase& drive);

private:
    bool Mount(const DriveCase& drive);
    void Unmount();

    TempFolder m_work;
    std::string m_device;
    std::string m_whyNot;
    bool m_mounted = false;
    bool m_maySkip = false;
};

// Runs a shell command quietly; true when it exits with 0.
bool RunQuietly(const std::string& command);
