#pragma once

// Why a rename did not happen, independent of the platform's error codes.
enum class RenameFailure {
    TargetExists,
    SourceMissing,
    // WhyNameRefused rejects the name, so it never reached the system.
    OldNameRefused,
    NewNameRefused,
    NameRefusedByDrive,
    NameTooLong,
    NoPermission,
    ReadOnlyDrive,
    NoSpace,
    InUse,
    // The rename was undone halfway and the undoing failed too: the entry bears both names.
    KeptBothNames,
    // A two-step rename stopped at its temporary name.
    LeftUnderTemporaryName,
    // The drive would give the folder its new name and lose what it holds.
    FolderWouldBeEmptied,
    // The drive could not read or write what the rename needed.
    IoError,
    // The drive went away: unplugged, or its driver ended.
    DriveGone,
    Other,
};
