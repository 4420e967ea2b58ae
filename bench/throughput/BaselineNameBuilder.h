#pragma once

#include <string>

#include "core/NewNameBuilder.h"

// The new-name builder as it is usually first written: the same steps in the same order, each
// a loop of std::string::find and std::string::replace on the text in place. It gives the
// same names as BuildNewName and is the yardstick the builder's speed is measured against.
std::string BaselineBuildNewName(const RowFields& fields, const NamingOptions& options);
