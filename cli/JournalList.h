#pragma once

#include "fileops/StateFolder.h"

struct CliOptions;

// --list: one line per journal kept for each named folder and the folders below it, newest
// first: when its batch started, what became of it, how many files and where. Renames nothing;
// the run's exit status.
int ListJournals(StateFolder* journalFolder, const CliOptions& options);
