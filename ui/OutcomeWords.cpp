/*
 * Puts the core's results into the window's words, mostly one function per kind of value. Some
 * sentences are written here and translated in the "OutcomeWords" context; the others come ready
 * as bytes from shared word functions and are only converted by TextOfBytes. The functions keep no
 * state and can be called in any order.
 */
#include "ui/OutcomeWords.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/RowCounts.h"
#include "ui/ByteText.h"
#include "words/LeftOutWords.h"
#include "words/LoadWords.h"
#include "words/WarningWords.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("OutcomeWords", text);
}

// "1 file", "40 files": English plurals, where the number comes first.
QString Counted(int count, const char* one, const char* many) {
    // Zero takes the plural: "0 files". Only the lowest marker is filled, so a text with %2 comes
    // back with that one still open for the caller.
    return (count == 1 ? Tr(one) : Tr(many)).arg(count);
}

}  // namespace

QString LoadOutcomeText(LoadOutcome outcome, const std::string& folder, int fileCount) {
    return TextOfBytes(LoadOutcomeWords(outcome, folder, fileCount));
}

QString LoadedFolderText(const std::string& folder, int fileCount) {
    if (folder.empty()) {
        return Tr("No folder loaded yet");
    }
    // The folder goes in last, after the count, so a percent sign in its name cannot be taken for
    // a marker.
    return Counted(fileCount, "%1 file in %2", "%1 files in %2").arg(TextOfBytes(folder));
}

QString LibraryFolderText(const std::string& folder, int fileCount, std::size_t folderCount) {
    // Grouped in thousands: a library's counts run long.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Counted is not used here because it would insert the plain number, without the separators.
    // Singular or plural is chosen by the number itself, before it becomes text.
    const QString files =
        (fileCount == 1 ? Tr("%1 file") : Tr("%1 files")).arg(english.toString(fileCount));
    const QString folders = (folderCount == 1 ? Tr("%1 folder") : Tr("%1 folders"))
                                .arg(english.toString(static_cast<qulonglong>(folderCount)));
    // One call with all three texts fills the markers in a single pass, so a folder name
    // containing "%1" is shown as it is.
    return Tr("%1 in %2 below %3").arg(files, folders, TextOfBytes(folder));
}

QString UnreadableFolderText(const std::string& folder) {
    return Tr("cannot read the folder %1, so its files are not listed").arg(TextOfBytes(folder));
}

QString ListingFailureText(ListingFailure failure) {
    switch (failure) {
        case ListingFailure::NoPermission:
            return Tr("cannot read the folder: no permission");
        case ListingFailure::NotFound:
            return Tr("cannot read the folder: it is no longer there");
        case ListingFailure::NotAFolder:
            return Tr("cannot read the folder: it is not a folder");
        // Leaves the switch for the general sentence below, which names no cause.
        case ListingFailure::Other:
            break;
    }
    return Tr("cannot read the folder to its end");
}

QString LeftoverText(std::size_t count) {
    return Counted(static_cast<int>(count),
                   "the folder holds %1 file left by an interrupted rename",
                   "the folder holds %1 files left by an interrupted rename");
}

QString FinishOrRollBackHintText() {
    // The leading space is part of the text, so that it can be appended directly to a sentence.
    return Tr(" (loading the folder again offers both)");
}

QString RowSummaryText(const RowCounts& counts, SummaryOf what) {
    return TextOfBytes(SummaryWords(counts, what));
}

QString UnknownPlaceholderText(const UnknownPlaceholder& unknown) {
    return TextOfBytes(UnknownPlaceholderWords(unknown));
}

QString BraceWarningText(BraceWarning warning) {
    return TextOfBytes(BraceWarningWords(warning));
}

// An empty text means there is nothing to warn about. The switch has no default, so a compiler
// that checks enum switches can point out a new warning that has no words yet.
QString NameWarningText(NameWarning warning) {
    switch (warning) {
        case NameWarning::None:
            return {};
        case NameWarning::SpacesOnly:
            return Tr("the new name is nothing but blanks");
        case NameWarning::Hidden:
            return Tr("the new name starts with a dot: the file will be hidden");
        case NameWarning::NoMp3Ending:
            return Tr("the new name does not end in .mp3");
    }
    return {};
}

QString NameWarningCountText(NameWarning warning, int count) {
    // The count must not be negative: the conversion to an unsigned type would turn -1 into a huge
    // number.
    return TextOfBytes(NameWarningCountWords(warning, static_cast<std::size_t>(count)));
}

QString RowKindText(RowKind kind) {
    return TextOfBytes(RowKindWords(kind));
}

QString LeftOutText() {
    return Tr("left out of the batch");
}

QString LeftOutCountText(int rows, bool leftOut) {
    return leftOut ? Counted(rows, "%1 row left out", "%1 rows left out")
                   : Counted(rows, "%1 row put back", "%1 rows put back");
}

QString NotInBatchText() {
    return Tr("not part of the loaded folder's batch");
}

QString LineStateText(RowState state, bool undo) {
    // Tested before the switch, which would call the same state "Renamed: ". The other states read
    // alike for a rename and an undo, so a file whose undo failed still gets "Failed: ".
    if (undo && state == RowState::Renamed) {
        return Tr("Undone: ");
    }
    // Each prefix ends in a space so that the line can follow directly.
    switch (state) {
        case RowState::Ready:
        case RowState::Conflict:
            return {};
        case RowState::Unchanged:
            return Tr("Unchanged: ");
        case RowState::Renamed:
            return Tr("Renamed: ");
        case RowState::Failed:
            return Tr("Failed: ");
        case RowState::Cancelled:
            return Tr("Not attempted: ");
        case RowState::LeftOut:
            return Tr("Left out: ");
    }
    return {};
}
