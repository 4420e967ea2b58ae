#pragma once

// The reason words of both front ends: one table from the core's reason codes, and the names
// they speak of. The window and the command line add only what is theirs (a line's marks, an
// option to try).

#include <string>
#include <string_view>

#include "core/RenamePlan.h"
#include "core/RowReason.h"
#include "fileops/DriveRules.h"

// What a reason may name, as views into the row and the batch that gave it; nothing is copied.
struct ReasonSubject {
    std::string_view OldName;
    std::string_view NewName;
    // The second name a file was left with (KeptBothNames, LeftUnderTemporaryName).
    std::string_view OtherName;
    std::string_view Folder;
    char Character = 0;  // the character the drive cannot hold (DriveCannotHoldCharacter)
};

// Why a row did not, or would not, go through; empty for RowReason::None, and built only for a
// row that has a reason. `drive` is what the row's drive was judged by (RenamePlan::Drive).
std::string ReasonWords(RowReason reason, const ReasonSubject& subject, const DriveRules& drive);

// How a row that goes through, or went through, takes its name when it is not alone; empty
// otherwise.
std::string_view LinkWords(RowState state, RowLink link);
