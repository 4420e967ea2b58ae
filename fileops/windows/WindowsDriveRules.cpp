/*
 * Asks the volume behind an open folder for its file system name, longest name and flags, and
 * turns them into drive rules by way of the matching mount-table type.
 */
#include "fileops/windows/WindowsDriveRules.h"

#include <string>

#include "fileops/windows/WideText.h"

namespace {

// The mount-table type whose rules a Windows file system name stands for.
const char* LinuxTypeOf(const std::string& fileSystem) {
    if (fileSystem == "FAT" || fileSystem == "FAT32") {
        return "vfat";
    }
    if (fileSystem == "exFAT") {
        return "exfat";
    }
    // Every other name, "NTFS" included, gets the NTFS rules.
    return "ntfs";
}

}  // namespace

DriveRules ReadDriveRules(HANDLE folder) {
    wchar_t fileSystemName[MAX_PATH + 1] = {};
    DWORD longestName = 0;
    DWORD flags = 0;
    DriveRules rules;
    if (GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, &longestName, &flags,
                                      fileSystemName, MAX_PATH + 1)) {
        rules = RulesForFileSystem(LinuxTypeOf(Utf8FromWide(fileSystemName)), "windows_names",
                                   DriveFamily::Ordinary, longestName,
                                   (flags & FILE_READ_ONLY_VOLUME) != 0);
        rules.MaxNameLength = longestName;
    } else {
        // A volume that does not answer counts as writable NTFS with names of up to 255.
        rules = RulesForFileSystem("ntfs", "windows_names", DriveFamily::Ordinary, 255, false);
    }
    rules.IgnoresCase = true;
    return rules;
}
