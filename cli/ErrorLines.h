#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/OutputStream.h"
#include "core/JournalStore.h"

// What every part of a run says on standard error, each line after the program's name.
void Error(const std::string& message);

// "1 file", "3 files".
std::string Count(std::size_t count, const char* one, const char* many);

void ReportSetAside(const std::vector<JournalProblem>& problems);

// Hands on what `out` holds. A reader that went away takes nothing from the run's status; an
// output that failed is said, and fails it (true).
bool OutputFailed(OutputStream& out);
