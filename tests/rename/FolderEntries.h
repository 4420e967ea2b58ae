#pragma once

#include <map>
#include <string>

#include "tests/support/TempFolder.h"

// A folder's entries by name: a file's content, "<folder>" for a folder, "-> target" for a
// symbolic link. Comparing two shows any entry replaced, lost or added.
using Entries = std::map<std::string, std::string>;

Entries SnapshotOf(const std::string& folderPath);

// The same, leaving out the files FUSE keeps under ".fuse_hidden" names when a file still open
// is removed (fusefat keeps one when a test's clean-up removes a file the kernel has not let go
// of yet). A test that knows which entries must be there still sees a file lost or replaced.
Entries SnapshotWithoutFuseHidden(const std::string& folderPath);

void AddSymlink(const TempFolder& folder, const std::string& name, const std::string& target);
void AddHardLink(const TempFolder& folder, const std::string& name, const std::string& existing);
