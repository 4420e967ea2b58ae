#pragma once

#include <windows.h>

#include "fileops/DriveRules.h"

// The rules of the volume holding the folder open on `folder`, from its file system's name
// ("NTFS", "FAT32", "exFAT"), its longest name and its read-only flag. The wide calls refuse
// the characters Windows keeps out of names on every volume, so every volume keeps to them.
DriveRules ReadDriveRules(HANDLE folder);
