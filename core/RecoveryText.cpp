/*
 * Turns the outcome codes of a journal recovery into user-facing text through two independent,
 * stateless switches, where an empty string means there is nothing to report.
 */
#include "core/RecoveryText.h"

std::string DescribeFileRecovery(const FileRecovery& recovery, const JournalFile& file,
                                 RecoveryWay way) {
    // Finish heads for the new name, any other way for the old one: undoing a.mp3 -> b.mp3 makes
    // a.mp3 the wanted name and b.mp3 the one left. Both are references into `file`, so nothing is
    // copied.
    const std::string& wanted = way == RecoveryWay::Finish ? file.NewName : file.OldName;
    const std::string& left = way == RecoveryWay::Finish ? file.OldName : file.NewName;
    switch (recovery.Fate) {
        case FileFate::Moved:
        case FileFate::AlreadyThere:
            return {};
        case FileFate::Missing:
            return "not moved: the file is no longer in the folder under any of its names";
        case FileFate::Replaced:
            return "not moved: " + left + " is now another file";
        case FileFate::NotMoved:
            return "not moved to " + wanted + ": " +
                   (recovery.Reason.empty() ? std::string("the move failed") : recovery.Reason);
        case FileFate::FolderGone:
            return "not moved: the folder can no longer be opened";
    }
    // A fate without a case above ends here and reads like a success, so a new one needs its own
    // text.
    return {};
}

// Each text is a clause about the journal, to follow the caller's own lead-in.
std::string DescribeJournalDefect(JournalDefect defect) {
    switch (defect) {
        case JournalDefect::None:
            return {};
        case JournalDefect::NotAJournal:
            return "it is not a journal of this program";
        case JournalDefect::NewerVersion:
            return "it was written by a newer version of this program";
        case JournalDefect::Truncated:
            return "it is cut off";
        case JournalDefect::Damaged:
            return "it is damaged";
        case JournalDefect::UnsafeName:
            return "it names files outside its folder";
        case JournalDefect::Inconsistent:
            return "its names or moves do not fit together";
        case JournalDefect::TooLarge:
            return "it is too large to be read";
    }
    return {};
}
