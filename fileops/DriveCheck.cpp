#include "fileops/DriveCheck.h"

std::optional<DriveRefusal> RefusalBeforeRename(const Folder& folder, std::string_view newName) {
    if (const std::optional<RenameFailure> folderWide = folder.WhyNoRenames()) {
        return DriveRefusal{*folderWide, {}};
    }
    const NameCheck check = CheckNameOnDrive(folder.Drive(), newName);
    if (check.Verdict == NameVerdict::Fits) {
        return std::nullopt;
    }
    return DriveRefusal{check.Verdict == NameVerdict::TooLong ? RenameFailure::NameTooLong
                                                              : RenameFailure::NameRefusedByDrive,
                        check};
}

std::string DescribeDriveRefusal(const DriveRefusal& refusal, const DriveRules& rules) {
    if (refusal.Name.Verdict == NameVerdict::Fits) {
        return DescribeRenameFailure(refusal.Failure, {}, {});
    }
    return DescribeNameCheck(refusal.Name, rules);
}

std::optional<std::string> WhyDriveRefuses(const Folder& folder, std::string_view newName) {
    const std::optional<DriveRefusal> refusal = RefusalBeforeRename(folder, newName);
    if (!refusal) {
        return std::nullopt;
    }
    return DescribeDriveRefusal(*refusal, folder.Drive());
}
