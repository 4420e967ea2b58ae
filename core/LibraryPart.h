#pragma once

// One folder of a load with sub-folders: the batch it is in a run, seen as the command line's
// walk sees it, and the model that lists, plans and renames it.

#include <string>

#include "core/BatchFileSystem.h"
#include "core/BatchFolders.h"
#include "core/RenameModel.h"

struct LibraryPart {
    LibraryPart(FileSystem& platform, Batch batch);

    Batch Walked;
    BatchFileSystem Seen;  // views Walked
    RenameModel Model;     // on Seen
    std::string Relative;  // the folder's path below the loaded one; empty for that one itself
    int FirstRow = 1;      // the loaded model's table row that shows the part's row 1
};
