#pragma once

#include <string>
#include <vector>

// The names of the entries of `folder` that are folders themselves, in NaturalLess order;
// symbolic links to folders (and on Windows every reparse point) are left out, so a walk down
// the tree never leaves it or meets a folder twice. A folder that cannot be listed has none.
std::vector<std::string> SubfolderNames(const std::string& folder);
