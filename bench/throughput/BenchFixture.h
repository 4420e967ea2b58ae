#pragma once

#include <string>

// The name of the k-th file of a benchmark folder. It begins with the track text the program
// gives row k, so that a renamer that only rewrites names by pattern can give each file the
// same new name the program gives it, and the listing order is the order of k.
std::string FixtureFileName(int k);

// Creates the empty files 1 to `count` in the existing folder `folder`; false at the first
// file that cannot be created.
bool MakeFixtureFiles(const std::string& folder, int count);

// A scratch folder holding files 1 to `count`, made at the first call for that count and kept
// until the process ends; empty when it could not be made. For benchmarks that only read it.
const std::string& SharedFixtureFolder(int count);
