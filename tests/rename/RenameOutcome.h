#pragma once

#include <functional>
#include <string>

#include "fileops/posix/PosixSystemCalls.h"
#include "tests/rename/FolderEntries.h"

// One rename in a fresh folder: what the folder holds before, what RenameEntry answers, and
// every entry afterwards (so a replaced or lost file shows).
struct OutcomeCase {
    const char* name;
    std::function<void(const TempFolder&)> setUp;
    std::string oldName;
    std::string newName;
    bool renamed;
    std::string reason;
    Entries after;
};

void ExpectOutcome(const OutcomeCase& row, const PosixSystemCalls& calls = RealSystemCalls());

// The folder most rows start from: one file "a.mp3" holding "song".
void AddSongA(const TempFolder& folder);
