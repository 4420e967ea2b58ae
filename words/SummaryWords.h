#pragma once

#include <string>

#include "core/RowCounts.h"

// The summary line of both front ends, from the counts of a batch or of a whole run.

// What the counts are of: a plan, as Preview shows it, or what carrying one out did (a rename,
// an undo, a recovery).
enum class SummaryOf { Plan, Outcome };

// "5 to rename, 2 of them in a chain, 1 would fail", "4 renamed, 1 failed": the counts every
// summary names, and beside them those that are not zero.
std::string SummaryWords(const RowCounts& counts, SummaryOf what);
