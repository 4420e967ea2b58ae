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
    Other,
};

// The reason in plain words, as the result list shows it.
std::string DescribeRenameFailure(RenameFailure failure, const std::string& oldName,
                                  const std::string& newName);
