/*
 * Takes one folder through a command-line run and turns its rows into what the outputs read.
 * PrepareBatch loads the folder, deals with files left under temporary names, fills the table,
 * leaves out rows that no fill could fill, and ends in a preview or a batch waiting for its
 * rename. After that rename RunGaveOutcome must be called, since RowCount and Counts report
 * nothing until the batch has started. Row and Counts both read the model's reports through Shown,
 * so the lines and the totals agree.
 */
#include "cli/BatchRun.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "core/BatchFileSystem.h"
#include "core/BatchFolders.h"
#include "core/NamePattern.h"
#include "core/TableFills.h"
#include "fileops/PathText.h"
#include "fileops/TagReader.h"
#include "words/LeftOutWords.h"
#include "words/RecoveryWords.h"

// The model is built on the file system, so that member has to be declared, and thus made, first.
// Both live on the heap and keep their addresses when the outcome is moved. The batch is held by
// pointer and must outlive the outcome.
BatchOutcome::BatchOutcome(const FileSystem& platform, const Batch& batch)
    : m_batch(&batch),
      m_fileSystem(std::make_unique<BatchFileSystem>(platform, batch)),
      m_model(std::make_unique<RenameModel>(*m_fileSystem)) {}

// Defined here because the header only declares BatchFileSystem, and unique_ptr needs the complete
// type to delete it.
BatchOutcome::~BatchOutcome() = default;
BatchOutcome::BatchOutcome(BatchOutcome&&) noexcept = default;

std::size_t BatchOutcome::RowCount() const {
    return m_started ? m_model->Plan().Rows.size() : 0;
}

std::string ReasonWithHint(RowReason reason, const ReasonSubject& subject,
                           const DriveRules& drive) {
    std::string words = ReasonWords(reason, subject, drive);
    if (reason == RowReason::DriveCannotHoldCharacter) {
        words += " (--replace-unsupported-characters replaces it)";
#ifdef VANTREL_TEXT_TOOLS
    } else if (reason == RowReason::DriveTakesOnlyAscii) {
        words += " (--ascii writes letters in plain ASCII)";
#endif
    } else if (reason == RowReason::DriveGone) {
        words += kFinishOrRollBackHint;
    }
    return words;
}

// The reports are scanned once and the result is kept, as Row and Counts would otherwise repeat
// the scan for each row. One row refused as RunningElsewhere is enough to mark the folder.
void BatchOutcome::RunGaveOutcome() {
    m_toRename = false;
    m_started = true;
    const std::vector<RowOutcome>& reports = m_model->Reports();
    m_runningElsewhere = std::any_of(reports.begin(), reports.end(), [](const RowOutcome& report) {
        return report.State == RowState::Failed && report.Reason == RowReason::RunningElsewhere;
    });
}

RowOutcome BatchOutcome::Shown(const RowOutcome& report) const {
    if (m_runningElsewhere && report.State == RowState::Failed &&
        report.Reason == RowReason::RunningElsewhere) {
        // The reason becomes None, so the row carries no words of its own; the link is kept.
        return {RowState::Cancelled, RowReason::None, report.Link};
    }
    return report;
}

OutputRow BatchOutcome::Row(std::size_t index) const {
    const PlanRow& row = m_model->Plan().Rows[index];
    const RowOutcome report = Shown(m_model->Reports()[index]);
    if (report.State == RowState::LeftOut) {
        // The plan and the reports count rows from 0, WhyLeftOut from 1: index 0 here asks about
        // row 1.
        return {row.OldName, row.NewName, report,
                std::string(LeftOutWords(m_model->WhyLeftOut(static_cast<int>(index) + 1)))};
    }
    return {row.OldName, row.NewName, report,
            ReasonWithHint(report.Reason,
                           {row.OldName, row.NewName, m_model->OtherNameOfRow(index),
                            m_batch->Folder, row.Character},
                           m_model->Plan().Drive)};
}

RowCounts BatchOutcome::Counts() const {
    if (!m_started) {
        return {};
    }
    RowCounts counts = m_model->Counts();
    if (m_runningElsewhere) {
        for (const RowOutcome& report : m_model->Reports()) {
            // Moves each reworded row from one state's count to the other's, so the total stays
            // the same: 3 Failed and 0 Cancelled become 0 and 3 when all three were refused as
            // running elsewhere.
            if (Shown(report).State != report.State) {
                --counts.States[static_cast<std::size_t>(report.State)];
                ++counts.States[static_cast<std::size_t>(Shown(report).State)];
            }
        }
    }
    return counts;
}

void BatchOutcome::LeaveOutUnfilled(const std::vector<FillReport>& fills) {
    // Without a fill no row counts as unfilled, and the default texts apply to them all.
    if (fills.empty()) {
        return;
    }
    RenameModel& model = *m_model;
    // Rows count from 1, so slot 0 is unused and a row's number is its index.
    std::vector<RowFillOutcome> unfilled(static_cast<std::size_t>(model.FileCount()) + 1,
                                         RowFillOutcome::Filled);
    std::vector<bool> filled(unfilled.size(), false);
    // Read backward, so that the first fill's outcome is the one kept.
    for (auto fill = fills.rbegin(); fill != fills.rend(); ++fill) {
        for (const RowFill& row : fill->Rows) {
            const auto index = static_cast<std::size_t>(row.Row);
            // One successful fill is enough to keep a row. If the tags fail for row 3 and the
            // names fill it, filled[3] is true and the reason stored by the tag fill is not used.
            filled[index] = filled[index] || row.Outcome == RowFillOutcome::Filled;
            unfilled[index] = row.Outcome;
        }
    }
    // A row left out by the load already stays out for what it is.
    for (int row = 1; row <= model.FileCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (!filled[index] && !model.IsLeftOut(row)) {
            model.LeaveOut(row, LeftOutReasonOf(unfilled[index]));
        }
    }
}

namespace {

// Files under temporary names that no journal will give a name are never passed over in
// silence: a dry run says what --apply would call each, --apply gives them back; `notes` has
// a line for each. True when a file was given back, so that the folder is listed again.
bool GiveBackHiddenFiles(RenameModel& model, const std::string& folder, bool apply,
                         std::vector<std::string>& notes) {
    const std::vector<HiddenFile> hidden = model.HiddenFiles(kRecoveredFileStem);
    if (hidden.empty()) {
        return false;
    }
    // A dry run gets one empty name per hidden file, so the loop below finds nothing given back
    // and no second load follows.
    const std::vector<std::string> given =
        apply ? model.GiveBackHiddenFiles(hidden, kRecoveredFileStem)
              : std::vector<std::string>(hidden.size());
    bool any = false;
    for (std::size_t index = 0; index < hidden.size(); ++index) {
        const std::string words =
            apply ? GivenBackWords(hidden[index], folder, given[index])
                  : HiddenFileWords(hidden[index], folder) + " (--apply gives it back)";
        notes.push_back(words);
        any = any || !given[index].empty();
    }
    return any;
}

}  // namespace

BatchOutcome PrepareBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                          const ProgressCallback& load, const ProgressCallback& readTags,
                          const ProgressCallback& rename) {
    BatchOutcome outcome(platform, batch);
    RenameModel& model = *outcome.m_model;
    // The folder as its journal names it, from any current folder.
    model.FolderPath = AbsolutePath(batch.Folder);
    model.DefaultArtist = options.DefaultArtist;
    model.DefaultTitle = options.DefaultTitle;
    model.Options = options.Naming;
    model.KeepsUndo = false;

    model.LoadFiles(load);
    if (GiveBackHiddenFiles(model, batch.Folder, options.Apply, outcome.m_notes)) {
        model.LoadFiles(load);
    }
    // An empty loaded folder means that the load failed. The outcome is returned neither started
    // nor to be renamed, with its notes kept.
    outcome.m_loaded = !model.LoadedFolder().empty();
    if (!outcome.m_loaded) {
        return outcome;
    }
    if (options.IncludeHidden) {
        // The load left out only the folders and hidden files.
        for (int row = 1; row <= model.FileCount(); ++row) {
            // This has to come before LeaveOutUnfilled: done later, it would also bring back the
            // rows left out for lack of a fill.
            model.SetLeftOut(row, false);
        }
    }
    std::vector<FillReport> fills;
    // The order of the fills matters: LeaveOutUnfilled reports the first one's reason, so the
    // tags' reason wins over the names'.
    if (options.FromTags) {
        fills.push_back(FillFromTags(model, PlatformTagReader(), {}, readTags));
    }
    if (options.FromNames) {
        const NamePattern pattern(*options.FromNames, options.Naming, options.UnderscoresAsSpaces);
        fills.push_back(FillFromNames(model, pattern, {}));
    }
#ifdef VANTREL_TEXT_TOOLS
    // Edits run after the fills, so they work on the filled values, and in the order of the
    // options, each on the result of the one before.
    for (const ValueEdit& edit : options.Edits) {
        ApplyValueEdit(model.Table(), model.FileCount(), edit);
    }
#endif
    if (!options.KeepUnfilled) {
        outcome.LeaveOutUnfilled(fills);
    }
    if (!options.Apply) {
        model.Preview();
        outcome.m_started = true;
        return outcome;
    }
    // A load cannot be cut short, so a stop asked for meanwhile is answered here.
    outcome.m_toRename = rename(0, static_cast<std::size_t>(model.FileCount()));
    return outcome;
}
