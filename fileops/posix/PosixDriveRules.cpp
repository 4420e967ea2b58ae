#include "fileops/posix/PosixDriveRules.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <string>

#include "fileops/MountTable.h"

namespace {

// statfs magic numbers, for a folder whose device the mount table does not list (a btrfs
// subvolume, a mount namespace that hides it).
constexpr long kMsdosMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;
constexpr long kNtfsMagic = 0x5346544e;
constexpr long kFuseMagic = 0x65735546;

// A file read whole, up to `limit` bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path, std::size_t limit) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while (text.size() < limit && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

// The mount table, read again only once the kernel says it changed: it marks an open mountinfo
// file with a priority event after each mount or unmount. A run over a library asks for it a
// few times per folder, and reading it costs as much as renaming a folder's files.
class MountInfo {
public:
    std::optional<std::string> Text() {
        std::lock_guard lock(m_mutex);
        // A child of a fork shares the open file, and with it the event: it opens its own.
        if (m_fd >= 0 && m_owner != getpid()) {
            close(m_fd);
            m_fd = -1;
        }
        if (m_fd < 0) {
            m_fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC | O_NOCTTY);
            if (m_fd < 0) {
                return std::nullopt;
            }
            m_owner = getpid();
            m_text = ReadFrom(m_fd);
        } else {
            pollfd changed{m_fd, POLLPRI, 0};
            if (poll(&changed, 1, 0) != 0) {
                m_text = ReadFrom(m_fd);
            }
        }
        return m_text;
    }

private:
    static std::string ReadFrom(int fd) {
        std::string text;
        char buffer[16384];
        ssize_t got = 0;
        while (text.size() < kLimit &&
               (got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    static constexpr std::size_t kLimit = 1 << 24;
    std::mutex m_mutex;
    int m_fd = -1;
    pid_t m_owner = 0;
    std::string m_text;
};

std::string TypeFromMagic(long magic) {
    switch (magic) {
        case kMsdosMagic:
            return "vfat";
        case kExfatMagic:
            return "exfat";
        case kNtfsMagic:
            return "ntfs";
        case kFuseMagic:
            return "fuseblk";
        default:
            return {};
    }
}

// udev's record of a block device, readable by every user where udev runs.
DriveFamily FamilyFromUdev(const std::string& source) {
    struct stat device {};
    if (stat(source.c_str(), &device) != 0 || !S_ISBLK(device.st_mode)) {
        return DriveFamily::Ordinary;
    }
    const std::optional<std::string> record =
        ReadFile("/run/udev/data/b" + std::to_string(major(device.st_rdev)) + ":" +
                     std::to_string(minor(device.st_rdev)),
                 1 << 16);
    if (!record) {
        return DriveFamily::Ordinary;
    }
    for (const auto& [line, family] : {std::pair{"E:ID_FS_TYPE=exfat\n", DriveFamily::Exfat},
                                       std::pair{"E:ID_FS_TYPE=vfat\n", DriveFamily::Fat},
                                       std::pair{"E:ID_FS_TYPE=ntfs\n", DriveFamily::Ntfs}}) {
        if (record->find(line) != std::string::npos) {
            return family;
        }
    }
    return DriveFamily::Ordinary;
}

// The drive of a FUSE driver that mounts a device, or an image file as ntfs-3g does. Reading it
// needs the right to read it (root, or the disk group); udev's record serves everyone else.
DriveFamily FamilyOfBlockDrive(const std::string& source) {
    // A FIFO or a terminal named as the source would block the read or answer nonsense.
    struct stat kind {};
    if (stat(source.c_str(), &kind) != 0 || !(S_ISBLK(kind.st_mode) || S_ISREG(kind.st_mode))) {
        return DriveFamily::Ordinary;
    }
    if (const std::optional<std::string> sector = ReadFile(source, 512)) {
        const DriveFamily family = FamilyFromBootSector(*sector);
        if (family != DriveFamily::Ordinary) {
            return family;
        }
    }
    return FamilyFromUdev(source);
}

}  // namespace

DriveRules ReadDriveRules(int folderFd) {
    struct stat folder {};
    struct statvfs limits {};
    struct statfs kind {};
    if (fstat(folderFd, &folder) != 0 || fstatvfs(folderFd, &limits) != 0) {
        return {};
    }
    std::string type;
    std::string options;
    std::string source;
    static MountInfo table;
    const std::optional<std::string> mountInfo = table.Text();
    const std::optional<MountEntry> mount =
        mountInfo ? FindMountOfDevice(*mountInfo, major(folder.st_dev), minor(folder.st_dev))
                  : std::nullopt;
    if (mount) {
        type = mount->Type;
        options = mount->Options;
        source = mount->Source;
    } else if (fstatfs(folderFd, &kind) == 0) {
        type = TypeFromMagic(static_cast<long>(kind.f_type));
    }
    const bool fuseOnADrive = type == "fuseblk" || type == "fuse";
    const DriveFamily blockFamily =
        fuseOnADrive && !source.empty() ? FamilyOfBlockDrive(source) : DriveFamily::Ordinary;
    return RulesForFileSystem(type, options, blockFamily, limits.f_namemax,
                              (limits.f_flag & ST_RDONLY) != 0);
}
