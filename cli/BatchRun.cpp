#include "cli/BatchRun.h"

#include <cstddef>
#include <optional>

#include "cli/BatchFileSystem.h"
#include "cli/BatchFolders.h"
#include "cli/CliOptions.h"
#include "cli/ReasonWords.h"
#include "core/NamePattern.h"
#include "core/TableFills.h"
#include "fileops/PathText.h"
#include "fileops/TagReader.h"

RowResult ResultOf(RowState state) {
    switch (state) {
        case RowState::Ready:
            return RowResult::Ready;
        case RowState::Unchanged:
            return RowResult::Unchanged;
        case RowState::Conflict:
            return RowResult::WouldFail;
        case RowState::Renamed:
            return RowResult::Renamed;
        case RowState::Failed:
            return RowResult::Failed;
        case RowState::Cancelled:
            return RowResult::NotAttempted;
        case RowState::LeftOut:
            return RowResult::LeftOut;
    }
    return RowResult::Failed;
}

BatchOutcome::BatchOutcome(const FileSystem& platform, const Batch& batch)
    : m_batch(&batch),
      m_fileSystem(std::make_unique<BatchFileSystem>(platform, batch)),
      m_model(std::make_unique<RenameModel>(*m_fileSystem)) {}

BatchOutcome::~BatchOutcome() = default;
BatchOutcome::BatchOutcome(BatchOutcome&&) noexcept = default;

std::size_t BatchOutcome::RowCount() const {
    return m_started ? m_model->Plan().Rows.size() : 0;
}

RowResult BatchOutcome::Result(std::size_t index) const {
    return ResultOf(m_model->Reports()[index].State);
}

OutputRow BatchOutcome::Row(std::size_t index) const {
    const PlanRow& row = m_model->Plan().Rows[index];
    const RowReport& report = m_model->Reports()[index];
    const RowResult result = Result(index);
    if (result == RowResult::LeftOut) {
        const auto tableRow = static_cast<std::size_t>(index) + 1;
        const bool unfilled =
            tableRow < m_unfilled.size() && m_unfilled[tableRow] != RowFillOutcome::Filled;
        return {row.OldName, row.NewName, result,
                unfilled ? UnfilledWords(m_unfilled[tableRow])
                         : LeftOutWords(m_model->KindOfRow(static_cast<int>(tableRow)))};
    }
    return {row.OldName, row.NewName, result,
            ReasonWords(report, row, m_model->OtherNameOfRow(index), m_batch->Folder,
                        m_model->Plan().Drive)};
}

RecordedBatch* BatchOutcome::PlannedBatch() {
    return m_planned ? m_model->PlannedBatch() : nullptr;
}

JournalSection BatchOutcome::PlannedSection() const {
    return m_model->PlannedSection();
}

// A row that no fill could fill would get the built-in texts, and its real name would become a
// placeholder name: it is left out, with the first fill's reason.
void BatchOutcome::LeaveOutUnfilled(const std::vector<FillReport>& fills) {
    if (fills.empty()) {
        return;
    }
    RenameModel& model = *m_model;
    m_unfilled.assign(static_cast<std::size_t>(model.FileCount()) + 1, RowFillOutcome::Filled);
    std::vector<bool> filled(m_unfilled.size(), false);
    for (auto fill = fills.rbegin(); fill != fills.rend(); ++fill) {
        for (const RowFill& row : fill->Rows) {
            const auto index = static_cast<std::size_t>(row.Row);
            filled[index] = filled[index] || row.Outcome == RowFillOutcome::Filled;
            m_unfilled[index] = row.Outcome;
        }
    }
    for (int row = 1; row <= model.FileCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (filled[index]) {
            m_unfilled[index] = RowFillOutcome::Filled;
        } else if (!model.IsLeftOut(row)) {
            model.SetLeftOut(row, true);
        } else {
            // Left out by the load already, for what the row is.
            m_unfilled[index] = RowFillOutcome::Filled;
        }
    }
}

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

    model.LoadFiles(load);
    outcome.m_loaded = !model.LoadedFolder().empty();
    if (!outcome.m_loaded) {
        return outcome;
    }
    if (options.IncludeHidden) {
        // The load left out only the folders and hidden files.
        for (int row = 1; row <= model.FileCount(); ++row) {
            model.SetLeftOut(row, false);
        }
    }
    std::vector<FillReport> fills;
    if (options.FromTags) {
        fills.push_back(FillFromTags(model, PlatformTagReader(), {}, readTags));
    }
    if (options.FromNames) {
        const NamePattern pattern(*options.FromNames, options.Naming, options.UnderscoresAsSpaces);
        fills.push_back(FillFromNames(model, pattern, {}));
    }
    if (!options.KeepUnfilled) {
        outcome.LeaveOutUnfilled(fills);
    }
    if (!options.Apply) {
        model.Preview();
        outcome.m_started = true;
        return outcome;
    }
    // A load cannot be cut short, so a stop asked for meanwhile is answered here.
    if (rename(0, static_cast<std::size_t>(model.FileCount()))) {
        model.PlanRename();
        outcome.m_planned = true;
    }
    return outcome;
}

void CarryOutBatch(BatchOutcome& outcome, const ProgressCallback& rename) {
    if (!outcome.m_planned) {
        return;
    }
    outcome.m_model->CarryOutPlannedRename(rename);
    outcome.m_planned = false;
    outcome.m_started = true;
}

void RefuseBatch(BatchOutcome& outcome, RowReason reason) {
    if (!outcome.m_planned) {
        return;
    }
    outcome.m_model->RefusePlannedRename(reason);
    outcome.m_planned = false;
    outcome.m_started = true;
}
