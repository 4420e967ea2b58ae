#pragma once

#include "fileops/DriveRules.h"

// The rules of the drive holding the folder open on `folderFd`: its type and options from
// /proc/self/mountinfo (statfs where the table has no line for it), for a FUSE block drive the
// family its first sector or the udev database shows, and the name limit and read-only flag
// that statvfs gives. What cannot be read falls back to the rules of an ordinary drive.
DriveRules ReadDriveRules(int folderFd);
