#pragma once

#include <map>
#include <string>

#include "tests/support/TempFolder.h"

// A folder's entries by name: a file's content, "<folder>" for a folder, "-> target" for a
// symbolic link. Comparing two shows any entry replaced, lost or added.
using Entries = std::map<std::string, std::string>;

Entries SnapshotOf(const std::string& folderPath);

void AddSymlink(const TempFolder& folder, const std::string& name, const std::string& target);
void AddHardLink(const TempFolder& folder, const std::string& name, const std::string& existing);
