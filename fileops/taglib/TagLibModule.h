#pragma once

#include "fileops/TagReader.h"

// What the TagLib module exports: its reader, ready for Read from any thread once this has
// returned.
extern "C" const TagReader* VantrelTagLibReader();

inline constexpr const char* kTagLibModuleEntry = "VantrelTagLibReader";
