#pragma once

// The summary line of both front ends, from the counts of a batch or of a whole run, and the
// words it counts rows by.

#include <string>
#include <string_view>

#include "core/RowCounts.h"

// What the counts are of: a plan, as Preview shows it, what carrying one out did (a rename, an
// undo, a recovery), or what the window's undo of a rename did, its rows Renamed where a file
// got its old name back.
enum class SummaryOf { Plan, Outcome, Undo };

// "5 to rename, 2 of them in a chain, 1 would fail", "4 renamed, 1 failed", "39 names given
// back": the counts every summary names, and beside them those that are not zero.
std::string SummaryWords(const RowCounts& counts, SummaryOf what);

// What became, or would become, of a row, as the summary counts it and the command line marks
// a row: "to rename", "would fail", "not attempted", ...
std::string_view StateWords(RowState state);
