#pragma once

// What a command-line run prints on standard output, as text or as JSON, and the counts its
// summary is made from.

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/BatchRun.h"

// How many rows of a folder, or of a whole run, ended in each outcome.
struct Tally {
    std::array<std::size_t, kRowStateCount> Counts{};

    void Add(const OutputRows& outcome);
    void Add(const Tally& other);
    std::size_t Of(RowState state) const { return Counts[static_cast<std::size_t>(state)]; }
};

struct FolderTally {
    std::string Folder;
    Tally Rows;
};

// The outcomes a preview, or a rename, can give, in the order a summary names them.
const std::vector<RowState>& ResultsOfMode(bool apply);

// What the run prints on standard output: each batch's rows as it ends, then a summary.
class RunOutput {
public:
    virtual ~RunOutput() = default;
    virtual void Rows(const std::string& folder, const OutputRows& outcome) = 0;
    virtual void Summary(const std::vector<FolderTally>& folders, bool apply, bool stopped) = 0;
};

// Plain lines with the names' raw bytes; a folder's name heads its rows when `severalFolders`.
std::unique_ptr<RunOutput> MakeTextOutput(std::FILE* out, bool severalFolders);
// One JSON object per line and row, the summary as the last object.
std::unique_ptr<RunOutput> MakeJsonOutput(std::FILE* out);
