#pragma once

#include "fileops/TagReader.h"

// What the TagLib module exports: its reader, ready for Read from any thread once this has
// returned.
extern "C" const TagReader* VantrelTagLibReader();

inline constexpr const char* kTagLibModuleEntry = "VantrelTagLibReader";

using TagLibModuleEntry = const TagReader* (*)();

// Opens the module the program was installed with and finds its entry; nothing when the
// module or its entry is not there. The system's loader does it: dlopen or LoadLibraryW.
TagLibModuleEntry OpenTagLibModule();
