#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fileops/FileSystem.h"

// The one check made before any rename call, by Preview for every row and by RenameEntry for
// every name: whether the folder takes renames at all and whether its drive can hold the new
// name. A name that passes may still be refused by the drive for a reason no rule foresees.
struct DriveRefusal {
    // ReadOnlyDrive or NoPermission for the whole folder; NameRefusedByDrive or NameTooLong
    // for the name, with the details in `Name`.
    RenameFailure Failure;
    NameCheck Name;
};

std::optional<DriveRefusal> RefusalBeforeRename(const Folder& folder, std::string_view newName);

// The refusal in words that say what to change, as the result list shows it.
std::string DescribeDriveRefusal(const DriveRefusal& refusal, const DriveRules& rules);

// Both at once, for the callers that keep reasons as words.
std::optional<std::string> WhyDriveRefuses(const Folder& folder, std::string_view newName);
