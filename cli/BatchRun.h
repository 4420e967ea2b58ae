#pragma once

// One folder of a command-line run: loaded, filled and previewed, or left for the rename run,
// and its rows as the outputs read them.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RenameModel.h"
#include "core/RowCounts.h"
#include "core/TableFills.h"
#include "words/ReasonWords.h"

struct Batch;
class BatchFileSystem;
struct CliOptions;
class FileSystem;

// A row as the outputs see it: a preview gives Ready, Unchanged or Conflict, a rename
// Renamed, Unchanged, Failed or Cancelled (after a stop); both give LeftOut for a row the run
// leaves alone on purpose. The names are views into the batch that gave the row.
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

// The options that bring a batch that is not over to an end, for the words that ask for them.
inline constexpr std::string_view kFinishOrRollBackHint = " (--finish or --roll-back)";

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
    void RunGaveOutcome();
    // Whether the run refused the folder, a rename of it running elsewhere: its rows that were
    // to move are then not attempted, and the folder is told in one line.
    bool RunningElsewhere() const { return m_runningElsewhere; }
    // The .mp3 entries its load listed, and what looks wrong with each row's new name once it
    // is previewed or renamed.
    int FileCount() const { return m_model->FileCount(); }
    const std::vector<NameWarning>& NameWarnings() const { return m_model->NameWarnings(); }
    // What its preparing has to say on standard error (of files given back), line by line,
    // for the run to print in folder order whichever thread prepared it.
    const std::vector<std::string>& Notes() const { return m_notes; }
    std::size_t RowCount() const override;
    OutputRow Row(std::size_t index) const override;
    RowCounts Counts() const override;

private:
    friend BatchOutcome PrepareBatch(const FileSystem&, const Batch&, const CliOptions&,
                                     const ProgressCallback&, const ProgressCallback&,
                                     const ProgressCallback&);

    // A row that no fill could fill would get the built-in texts, and its real name would
    // become a placeholder name: it is left out, with the reason the first fill gave.
    void LeaveOutUnfilled(const std::vector<FillReport>& fills);
    // A row's outcome as the command line counts and shows it: a row refused because the
    // folder is renamed elsewhere is one not attempted.
    RowOutcome Shown(const RowOutcome& report) const;

    const Batch* m_batch;
    std::unique_ptr<BatchFileSystem> m_fileSystem;
    std::unique_ptr<RenameModel> m_model;
    bool m_loaded = false;
    bool m_started = false;
    bool m_toRename = false;
    bool m_runningElsewhere = false;
    std::vector<std::string> m_notes;
};

// Loads the batch's folder as Load files does, with the run's defaults, fills the rows as the
// options ask, and previews it, or with --apply leaves it to be renamed by the run; nothing
// moves here; it may run on any thread, each batch on one. `rename` is asked first with no file
// done: false then leaves the batch alone (Started and ToRename false), as it does when a tag fill
// was stopped. The one place that reads how the core reports rows.
BatchOutcome PrepareBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                          const ProgressCallback& load, const ProgressCallback& readTags,
                          const ProgressCallback& rename);
