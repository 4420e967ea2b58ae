#pragma once

// What loading a folder gave, in the words of both front ends.

#include <string>
#include <string_view>

#include "core/LoadOutcome.h"

// "40 files loaded", "no such folder: /x", "no .mp3 files in /x", "stopped; nothing was loaded
// from /x", ...; `fileCount` counts for LoadOutcome::Loaded only.
std::string LoadOutcomeWords(LoadOutcome outcome, std::string_view folder, int fileCount);
