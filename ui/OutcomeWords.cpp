#include "ui/OutcomeWords.h"

#include <QCoreApplication>

#include "ui/ByteText.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("OutcomeWords", text);
}

// "1 file", "40 files": English plurals, where the number comes first.
QString Counted(int count, const char* one, const char* many) {
    return (count == 1 ? Tr(one) : Tr(many)).arg(count);
}

}  // namespace

QString LoadOutcomeText(LoadOutcome outcome, const std::string& folder, int fileCount) {
    const QString path = TextOfBytes(folder);
    switch (outcome) {
        case LoadOutcome::Loaded:
            return Counted(fileCount, "%1 file loaded", "%1 files loaded");
        case LoadOutcome::NoSuchFolder:
            return Tr("no such folder: %1").arg(path);
        case LoadOutcome::NotAFolder:
            return Tr("not a folder: %1").arg(path);
        case LoadOutcome::NoMp3Files:
            return Tr("no .mp3 files in %1").arg(path);
        case LoadOutcome::CannotRead:
            return Tr("cannot read the folder %1").arg(path);
    }
    return {};
}

QString LoadedFolderText(const std::string& folder, int fileCount) {
    if (folder.empty()) {
        return Tr("No folder loaded yet");
    }
    return Counted(fileCount, "%1 file in %2", "%1 files in %2").arg(TextOfBytes(folder));
}

QString UnknownPlaceholderText(const UnknownPlaceholder& unknown) {
    return Tr("%1 is not a placeholder; did you mean %2?")
        .arg(TextOfBytes(unknown.Written), TextOfBytes(unknown.Nearest));
}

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
    switch (warning) {
        case NameWarning::None:
            return {};
        case NameWarning::SpacesOnly:
            return Counted(count, "%1 new name of blanks only", "%1 new names of blanks only");
        case NameWarning::Hidden:
            return Counted(count, "%1 new name starts with a dot (hidden)",
                           "%1 new names start with a dot (hidden)");
        case NameWarning::NoMp3Ending:
            return Counted(count, "%1 new name without .mp3", "%1 new names without .mp3");
    }
    return {};
}

QString RowKindText(RowKind kind) {
    switch (kind) {
        case RowKind::File:
            return {};
        case RowKind::Folder:
            return Tr("a folder, not a file");
        case RowKind::Hidden:
            return Tr("a hidden file");
    }
    return {};
}

QString LeftOutText() {
    return Tr("left out of the batch");
}

QString NotInBatchText() {
    return Tr("not part of the loaded folder's batch");
}

QString LineStateText(RowState state, bool undo) {
    if (undo && state == RowState::Renamed) {
        return Tr("Undone: ");
    }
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
