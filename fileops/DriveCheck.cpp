/*
 * Merges the folder's state and the name's check into one refusal, or nothing when neither
 * objects.
 */
#include "fileops/DriveCheck.h"

std::optional<DriveRefusal> RefusalBeforeRename(const std::optional<RenameFailure>& whyNoRenames,
                                                const DriveRules& drive, std::string_view newName) {
    // A folder-wide refusal wins: the name is not judged, and Name keeps its default Fits.
    if (whyNoRenames) {
        return DriveRefusal{*whyNoRenames, {}};
    }
    const NameCheck check = CheckNameOnDrive(drive, newName);
    if (check.Verdict == NameVerdict::Fits) {
        return std::nullopt;
    }
    // Verdicts other than TooLong, such as EndsInDot, share one failure; the attached check tells
    // them apart.
    return DriveRefusal{check.Verdict == NameVerdict::TooLong ? RenameFailure::NameTooLong
                                                              : RenameFailure::NameRefusedByDrive,
                        check};
}

std::optional<DriveRefusal> RefusalBeforeRename(const Folder& folder, std::string_view newName) {
    return RefusalBeforeRename(folder.WhyNoRenames(), folder.Drive(), newName);
}
