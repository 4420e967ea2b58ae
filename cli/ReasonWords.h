#pragma once

#include <string>

#include "core/RenameModel.h"

// Why a row did not, or would not, go through, in the command line's words; empty for a row
// with nothing to explain (a stopped row's outcome says it all). `otherName` is the second name
// a file was left with, `folder` the batch's and `drive` what its drive can hold.
std::string ReasonWords(const RowOutcome& report, const PlanRow& row, const std::string& otherName,
                        const std::string& folder, const DriveRules& drive);
