/*
 * Turns a row's outcome, or a file found under a temporary name, into one sentence for the command
 * line. ReasonWords picks the sentence by the row's reason and fills in the names, the folder or
 * the drive it speaks of; DriveName supplies the words for the drive, so that sentences about what
 * a drive holds all name it alike. HiddenFileWords works apart from these and goes by whether the
 * run applies its changes. Everything here only builds strings: no state is kept, and no sentence
 * ends in a full stop or line break.
 */
#include "cli/ReasonWords.h"

#include "fileops/NameRules.h"
#include "fileops/PathText.h"

namespace {

// A FAT drive that takes only ASCII gets its own wording. An ordinary drive leaves the switch and
// shares the plain words at the end; the switch has no default, so a compiler that checks enums
// can point at a family added later.
std::string DriveName(const DriveRules& drive) {
    switch (drive.Family) {
        case DriveFamily::Fat:
            return drive.AsciiOnly ? "the FAT drive (fusefat)" : "the FAT drive";
        case DriveFamily::Exfat:
            return "the exFAT drive";
        case DriveFamily::Ntfs:
            return "the NTFS drive";
        case DriveFamily::Ordinary:
            break;
    }
    return "the drive";
}

}  // namespace

// Without `apply` the promised name is the file's GiveBackAs, and `given` is not looked at. With
// it, an empty `given` means the file still bears its hidden name, and the user is asked to rename
// it.
std::string HiddenFileWords(const HiddenFile& file, const std::string& folder, bool apply,
                            const std::string& given) {
    const std::string where = AddBackslash(folder) + file.Name;
    if (!apply) {
        return where + " is a file an interrupted rename left under a temporary name; a run " +
               "with --apply gives it back the name " + file.GiveBackAs;
    }
    if (given.empty()) {
        return where + " is a file an interrupted rename left under a temporary name; it " +
               "could not be given back a name: rename it yourself";
    }
    return where + " was under a temporary name an interrupted rename left it with; it was " +
           "given back the name " + given;
}

// Most arguments matter to a few reasons only: `otherName` is read for KeptBothNames and
// LeftUnderTemporaryName, the row's Character for DriveCannotHoldCharacter alone. The caller has
// to fill them for those reasons.
std::string ReasonWords(const RowOutcome& report, const PlanRow& row, const std::string& otherName,
                        const std::string& folder, const DriveRules& drive) {
    // These two leave before the names are copied. They stand in the switch again so that it names
    // its reasons in full.
    if (report.Reason == RowReason::None || report.Reason == RowReason::Stopped) {
        return {};
    }
    const std::string oldName(row.OldName);
    const std::string newName(row.NewName);
    switch (report.Reason) {
        case RowReason::None:
        case RowReason::Stopped:
            return {};
        case RowReason::DuplicateNewName:
            return "a row above also gets the name " + newName;
        case RowReason::DuplicateOldName:
            return "a row above already renames " + oldName;
        // Found while planning or met while renaming, a taken name reads the same to the user.
        case RowReason::TargetHeld:
        case RowReason::TargetExists:
            return "a file named " + newName + " already exists; nothing was replaced";
        case RowReason::OldFileMissing:
        case RowReason::SourceMissing:
            return oldName + " is no longer in the folder";
        case RowReason::NameRefused:
            // The name rules are asked again for their own sentence; the general one serves when
            // they have no objection to give.
            return WhyNameRefused(newName).value_or("the name " + newName + " is refused");
        case RowReason::TooLongToBuild:
            return "the new name grows past 1 MiB while it is built";
        case RowReason::FolderGone:
            return "the folder " + folder + " can no longer be opened";
        case RowReason::RunningElsewhere:
            return "a rename is running in another window or terminal in " + folder;
        case RowReason::DriveCannotHoldCharacter:
            return DriveName(drive) + " cannot hold the character " +
                   std::string(1, row.Character) +
                   " (--replace-unsupported-characters replaces it)";
        case RowReason::DriveCannotHoldControlCharacter:
            return DriveName(drive) + " cannot hold a control character";
        case RowReason::NameEndsInDot:
            return DriveName(drive) + " cannot hold a name ending in a dot";
        case RowReason::NameEndsInSpace:
            return DriveName(drive) + " cannot hold a name ending in a space";
        case RowReason::NameNotUtf8:
            return DriveName(drive) + " holds only UTF-8 names";
        case RowReason::DriveTakesOnlyAscii:
            return DriveName(drive) + " holds only plain ASCII names";
        case RowReason::TooLongForDrive:
            // A limit of 255 in bytes on an ordinary drive reads "the name is longer than the 255
            // bytes the drive holds".
            return "the name is longer than the " + std::to_string(drive.MaxNameLength) +
                   (drive.Unit == LengthUnit::Bytes ? " bytes " : " characters ") +
                   DriveName(drive) + " holds";
        case RowReason::FolderWouldBeEmptied:
            return DriveName(drive) + " would lose what the folder " + oldName +
                   " holds if it were renamed";
        case RowReason::BlockedInChain:
            return "the file named " + newName + " could not be moved out of the way";
        case RowReason::PutBack:
            return "another file of its swap could not be renamed, so every file of the swap "
                   "kept its old name";
        case RowReason::NameRefusedByDrive:
            return "the drive refuses the name " + newName;
        case RowReason::NameTooLong:
            return "the name is too long for the drive";
        case RowReason::NoPermission:
            return "no permission to rename in " + folder;
        case RowReason::ReadOnlyDrive:
            return "the drive is read-only";
        case RowReason::NoSpace:
            return "no room left on the drive";
        case RowReason::InUse:
            return oldName + " is in use by another program";
        case RowReason::KeptBothNames:
            // An empty `otherName` means the second name is the row's new one.
            return oldName + " now also bears the name " +
                   (otherName.empty() ? newName : otherName) + "; remove one by hand";
        case RowReason::LeftUnderTemporaryName:
            return oldName + " was left under the temporary name " + otherName +
                   "; neither its new name nor its old one could be given back";
        case RowReason::ReplacedMeanwhile:
            return "another file now has the name " + oldName + "; it was left as it is";
        case RowReason::IoError:
            return "the drive could not read or write " + oldName +
                   "; check the drive before trying again";
        case RowReason::DriveGone:
            return "the drive is no longer there; once it is back, --finish or --roll-back "
                   "brings this rename to an end";
        // Falls to the general sentence below, which also catches a value the switch does not
        // know.
        case RowReason::OtherFailure:
            break;
    }
    return "the system refused to rename " + oldName;
}
