#pragma once

#include <ostream>

#include "core/RenameModel.h"

// Lets GoogleTest print a row's state by name in a failure message.
void PrintTo(RowState state, std::ostream* out);
