/*
 * Turns a row's reason code into a sentence for the user, taking names and the folder from the
 * ReasonSubject and the drive's family and limits from the DriveRules. ReasonWords picks the
 * sentence and hands a refused name on to RefusedNameWords, which asks the name rules again to
 * learn which one it breaks. The result is a new string, so it does not depend on the subject's
 * views afterwards. LinkWords stands apart: it tells how a row in a chain or a swap gets its name.
 */
#include "words/ReasonWords.h"

#include <initializer_list>

#include "fileops/NameRules.h"

namespace {

// Sums the lengths first, so that one reserve covers every piece and the appends need no further
// allocation. The pieces are only views: temporaries passed by the callers, such as the results of
// Quoted and std::to_string, last until the caller's full expression ends, which is after this has
// copied them.
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string words;
    words.reserve(size);
    for (std::string_view piece : pieces) {
        words.append(piece);
    }
    return words;
}

// Gives a phrase in lower case that fits both at the start of a reason and in the middle of one,
// as TooLongForDrive uses it.
std::string_view DriveName(const DriveRules& drive) {
    switch (drive.Family) {
        case DriveFamily::Fat:
            // AsciiOnly changes the wording for this family alone; the others read the same
            // whether it is set or not.
            return drive.AsciiOnly ? "the FAT drive (through fusefat)" : "the FAT drive";
        case DriveFamily::Exfat:
            return "the exFAT drive";
        case DriveFamily::Ntfs:
            return "the NTFS drive";
        case DriveFamily::Ordinary:
            break;
    }
    return "the drive";
}

// A character in quotes that stand apart from it: '"' for the quote itself.
std::string Quoted(char character) {
    // The braces build a string of the three characters listed, so a colon comes out as ":" with
    // its quotes.
    return character == '"' ? std::string("'\"'") : std::string{'"', character, '"'};
}

// RowReason::NameRefused says only that the name was refused, so the exact cause is worked out
// here from the name itself. The sentences for a NUL byte and for text that is not UTF-8 leave the
// name out, as it could not be shown properly.
std::string RefusedNameWords(std::string_view name) {
    switch (WhyNameRefused(name)) {
        case NameRefusal::None:
            break;
        case NameRefusal::Empty:
            return "the new name is empty";
        case NameRefusal::DotOrDotDot:
            return Joined({"the name ", name, " would leave the folder"});
        case NameRefusal::HoldsSlash:
            return "the name holds \"/\", which would move the file into another folder";
        case NameRefusal::HoldsBackslash:
            return "the name holds \"\\\", which would move the file into another folder";
        case NameRefusal::HoldsNul:
            return "the name holds a NUL byte";
        case NameRefusal::HoldsColon:
            return "the name holds \":\", which Windows reads as a drive or a hidden part of a "
                   "file";
        case NameRefusal::NotUtf8:
            return "the name is not valid UTF-8 text";
        case NameRefusal::DeviceName:
            return Joined({"the name ", name, " stands for a device on Windows"});
        case NameRefusal::EndsInDotOrSpace:
            return Joined({"Windows would drop the dot or space at the end of ", name});
    }
    // A name the system refused although the rules here let it through.
    return Joined({"the name ", name, " is refused"});
}

}  // namespace

// The switch has no default, so compilers that check switches over enums can report a reason code
// added without words. A value that matches no case ends in the general sentence at the bottom.
std::string ReasonWords(RowReason reason, const ReasonSubject& subject, const DriveRules& drive) {
    const std::string_view oldName = subject.OldName;
    const std::string_view newName = subject.NewName;
    switch (reason) {
        case RowReason::None:
            return {};
        case RowReason::DuplicateNewName:
            return Joined({"a row above also gets the name ", newName});
        case RowReason::DuplicateOldName:
            return Joined({"a row above already renames ", oldName});
        // Both codes give the same sentence, so a caller that must tell them apart has to look at
        // the code and not at the words.
        case RowReason::TargetHeld:
        case RowReason::TargetExists:
            return Joined({"a file named ", newName, " already exists; nothing was replaced"});
        case RowReason::OldFileMissing:
        case RowReason::SourceMissing:
            return Joined({oldName, " is no longer in the folder"});
        // Only the new name goes along: this refusal comes from the name rules, not from the
        // limits in the drive's rules.
        case RowReason::NameRefused:
            return RefusedNameWords(newName);
        case RowReason::TooLongToBuild:
            return "the new name grows past 1 MiB while it is built; no drive holds such a name";
        case RowReason::FolderGone:
            return Joined({"the folder ", subject.Folder, " can no longer be opened"});
        case RowReason::RunningElsewhere:
            return Joined(
                {"a rename is running in another window or terminal in ", subject.Folder});
        // Needs subject.Character to be set; its default of 0 would put a NUL byte between the
        // quotes. For '?' on a FAT drive that is not AsciiOnly this gives: the FAT drive cannot
        // hold "?" in a name.
        case RowReason::DriveCannotHoldCharacter:
            return Joined(
                {DriveName(drive), " cannot hold ", Quoted(subject.Character), " in a name"});
        case RowReason::DriveCannotHoldControlCharacter:
            return Joined({DriveName(drive), " cannot hold a control character in a name"});
        case RowReason::NameEndsInDot:
            return Joined({DriveName(drive), " cannot hold a name that ends in a dot"});
        case RowReason::NameEndsInSpace:
            return Joined({DriveName(drive), " cannot hold a name that ends in a space"});
        case RowReason::NameNotUtf8:
            return Joined(
                {DriveName(drive), " holds only names in UTF-8 text; this one has other bytes"});
        case RowReason::DriveTakesOnlyAscii:
            return Joined({DriveName(drive), " cannot hold letters beyond plain ASCII in a name"});
        // The unit has to be named, because a letter beyond ASCII takes more than one byte in
        // UTF-8 and a name can be within a limit in characters yet over the same number in bytes.
        // A limit of 255 in bytes on an ordinary drive reads "the name is longer than the 255
        // bytes the drive can hold".
        case RowReason::TooLongForDrive:
            return Joined({"the name is longer than the ", std::to_string(drive.MaxNameLength),
                           drive.Unit == LengthUnit::Bytes ? " bytes " : " characters ",
                           DriveName(drive), " can hold"});
        case RowReason::Stopped:
            return "the rename was stopped";
        case RowReason::BlockedInChain:
            return Joined({"the file named ", newName, " could not be moved out of the way"});
        case RowReason::PutBack:
            return "another file of its swap could not be renamed, so every file of the swap "
                   "kept its old name";
        case RowReason::ReplacedMeanwhile:
            return Joined({"another file now has the name ", oldName, "; it was left as it is"});
        case RowReason::NameRefusedByDrive:
            return Joined({"the drive refuses the name ", newName});
        case RowReason::NameTooLong:
            return "the name is too long for the drive";
        case RowReason::NoPermission:
            return Joined({"no permission to rename in ", subject.Folder});
        case RowReason::ReadOnlyDrive:
            return "the drive is read-only";
        case RowReason::NoSpace:
            return "no room left on the drive";
        case RowReason::InUse:
            return Joined({oldName, " is in use by another program"});
        // An empty OtherName means that the second name is the new one: a.mp3 to be renamed b.mp3
        // then reads "a.mp3 now also bears the name b.mp3; remove one by hand".
        case RowReason::KeptBothNames:
            return Joined({oldName, " now also bears the name ",
                           subject.OtherName.empty() ? newName : subject.OtherName,
                           "; remove one by hand"});
        // There is no fallback here as there is for KeptBothNames: OtherName must hold the
        // temporary name, or the sentence has a gap where the user needs it to find the file.
        case RowReason::LeftUnderTemporaryName:
            return Joined({oldName, " was left under the temporary name ", subject.OtherName,
                           "; neither its new name nor its old one could be given back"});
        // The row is a folder in this case, so the old name is put in as a folder's name.
        case RowReason::FolderWouldBeEmptied:
            return Joined({DriveName(drive), " would lose what the folder ", oldName,
                           " holds if it were renamed; rename it on another system"});
        case RowReason::IoError:
            return Joined({"the drive could not read or write ", oldName,
                           "; check the drive before trying again"});
        case RowReason::DriveGone:
            return "the drive is no longer there; once it is back, finish or roll back this rename";
        // Leaves the switch to share the general sentence below, which names the old file but no
        // cause.
        case RowReason::OtherFailure:
            break;
    }
    return Joined({"the system refused to rename ", oldName});
}

std::string_view LinkWords(RowState state, RowLink link) {
    // The words promise or report a rename, so a row in another state, such as Failed or Conflict,
    // gets none even when its link is a chain or a swap.
    if (state != RowState::Ready && state != RowState::Renamed) {
        return {};
    }
    switch (link) {
        case RowLink::Alone:
            break;
        case RowLink::Chain:
            return "in a chain: renamed once the file holding its new name has moved on";
        case RowLink::Cycle:
            return "in a swap: renamed by way of a temporary name";
    }
    return {};
}
