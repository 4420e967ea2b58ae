#pragma once

#include <optional>
#include <string>
#include <string_view>

// One line of /proc/self/mountinfo, as far as drive rules need it.
struct MountEntry {
    std::string Type;     // "vfat", "fuse.fusefat", "fuseblk"
    std::string Source;   // "/dev/sdb1", "fusefat"
    std::string Options;  // the mount's options, then the file system's, comma-separated
};

// The mount of the device `major`:`minor` (the st_dev of any file on it) in the text of a
// mountinfo file, or nothing when no well-formed line names it. The last such line wins, as
// the mount made last covers the ones below it.
std::optional<MountEntry> FindMountOfDevice(std::string_view mountInfo, unsigned major,
                                            unsigned minor);
