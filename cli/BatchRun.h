#pragma once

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

// What the command line shows of one row: a preview gives Ready, Unchanged or WouldFail; a
// rename gives Renamed, Unchanged, Failed or NotAttempted (after a stop).
enum class RowResult { Ready, Unchanged, WouldFail, Renamed, Failed, NotAttempted };
inline constexpr int kRowResultCount = 6;

// A row as the outputs see it; the names are views into the batch that gave the row.
struct OutputRow {
    std::string_view Old;
    std::string_view New;
    RowResult Result = RowResult::Ready;
    std::string Reason;  // in words, for a row that did not, or would not, go through
};

// The rows one folder gave, as the outputs and the summary read them.
class OutputRows {
public:
    virtual ~OutputRows() = default;
    virtual std::size_t RowCount() const = 0;
    virtual RowResult Result(std::size_t index) const = 0;
    virtual OutputRow Row(std::size_t index) const = 0;
    virtual RowCounts Counts() const = 0;
};

// A row's outcome as the command line shows it.
RowResult ResultOf(RowState state);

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
    // With --apply: prepared, and not yet carried out.
    bool Planned() const { return m_planned; }
    // With --apply, once prepared: the batch its rename will carry out, for the run's journal;
    // nullptr when nothing is to move.
    RecordedBatch* PlannedBatch();
    // The planned batch as the run's journal writes it, while PlannedBatch() is not nullptr.
    JournalSection PlannedSection() const;
    std::size_t RowCount() const override;
    RowResult Result(std::size_t index) const override;
    OutputRow Row(std::size_t index) const override;
    RowCounts Counts() const override;

private:
    friend BatchOutcome PrepareBatch(const FileSystem&, const Batch&, const CliOptions&,
                                     const ProgressCallback&, const ProgressCallback&,
                                     const ProgressCallback&);
    friend void CarryOutBatch(BatchOutcome&, const ProgressCallback&);
    friend void RefuseBatch(BatchOutcome&, RowReason);

    const Batch* m_batch;
    std::unique_ptr<BatchFileSystem> m_fileSystem;
    std::unique_ptr<RenameModel> m_model;
    bool m_loaded = false;
    bool m_started = false;
    bool m_planned = false;
};

// Loads the batch's folder as Load files does, with the run's defaults, fills the rows as the
// options ask, and previews it, or with --apply makes the plan its rename will carry out, with
// each moving file's identity for the run's journal; nothing moves yet. `rename` is asked first
// with no file done: false then leaves the batch alone (Started false), as it does when a tag
// fill was stopped. The one place that reads how the core reports rows.
BatchOutcome PrepareBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                          const ProgressCallback& load, const ProgressCallback& readTags,
                          const ProgressCallback& rename);

// With --apply, after the run's journal was written: renames the batch as planned, stopping
// between files, chains and cycles when `rename` says so.
void CarryOutBatch(BatchOutcome& outcome, const ProgressCallback& rename);

// With --apply, instead of CarryOutBatch: moves nothing, and every row that would move fails for
// `reason`.
void RefuseBatch(BatchOutcome& outcome, RowReason reason);
