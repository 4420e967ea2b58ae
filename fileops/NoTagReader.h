#pragma once

#include "fileops/TagReader.h"

// For a program without TagLib: every file's tags are unreadable, so a fill from tags changes
// no cell and says why.
const TagReader& UnreadableTagReader();
