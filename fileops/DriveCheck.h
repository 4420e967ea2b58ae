#pragma once

#include <optional>
#include <string_view>

#include "fileops/FileSystem.h"

// The one check made before any rename call, by the plan for every row and by RenameEntry for
// every name: whether the folder takes renames at all and whether its drive can hold the new
// name. A name that passes may still be refused by the drive for a reason no rule foresees.
struct DriveRefusal {
    // ReadOnlyDrive or NoPermission for the whole folder; NameRefusedByDrive or NameTooLong
    // for the name, with the details in `Name`.
    RenameFailure Failure;
    NameCheck Name;
};

// From what a folder answered when it was opened (Folder::WhyNoRenames, Folder::Drive).
std::optional<DriveRefusal> RefusalBeforeRename(const std::optional<RenameFailure>& whyNoRenames,
                                                const DriveRules& drive, std::string_view newName);

std::optional<DriveRefusal> RefusalBeforeRename(const Folder& folder, std::string_view newName);
