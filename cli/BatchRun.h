#pragma once

#include <string>
#include <vector>

#include "core/RenameModel.h"

struct Batch;
struct CliOptions;
class FileSystem;

// What the command line shows of one row: a preview gives Ready, Unchanged or WouldFail; a
// rename gives Renamed, Unchanged, Failed or NotAttempted (after a stop).
enum class RowResult { Ready, Unchanged, WouldFail, Renamed, Failed, NotAttempted };
inline constexpr int kRowResultCount = 6;

struct OutputRow {
    std::string Old;
    std::string New;
    RowResult Result = RowResult::Ready;
    std::string Reason;  // in words, for WouldFail and Failed
};

struct BatchOutcome {
    bool Loaded = false;  // false when the folder could no longer be listed
    bool Started = false;
    std::vector<OutputRow> Rows;
};

// Loads the batch's folder as Load files does, with the run's defaults, fills the rows as the
// options ask, and previews it, or with --apply renames it; a rename stops between files,
// chains and cycles. `rename` is asked first with no file done: false then leaves the batch
// alone (Started false), as it does when a tag fill was stopped. The one place that reads how
// the core reports rows.
BatchOutcome RunBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                      const ProgressCallback& load, const ProgressCallback& readTags,
                      const ProgressCallback& rename);
