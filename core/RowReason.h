#pragma once

#include <cstdint>

#include "fileops/DriveCheck.h"
#include "fileops/RenameFailure.h"

// Why a row did not, or would not, go through. The plan's own refusals come first, then what
// the drive answered when a move ran. Words are given only at the edge, from the one table both
// front ends read (words/ReasonWords.h).
enum class RowReason : std::uint8_t {
    None,
    // Refused by the plan, before anything moves.
    DuplicateNewName,  // a row above gets the same new name
    DuplicateOldName,  // a row above renames the same file
    TargetHeld,        // the new name belongs to a file that stays where it is
    OldFileMissing,    // the row's file is not in the folder
    NameRefused,       // WhyNameRefused rejects the new name
    TooLongToBuild,    // the name grew past the building bound
    FolderGone,        // the loaded folder cannot be opened
    RunningElsewhere,  // a rename of the folder runs in another window or terminal meanwhile
    // Refused by the plan because of the loaded folder's drive (fileops/DriveCheck.h).
    DriveCannotHoldCharacter,         // PlanRow::Character names the character
    DriveCannotHoldControlCharacter,  // a byte below 32 or DEL
    NameEndsInDot,
    NameEndsInSpace,
    NameNotUtf8,
    DriveTakesOnlyAscii,
    TooLongForDrive,  // longer than the drive's limit, counted as the drive counts
    // Decided while the plan runs.
    Stopped,         // the rename was stopped before this row's group began
    BlockedInChain,  // a row ahead of it in its chain did not go through, so its name stayed taken
    PutBack,         // another move of its cycle failed, so this file got its old name back
    // Decided by an undo.
    ReplacedMeanwhile,  // the file's name now holds another file, which is left as it is
    // The drive's answer to one move.
    TargetExists,
    SourceMissing,
    NameRefusedByDrive,
    NameTooLong,
    NoPermission,
    ReadOnlyDrive,
    NoSpace,
    InUse,
    KeptBothNames,           // the file bears its old name and the new (or temporary) one
    LeftUnderTemporaryName,  // the file could be given neither its new name nor its old one
    FolderWouldBeEmptied,    // a folder the drive would rename and lose the contents of
    IoError,                 // the drive could not read or write what the rename needed
    DriveGone,               // the drive went away; the rest of its batch was not tried
    OtherFailure,
};

RowReason ReasonOf(RenameFailure failure);
// A drive's refusal of a whole folder (read-only, no permission) or of one new name.
RowReason ReasonOf(const DriveRefusal& refusal);
