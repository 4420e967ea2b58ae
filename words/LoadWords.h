#pragma once

#include <string>
#include <string_view>

#include "core/LoadOutcome.h"

// What loading a folder gave, in the words of both front ends.

// "40 files loaded", "no such folder: /x", "no .mp3 files in /x", ...; `fileCount` counts for
// LoadOutcome::Loaded only.
std::string LoadOutcomeWords(LoadOutcome outcome, std::string_view folder, int fileCount);
