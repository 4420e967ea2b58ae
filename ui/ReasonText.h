#pragma once

#include <string>

#include "core/RenameModel.h"

// Why a row of the result list did not, or would not, go through, in the words the window
// shows; empty for a row that has nothing to explain. `otherName` is the second name a file
// kept (RenameModel::OtherNameOfRow), `folder` the loaded folder and `drive` the rules its
// drive was judged by (RenamePlan::Drive).
std::string ReasonText(const RowOutcome& report, const PlanRow& row, const std::string& otherName,
                       const std::string& folder, const DriveRules& drive);

// How a row that goes through, or went through, takes its name, when it is not alone: empty
// otherwise.
std::string LinkText(const RowOutcome& report);
