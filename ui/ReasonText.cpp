/*
 * Turns the outcome of one row of a rename into the words shown for it. ReasonText picks a
 * sentence by the report's Reason and fills in the names, the folder or the drive's limits;
 * LinkText does the same for a row that waits on other rows. Both depend on their arguments alone
 * and keep no state. An empty string means there is nothing to explain.
 */
#include "ui/ReasonText.h"

#include "fileops/NameRules.h"

namespace {

// Puts the character between double quotes, but a double quote itself between single ones, since
// three double quotes in a row could not be read: ? becomes "?" and " becomes '"'.
std::string Quoted(char c) {
    return c == '"' ? std::string("'\"'") : std::string{'"', c, '"'};
}

// Names the drive as a phrase without a capital or a full stop, because callers put it both at the
// start of a sentence ("a FAT drive cannot hold ...") and in the middle of one.
std::string DriveWords(const DriveRules& drive) {
    switch (drive.Family) {
        case DriveFamily::Fat:
            return drive.AsciiOnly ? "this FAT drive (through fusefat)" : "a FAT drive";
        case DriveFamily::Exfat:
            return "an exFAT drive";
        case DriveFamily::Ntfs:
            return "this NTFS drive";
        case DriveFamily::Ordinary:
            break;
    }
    // Reached by Ordinary, and by a value that has no case above.
    return "this drive";
}

}  // namespace

std::string ReasonText(const RowOutcome& report, const PlanRow& row, const std::string& otherName,
                       const std::string& folder, const DriveRules& drive) {
    const std::string oldName(row.OldName);
    const std::string newName(row.NewName);
    // There is no default label, so a compiler that checks enum switches can point out a reason
    // added without words. Cases that leave by break get the general sentence at the end.
    switch (report.Reason) {
        case RowReason::None:
            return {};
        case RowReason::DuplicateNewName:
            return "a row above also gets the name " + newName;
        case RowReason::DuplicateOldName:
            return "a row above already renames " + oldName;
        case RowReason::TargetHeld:
        case RowReason::TargetExists:
            return "a file named " + newName + " already exists; nothing was replaced";
        case RowReason::OldFileMissing:
        case RowReason::SourceMissing:
            return oldName + " is no longer in the folder";
        case RowReason::NameRefused:
            // The name rules are asked again for the exact cause; the general wording stands in
            // when they have no objection to the name.
            return WhyNameRefused(newName).value_or("the name " + newName + " is refused");
        case RowReason::TooLongToBuild:
            return "the new name grows past 1 MiB while it is built; no drive holds such a name";
        case RowReason::FolderGone:
            return "the folder " + folder + " can no longer be opened";
        case RowReason::RunningElsewhere:
            return "not renamed: a rename is running in another window or terminal in " + folder;
        case RowReason::DriveCannotHoldCharacter:
            // Only this reason prints row.Character. The control character case below leaves it
            // out, as such a character would not show between quotes.
            return DriveWords(drive) + " cannot hold " + Quoted(row.Character) + " in a name";
        case RowReason::DriveCannotHoldControlCharacter:
            return DriveWords(drive) + " cannot hold a control character in a name";
        case RowReason::NameEndsInDot:
            return DriveWords(drive) + " cannot hold a name that ends in a dot";
        case RowReason::NameEndsInSpace:
            return DriveWords(drive) + " cannot hold a name that ends in a space";
        case RowReason::NameNotUtf8:
            return DriveWords(drive) + " holds only names in UTF-8 text; this one has other bytes";
        case RowReason::DriveTakesOnlyAscii:
            return DriveWords(drive) + " cannot hold letters beyond plain ASCII in a name";
        case RowReason::TooLongForDrive:
            // The unit follows the drive's rules, because the same number allows different names
            // in bytes and in characters. With MaxNameLength 255, Unit Bytes and an Ordinary drive
            // this reads "the name is longer than the 255 bytes this drive can hold".
            return "the name is longer than the " + std::to_string(drive.MaxNameLength) +
                   (drive.Unit == LengthUnit::Bytes ? " bytes " : " characters ") +
                   DriveWords(drive) + " can hold";
        case RowReason::Stopped:
            return "not renamed: the rename was stopped";
        case RowReason::BlockedInChain:
            return "not renamed: the file named " + newName + " could not be moved out of the way";
        case RowReason::PutBack:
            return "not renamed: another file of its swap could not be renamed, so every file "
                   "of the swap keeps its old name";
        case RowReason::ReplacedMeanwhile:
            return oldName + " is now another file; it was left as it is";
        case RowReason::NameRefusedByDrive:
            return "this drive refuses the name " + newName;
        case RowReason::NameTooLong:
            return "name too long for this drive";
        case RowReason::NoPermission:
            return "no permission to rename in this folder";
        case RowReason::ReadOnlyDrive:
            return "the drive is read-only";
        case RowReason::NoSpace:
            return "no room left on the drive";
        case RowReason::InUse:
            return oldName + " is in use by another program";
        case RowReason::KeptBothNames:
            // An empty otherName means that the second name is the planned one, so newName is
            // shown instead.
            return oldName + " now also bears the name " +
                   (otherName.empty() ? newName : otherName) + "; remove one by hand";
        case RowReason::LeftUnderTemporaryName:
            // There is no fallback here: the caller has to pass the temporary name in otherName,
            // as neither name in the row tells where the file is now.
            return oldName + " was left under the temporary name " + otherName +
                   "; neither its new name nor its old one could be given back";
        case RowReason::FolderWouldBeEmptied:
            return "this drive would lose what the folder " + oldName +
                   " holds if it were renamed; rename it on another system";
        case RowReason::IoError:
            return "the drive could not read or write " + oldName +
                   "; check the drive before trying again";
        case RowReason::DriveGone:
            return "the drive is no longer there; once it is back, Load offers to finish or "
                   "roll back this rename";
        case RowReason::OtherFailure:
            break;
    }
    return "the system refused to rename " + oldName;
}

std::string LinkText(const RowOutcome& report) {
    // Other states say nothing about the link, because a row that did not go through was not
    // renamed in the way these sentences describe.
    if (report.State != RowState::Ready && report.State != RowState::Renamed) {
        return {};
    }
    switch (report.Link) {
        case RowLink::Alone:
            break;
        case RowLink::Chain:
            return "in a chain: renamed once the file holding its new name has moved on";
        case RowLink::Cycle:
            // When a becomes b and b becomes a, neither name is free first, so one file has to
            // step aside under a temporary name.
            return "in a swap: renamed by way of a temporary name";
    }
    return {};
}
