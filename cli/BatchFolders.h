#pragma once

// Which folders a command-line run takes, each one a batch of its own.

#include <string>
#include <vector>

class FileSystem;

// One folder that a run numbers and renames as a batch of its own.
struct Batch {
    std::string Folder;
    // Its subfolders that the walk goes into, in NaturalLess order; they are left out of its
    // rows even when their names end in ".mp3".
    std::vector<std::string> WalkedInto;
};

// The batches of a run: each named folder, and with `recursive` also every folder below one
// that holds .mp3 files, each folder before its subfolders, in NaturalLess order. The walk
// lists up to `jobs` folders at once (0: one per core).
std::vector<Batch> ListBatches(const FileSystem& fileSystem,
                               const std::vector<std::string>& namedFolders, bool recursive,
                               unsigned jobs);
