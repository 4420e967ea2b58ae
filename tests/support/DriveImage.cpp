/*
 * Makes a drive in an image file and mounts it on a folder of the test's own, by filling the
 * placeholders in a DriveCase's shell commands and running them. The constructor makes and formats
 * the image, then hands over to Mount; Unmount undoes Mount's work, for the destructor and for
 * Remount alike. A failed command does not throw: the reason goes into m_whyNot, and m_maySkip
 * tells whether the machine may be blamed for it.
 */
#include "tests/support/DriveImage.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// In single quotes for the shell. Appended piece by piece: GCC 12 warns falsely (-Wrestrict)
// about "'" + text + "'" once it is inlined in a Release build.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Replaces each occurrence of the placeholder. The search goes on behind the inserted value, so a
// value that holds the placeholder itself is not filled again and the loop ends. With {image} and
// '/t/drive.img', "mkfs.vfat {image}" becomes "mkfs.vfat '/t/drive.img'"; a command without the
// placeholder comes back unchanged.
std::string Filled(std::string command, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = command.find(placeholder); at != std::string::npos;
         at = command.find(placeholder, at + value.size())) {
        command.replace(at, placeholder.size(), value);
    }
    return command;
}

// The first line a command prints, without its line end.
std::string FirstLineOf(const std::string& command) {
    std::string line;
    if (FILE* output = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        if (fgets(buffer, sizeof buffer, output) != nullptr) {
            line = buffer;
        }
        pclose(output);
    }
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line;
}

}  // namespace

const DriveCase VfatKernel{"VfatKernel", "mkfs.vfat {image}",
                           "mount -t vfat -o loop {image} {folder}", true};
const DriveCase ExfatKernel{"ExfatKernel", "mkfs.exfat {image}",
                            "mount -t exfat -o loop {image} {folder}", true};
const DriveCase ExfatFuse{"ExfatFuse", "mkfs.exfat {image}", "mount.exfat-fuse {device} {folder}",
                          false};
const DriveCase VfatFuse{"VfatFuse", "mkfs.vfat {image}", "fusefat -o rw+ {image} {folder}", false};
const DriveCase NtfsFuse{"NtfsFuse", "mkntfs -F -f -q {image}", "ntfs-3g {image} {folder}", false};
const DriveCase VfatFuseReadOnly{"VfatFuseReadOnly", "mkfs.vfat {image}",
                                 "fusefat -o ro {image} {folder}", false};

const DriveCase Ext4Kernel{"Ext4Kernel", "mkfs.ext4 -q -F {image}",
                           "mount -t ext4 -o loop {image} {folder}", true};
const DriveCase XfsKernel{"XfsKernel", "truncate -s 300M {image} && mkfs.xfs -q -f {image}",
                          "mount -t xfs -o loop {image} {folder}", true};
const DriveCase BtrfsKernel{"BtrfsKernel", "truncate -s 128M {image} && mkfs.btrfs -q -f {image}",
                            "mount -t btrfs -o loop {image} {folder}", true};
// Needs no image: "true" succeeds without touching the file, and the mount command has no {image}
// to fill.
const DriveCase TmpfsKernel{"TmpfsKernel", "true", "mount -t tmpfs -o size=16m tmpfs {folder}",
                            true};

void PrintTo(const DriveCase& row, std::ostream* out) {
    *out << row.name;
}

bool RunQuietly(const std::string& command) {
    // The brackets make the redirection cover the whole command, both sides of an && or ||
    // included.
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

MountedImage::MountedImage(const DriveCase& drive) {
    m_work.AddFolder("drive");
    m_maySkip = true;
    if (geteuid() != 0) {
        m_whyNot = "mounting an image needs root";
        return;
    }
    if (!drive.kernel && access("/dev/fuse", R_OK | W_OK) != 0) {
        m_whyNot = "no /dev/fuse here";
        return;
    }
    // Past this point a failure of a FUSE drive counts against the test, unless Mount finds no
    // loop device.
    m_maySkip = drive.kernel;
    if (!RunQuietly(std::string("truncate -s 16M ") + ShellQuoted(ImagePath())) ||
        !RunQuietly(Filled(drive.makeImage, "{image}", ShellQuoted(ImagePath())))) {
        m_whyNot = "cannot make the image (is the formatting tool installed?)";
        return;
    }
    Mount(drive);
}

MountedImage::~MountedImage() {
    Unmount();
}

bool MountedImage::Mount(const DriveCase& drive) {
    std::string mount = Filled(drive.mount, "{image}", ShellQuoted(ImagePath()));
    mount = Filled(mount, "{folder}", ShellQuoted(Path()));
    if (mount.find("{device}") != std::string::npos) {
        m_device = FirstLineOf(std::string("losetup -f --show ") + ShellQuoted(ImagePath()));
        if (m_device.empty()) {
            m_whyNot = "no loop device";
            m_maySkip = true;
            return false;
        }
        mount = Filled(mount, "{device}", m_device);
    }
    if (!RunQuietly(mount)) {
        m_whyNot = "cannot mount it (no such file system in this kernel or no FUSE helper)";
        return false;
    }
    m_mounted = true;
    m_whyNot.clear();
    return true;
}

void MountedImage::Unmount() {
    // A drive still busy is detached lazily, so the folder is never removed while mounted.
    if (m_mounted) {
        RunQuietly(std::string("umount ") + ShellQuoted(Path()) + " || umount -l " +
                   ShellQuoted(Path()));
        m_mounted = false;
    }
    // Not tied to m_mounted, as a failed mount leaves its loop device attached too. It comes after
    // the unmount, since the drive sits on the device.
    if (!m_device.empty()) {
        RunQuietly("losetup -d " + m_device);
        m_device.clear();
    }
}

// The image is not formatted again, so `drive` must suit the file system already in it:
// VfatFuseReadOnly fits after VfatFuse, as both format with mkfs.vfat. On false the drive is left
// unmounted.
bool MountedImage::Remount(const DriveCase& drive) {
    Unmount();
    return Mount(drive);
}

void MountedImage::AddFile(const std::string& name, const std::string& content) const {
    m_work.AddFile("drive/" + name, content);
}

// The names are read to the end before the first goes: a FUSE driver's listing skips entries
// when the folder changes under it.
void MountedImage::Empty() const {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
        entries.push_back(entry.path());
    }
    for (const std::filesystem::path& entry : entries) {
        std::filesystem::remove_all(entry);
    }
}
