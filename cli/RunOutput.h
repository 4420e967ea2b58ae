#pragma once

// What a command-line run prints on standard output, as text or as JSON, and the counts its
// summary is made from.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/BatchRun.h"

// A folder's counts, for the summary.
struct FolderCounts {
    std::string Folder;
    RowCounts Rows;
};

// What the run prints on standard output: each batch's rows as it ends, then a summary.
class RunOutput {
public:
    virtual ~RunOutput() = default;
    virtual void Rows(const std::string& folder, const OutputRows& outcome) = 0;
    virtual void Summary(const std::vector<FolderCounts>& folders, bool apply, bool stopped) = 0;
};

// Plain lines with the names' raw bytes; a folder's name heads its rows when `severalFolders`.
std::unique_ptr<RunOutput> MakeTextOutput(std::FILE* out, bool severalFolders);
// One JSON object per line and row, the summary as the last object.
std::unique_ptr<RunOutput> MakeJsonOutput(std::FILE* out);
