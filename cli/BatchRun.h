#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/RenameModel.h"

struct Batch;
class BatchFileSystem;
struct CliOptions;
class FileSystem;

// What the command line shows of one row: a preview gives Ready, Unchanged or WouldFail; a
// rename gives Renamed, Unchanged, Failed or NotAttempted (after a stop).
enum class RowResult { Ready, Unchanged, WouldFail, Renamed, Failed, NotAttempted };
inline constexpr int kRowResultCount = 6;

// A row as the outputs see it; the names are views into the batch that gave the row.
struct OutputRow {
    std::string_view Old;
    std::string_view New;
    RowResult Result = RowResult::Ready;
    std::string Reason;  // in words, for WouldFail and Failed
};

// One batch after its run. It keeps the batch's model, so its rows are made from the plan
// when asked for and never copied.
class BatchOutcome {
public:
    BatchOutcome(const FileSystem& platform, const Batch& batch);
    ~BatchOutcome();
    BatchOutcome(BatchOutcome&&) noexcept;

    bool Loaded() const { return m_loaded; }  // false when the folder could no longer be listed
    bool Started() const { return m_started; }
    std::size_t RowCount() const;
    RowResult Result(std::size_t index) const;
    OutputRow Row(std::size_t index) const;

private:
    friend BatchOutcome RunBatch(const FileSystem&, const Batch&, const CliOptions&,
                                 const ProgressCallback&, const ProgressCallback&,
                                 const ProgressCallback&);

    const Batch* m_batch;
    std::unique_ptr<BatchFileSystem> m_fileSystem;
    std::unique_ptr<RenameModel> m_model;
    bool m_loaded = false;
    bool m_started = false;
};

// Loads the batch's folder as Load files does, with the run's defaults, fills the rows as the
// options ask, and previews it, or with --apply renames it; a rename stops between files,
// chains and cycles. `rename` is asked first with no file done: false then leaves the batch
// alone (Started false), as it does when a tag fill was stopped. The one place that reads how
// the core reports rows.
BatchOutcome RunBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                      const ProgressCallback& load, const ProgressCallback& readTags,
                      const ProgressCallback& rename);
