#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fileops/RenameFailure.h"
#include "fileops/posix/PosixSystemCalls.h"
#include "tests/rename/FolderEntries.h"

// One rename in a fresh folder: what the folder holds before, what RenameEntry answers, and
// every entry afterwards (so a replaced or lost file shows).
struct OutcomeCase {
    const char* name;
    std::function<void(const TempFolder&)> setUp;
    std::string oldName;
    std::string newName;
    std::optional<RenameFailure> failure;  // nothing: renamed
    Entries after;
};

void ExpectOutcome(const OutcomeCase& row, const PosixSystemCalls& calls = RealSystemCalls());

// The folder most rows start from: one file "a.mp3" holding "song".
void AddSongA(const TempFolder& folder);
