#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"

namespace {

struct DriveCase {
    const char* name;
    // Shell commands; {image} is the image file, {device} its loop device, {folder} the mount
    // point. A drive mounted from {device} gets a loop device of its own.
    const char* makeImage;
    const char* mount;
};

void PrintTo(const DriveCase& row, std::ostream* out) {
    *out << row.name;
}

std::string Filled(std::string command, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = command.find(placeholder); at != std::string::npos;
         at = command.find(placeholder, at + value.size())) {
        command.replace(at, placeholder.size(), value);
    }
    return command;
}

bool Run(const std::string& command) {
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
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

// A small image made, formatted and mounted for one test, and unmounted however it ends.
class MountedImage {
public:
    explicit MountedImage(const DriveCase& drive) {
        const std::string image = m_work.PathOf("drive.img");
        m_work.AddFolder("drive");
        std::string mount = Filled(drive.mount, "{image}", "'" + image + "'");
        mount = Filled(mount, "{folder}", "'" + Path() + "'");
        if (!Run("truncate -s 16M '" + image + "'") ||
            !Run(Filled(drive.makeImage, "{image}", "'" + image + "'"))) {
            m_whyNot = "cannot make the image (is the formatting tool installed?)";
            return;
        }
        if (mount.find("{device}") != std::string::npos) {
            m_device = FirstLineOf("losetup -f --show '" + image + "'");
            if (m_device.empty()) {
                m_whyNot = "no loop device";
                return;
            }
            mount = Filled(mount, "{device}", m_device);
        }
        if (!Run(mount)) {
            m_whyNot = "cannot mount it (no such file system in this kernel or no FUSE helper)";
            return;
        }
        m_mounted = true;
    }
    ~MountedImage() {
        // A drive still busy is detached lazily, so the folder is never removed while mounted.
        if (m_mounted) {
            Run("umount '" + Path() + "' || umount -l '" + Path() + "'");
        }
        if (!m_device.empty()) {
            Run("losetup -d " + m_device);
        }
    }
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    // Empty once the drive is mounted.
    const std::string& WhyNotMounted() const { return m_whyNot; }
    std::string Path() const { return m_work.PathOf("drive"); }

    void AddFile(const std::string& name, const std::string& content) const {
        m_work.AddFile("drive/" + name, content);
    }
    void Empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(Path())) {
            std::filesystem::remove_all(entry.path());
        }
    }

private:
    TempFolder m_work;
    std::string m_device;
    std::string m_whyNot;
    bool m_mounted = false;
};

class CaseInsensitiveDriveTest : public testing::TestWithParam<DriveCase> {};

TEST_P(CaseInsensitiveDriveTest, RenamesLetterCaseAndRefusesOtherFiles) {
    if (geteuid() != 0) {
        GTEST_SKIP() << GetParam().name << ": mounting an image needs root";
    }
    const MountedImage drive(GetParam());
    if (!drive.WhyNotMounted().empty()) {
        GTEST_SKIP() << GetParam().name << " not tried: " << drive.WhyNotMounted();
    }
    const struct {
        const char* name;
        Entries before;
        std::string oldName;
        std::string newName;
        std::optional<RenameFailure> failure;
        Entries after;
    } cases[] = {
        {"letter case only",
         {{"Track.mp3", "song"}},
         "Track.mp3",
         "track.mp3",
         std::nullopt,
         {{"track.mp3", "song"}}},
        {"fresh name",
         {{"Track.mp3", "song"}},
         "Track.mp3",
         "New.mp3",
         std::nullopt,
         {{"New.mp3", "song"}}},
        {"another file matching ignoring case",
         {{"a.mp3", "other"}, {"B.mp3", "song"}},
         "B.mp3",
         "A.MP3",

         RenameFailure::TargetExists,
         {{"a.mp3", "other"}, {"B.mp3", "song"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        drive.Empty();
        for (const auto& [name, content] : row.before) {
            drive.AddFile(name, content);
        }
        const std::unique_ptr<Folder> opened = OpenPosixFolder(drive.Path());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry(row.oldName, row.newName);

        EXPECT_EQ(result.Failure, row.failure);
        EXPECT_EQ(SnapshotOf(drive.Path()), row.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachDrive, CaseInsensitiveDriveTest,
    testing::Values(
        DriveCase{"VfatKernel", "mkfs.vfat {image}", "mount -t vfat -o loop {image} {folder}"},
        DriveCase{"ExfatKernel", "mkfs.exfat {image}", "mount -t exfat -o loop {image} {folder}"},
        DriveCase{"ExfatFuse", "mkfs.exfat {image}", "mount.exfat-fuse {device} {folder}"},
        DriveCase{"VfatFuse", "mkfs.vfat {image}", "fusefat -o rw+ {image} {folder}"}),
    [](const testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

}  // namespace
