#pragma once

#include "fileops/FileSystem.h"

// The file system of Windows, through the wide kernel32 calls. Paths are separated by "\";
// names are UTF-8 here and UTF-16 on the system.
class WindowsFileSystem : public FileSystem {
public:
    // A drive root such as "C:\" is asked about as it is; any other path without one trailing
    // "\". A drive with no medium answers false without the system's critical-error box.
    bool DirExists(const std::string& path) const override;
    PathKind KindOfPath(const std::string& path) const override;

    // A pattern that is not a folder, "\", "*" and a suffix lists nothing. The system's wildcard
    // also matches the short 8.3 names, so "x.mp3x" answers "*.mp3" as "X~1.MP3" does: each long
    // name is checked against the suffix again.
    std::vector<std::string> FindEntries(const std::string& pattern) const override;

    // Lists the whole folder, so that a file under a temporary name is found whatever the
    // pattern. Reservations are never made here: every rename is one that never replaces.
    EntryListing ListEntries(const std::string& pattern) const override;

    std::vector<std::string> FindFolders(const std::string& folder) const override;

    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;
};
