#include "core/RowReason.h"

RowReason ReasonOf(RenameFailure failure) {
    switch (failure) {
        case RenameFailure::TargetExists:
            return RowReason::TargetExists;
        case RenameFailure::SourceMissing:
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
        case RenameFailure::Other:
            break;
    }
    return RowReason::OtherFailure;
}
