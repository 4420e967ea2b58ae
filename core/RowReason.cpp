/*
 * Turns what the file operations answer into the reason a row shows. One ReasonOf maps the failure
 * of a move; the other maps a drive's refusal, looking at the verdict on the name first and
 * falling back on the first for the rest.
 */
#include "core/RowReason.h"

RowReason ReasonOf(RenameFailure failure) {
    switch (failure) {
        case RenameFailure::TargetExists:
            return RowReason::TargetExists;
        case RenameFailure::SourceMissing:
        // Both failures give one reason, so a row cannot tell a refused old name from a missing
        // file.
        case RenameFailure::OldNameRefused:
            return RowReason::SourceMissing;
        case RenameFailure::NewNameRefused:
            return RowReason::NameRefused;
        case RenameFailure::NameRefusedByDrive:
            return RowReason::NameRefusedByDrive;
        case RenameFailure::NameTooLong:
            return RowReason::NameTooLong;
        case RenameFailure::NoPermission:
            return RowReason::NoPermission;
        case RenameFailure::ReadOnlyDrive:
            return RowReason::ReadOnlyDrive;
        case RenameFailure::NoSpace:
            return RowReason::NoSpace;
        case RenameFailure::InUse:
            return RowReason::InUse;
        case RenameFailure::KeptBothNames:
            return RowReason::KeptBothNames;
        case RenameFailure::LeftUnderTemporaryName:
            return RowReason::LeftUnderTemporaryName;
        case RenameFailure::FolderWouldBeEmptied:
            return RowReason::FolderWouldBeEmptied;
        case RenameFailure::IoError:
            return RowReason::IoError;
        case RenameFailure::DriveGone:
            return RowReason::DriveGone;
        case RenameFailure::Other:
            // There is no default case, so a compiler can warn when a failure is added without a
            // reason.
            break;
    }
    return RowReason::OtherFailure;
}

RowReason ReasonOf(const DriveRefusal& refusal) {
    switch (refusal.Name.Verdict) {
        // The name was not the obstacle, so Failure decides: Fits with ReadOnlyDrive gives
        // RowReason::ReadOnlyDrive.
        case NameVerdict::Fits:
            break;
        case NameVerdict::CharacterNotHeld:
            return RowReason::DriveCannotHoldCharacter;
        case NameVerdict::ControlCharacter:
            return RowReason::DriveCannotHoldControlCharacter;
        case NameVerdict::EndsInDot:
            return RowReason::NameEndsInDot;
        case NameVerdict::EndsInSpace:
            return RowReason::NameEndsInSpace;
        case NameVerdict::NotUtf8:
            return RowReason::NameNotUtf8;
        case NameVerdict::NotAscii:
            return RowReason::DriveTakesOnlyAscii;
        case NameVerdict::TooLong:
            return RowReason::TooLongForDrive;
    }
    return ReasonOf(refusal.Failure);
}
