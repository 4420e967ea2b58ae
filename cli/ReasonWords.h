#pragma once

#include <string>
#include <string_view>

#include "core/RenameModel.h"

// Why a row did not, or would not, go through, in the command line's words; empty for a row
// with nothing to explain (a stopped row's outcome says it all). `otherName` is the second name
// a file was left with, `folder` the batch's and `drive` what its drive can hold.
std::string ReasonWords(const RowOutcome& report, const PlanRow& row, const std::string& otherName,
                        const std::string& folder, const DriveRules& drive);

// The name a hidden file is given back under where no journal knows its old one:
// "recovered 1.mp3".
inline constexpr std::string_view kRecoveredFileStem = "recovered";

// What is said of a file of `folder` found under a temporary name that no journal will give a
// name: with `apply`, the name it got (`given`, empty when it kept its hidden one), else the
// name a run with --apply gives it.
std::string HiddenFileWords(const HiddenFile& file, const std::string& folder, bool apply,
                            const std::string& given);
