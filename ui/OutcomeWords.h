#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

#include "core/LoadOutcome.h"
#include "core/RenameModel.h"
#include "core/TemplateWarnings.h"
#include "fileops/FileSystem.h"
#include "words/SummaryWords.h"

// The window's words for what the core reports as values: one function per kind of report. The
// words the command line shows too come from words/, turned into the window's text here.

// "40 files loaded", "no such folder: /x", "no .mp3 files in /x", ...
QString LoadOutcomeText(LoadOutcome outcome, const std::string& folder, int fileCount);

// The folder strip: "40 files in /music/Album", or that nothing is loaded yet.
QString LoadedFolderText(const std::string& folder, int fileCount);
// The folder strip after a load with sub-folders: "2,400 files in 240 folders below /music".
QString LibraryFolderText(const std::string& folder, int fileCount, std::size_t folderCount);
// "cannot read the folder /music/Locked, so its files are not listed"
QString UnreadableFolderText(const std::string& folder);

// Why a folder could not be read (RenameModel::LoadFailure): "cannot read the folder: no
// permission".
QString ListingFailureText(ListingFailure failure);
// "the folder holds 2 files left by an interrupted rename"
QString LeftoverText(std::size_t count);

// What the window adds to words that ask for a finish or a roll-back: where it offers them.
QString FinishOrRollBackHintText();

// The summary line of the rows of the last action.
QString RowSummaryText(const RowCounts& counts, SummaryOf what);

// "%Artist% is not a placeholder; did you mean %artist%?"
QString UnknownPlaceholderText(const UnknownPlaceholder& unknown);
QString BraceWarningText(BraceWarning warning);

// What is wrong with one line's new name, for its tooltip.
QString NameWarningText(NameWarning warning);
// How many of the new names have the warning, for the summary: "2 new names do not end in .mp3".
QString NameWarningCountText(NameWarning warning, int count);

QString RowKindText(RowKind kind);
QString LeftOutText();
// What leaving rows out or putting them back did: "3 rows left out", "1 row put back".
QString LeftOutCountText(int rows, bool leftOut);
QString NotInBatchText();

// The words before a result line that say what became of it: "Renamed: ", "Failed: ", ...;
// "Undone: " for a file an undo gave its old name back; nothing before a line that Preview lists
// as it would go.
QString LineStateText(RowState state, bool undo);
