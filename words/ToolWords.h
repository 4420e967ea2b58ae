#pragma once

// The words both front ends give for why a search and replace cannot be run.

#include <string>

#include "core/CellReplace.h"

// "the search is empty", "the expression is not valid: missing ): (a"; the detail is RE2's.
std::string ReplaceProblemWords(ReplaceProblem problem, const std::string& detail);
