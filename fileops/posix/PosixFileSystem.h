#pragma once

#include "fileops/FileSystem.h"
#include "fileops/posix/PosixSystemCalls.h"

// The file system of a POSIX system. Paths are separated by "/"; names are compared with the
// pattern ignoring ASCII case, as the Windows wildcard does, while they are kept byte for byte.
class PosixFileSystem : public FileSystem {
public:
    // The folders it opens for a batch make their changes through `calls`.
    explicit PosixFileSystem(const PosixSystemCalls& calls = RealSystemCalls()) : m_calls(calls) {}

    bool DirExists(const std::string& path) const override;
    PathKind KindOfPath(const std::string& path) const override;

    // A pattern that is not a folder, "/", "*" and a suffix lists nothing. The folder is
    // listed with one directory scan and no query per entry.
    std::vector<std::string> FindEntries(const std::string& pattern) const override;

    // One directory scan too; on a drive that may hold reservations, each small regular file
    // that matches is also read.
    EntryListing ListEntries(const std::string& pattern) const override;

    std::vector<std::string> FindFolders(const std::string& folder) const override;
    FolderEntries ListFolder(const std::string& folder) const override;

    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;

private:
    PosixSystemCalls m_calls;
};
