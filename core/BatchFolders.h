#pragma once

// Which folders a run takes, each one a batch of its own: the command line's folders, and the
// window's loaded folder with the folders below it.

#include <string>
#include <vector>

#include "core/Progress.h"

class FileSystem;

// One folder that a run numbers and renames as a batch of its own.
struct Batch {
    std::string Folder;
    // Its subfolders that the walk goes into, in NaturalLess order; they are left out of its
    // rows even when their names end in ".mp3".
    std::vector<std::string> WalkedInto;
};

// What a walk down from one folder found.
struct FolderWalk {
    // The folder itself, then every folder below it that holds .mp3 files, each before its
    // subfolders, in NaturalLess order.
    std::vector<Batch> Batches;
    // Folders below it that could not be read, so neither their files nor their subfolders
    // are known; never taken as empty.
    std::vector<std::string> Unreadable;
    bool Stopped = false;  // `progress` answered false: the lists hold what was walked so far
};

// Walks down from `folder`, never through a symbolic link to a folder (fileops/Subfolders.h)
// and into every real folder, one whose name ends in ".mp3" and a mount point included.
// `progress` hears of the folders looked at, with no total, and may stop the walk.
FolderWalk WalkFolders(const FileSystem& fileSystem, const std::string& folder,
                       const ProgressCallback& progress = {});

// The batches of a run: each named folder, and with `recursive` also every folder below one
// that holds .mp3 files, as WalkFolders finds them.
std::vector<Batch> ListBatches(const FileSystem& fileSystem,
                               const std::vector<std::string>& namedFolders, bool recursive);
