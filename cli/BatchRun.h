#pragma once

// One folder of a command-line run: loaded, filled and previewed, or left for the rename run,
// and its rows as the outputs read them.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/RenameModel.h"
#include "core/RowCounts.h"
#include "words/ReasonWords.h"

struct Batch;
class BatchFileSystem;
struct CliOptions;
class FileSystem;

// A row as the outputs see it: a preview gives Ready, Unchanged or Conflict, a rename
// Renamed, Unchanged, Failed or Cancelled (after a stop); the command line leaves no row out.
// The names are views into the batch that gave the row.
struct OutputRow {
    std::string_view Old;
    std::string_view New;
    RowOutcome Outcome;
    std::string Reason;  // in words, for a row that did not, or would not, go through
};

// The rows one folder gave, as the outputs and the summary read them.
class OutputRows {
public:
    virtual ~OutputRows() = default;
    virtual std::size_t RowCount() const = 0;
    virtual OutputRow Row(std::size_t index) const = 0;
    virtual RowCounts Counts() const = 0;
};

// Why a row did not, or would not, go through, in the words the window shows too, with the
// option that would help where there is one; empty for RowReason::None.
std::string ReasonWithHint(RowReason reason, const ReasonSubject& subject, const DriveRules& drive);

// One batch after its run. It keeps the batch's model, so its rows are made from the plan
// when asked for and never copied.
class BatchOutcome : public OutputRows {
public:
    BatchOutcome(const FileSystem& platform, const Batch& batch);
    ~BatchOutcome() override;
    BatchOutcome(BatchOutcome&&) noexcept;

    const Batch& OfBatch() const { return *m_batch; }
    bool Loaded() const { return m_loaded; }  // false when the folder could no longer be listed
    bool Started() const { return m_started; }
    // With --apply: prepared, and not yet renamed.
    bool ToRename() const { return m_toRename; }
    // With --apply, once prepared: the batch's folder as the rename run takes it
    // (core/RenameRun.h); the batch has started once the run has given it an outcome.
    RenameModel& Model() { return *m_model; }
    void RunGaveOutcome() {
        m_toRename = false;
        m_started = true;
    }
    std::size_t RowCount() const override;
    OutputRow Row(std::size_t index) const override;
    RowCounts Counts() const override;

private:
    friend BatchOutcome PrepareBatch(const FileSystem&, const Batch&, const CliOptions&,
                                     const ProgressCallback&, const ProgressCallback&,
                                     const ProgressCallback&);

    const Batch* m_batch;
    std::unique_ptr<BatchFileSystem> m_fileSystem;
    std::unique_ptr<RenameModel> m_model;
    bool m_loaded = false;
    bool m_started = false;
    bool m_toRename = false;
};

// Loads the batch's folder as Load files does, with the run's defaults, fills the rows as the
// options ask, and previews it, or with --apply leaves it to be renamed by the run; nothing
// moves here. `rename` is asked first with no file done: false then leaves the batch alone
// (Started and ToRename false), as it does when a tag fill was stopped. The one place that
// reads how the core reports rows.
BatchOutcome PrepareBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                          const ProgressCallback& load, const ProgressCallback& readTags,
                          const ProgressCallback& rename);
