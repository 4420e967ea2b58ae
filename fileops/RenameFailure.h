#pragma once

#include <string>

// Why a rename did not happen, independent of the platform's error codes.
enum class RenameFailure {
    TargetExists,
    SourceMissing,
    NameRefusedByDrive,
    NameTooLong,
    NoPermission,
    ReadOnlyDrive,
    NoSpace,
    InUse,
    // The rename was undone halfway and the undoing failed too: the entry bears both names.
    KeptBothNames,
    // A two-step rename stopped at its temporary name: `newName` is that temporary name.
    LeftUnderTemporaryName,
    // The drive would give the folder its new name and lose what it holds.
    FolderWouldBeEmptied,
    Other,
};

// The reason in plain words, as the result list shows it.
std::string DescribeRenameFailure(RenameFailure failure, const std::string& oldName,
                                  const std::string& newName);

enum class ListingFailure;

// Why a folder could not be listed, in the words of the summary line.
std::string DescribeListingFailure(ListingFailure failure);
