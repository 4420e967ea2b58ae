#include "cli/BatchRun.h"

#include <cstddef>
#include <optional>

#include "cli/BatchFileSystem.h"
#include "cli/BatchFolders.h"
#include "cli/CliOptions.h"
#include "core/NamePattern.h"
#include "core/TableFills.h"
#include "fileops/PathText.h"
#include "fileops/TagReader.h"

BatchOutcome::BatchOutcome(const FileSystem& platform, const Batch& batch)
    : m_batch(&batch),
      m_fileSystem(std::make_unique<BatchFileSystem>(platform, batch)),
      m_model(std::make_unique<RenameModel>(*m_fileSystem)) {}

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
    }
    return words;
}

OutputRow BatchOutcome::Row(std::size_t index) const {
    const PlanRow& row = m_model->Plan().Rows[index];
    const RowOutcome& report = m_model->Reports()[index];
    return {row.OldName, row.NewName, report,
            ReasonWithHint(report.Reason,
                           {row.OldName, row.NewName, m_model->OtherNameOfRow(index),
                            m_batch->Folder, row.Character},
                           m_model->Plan().Drive)};
}

RowCounts BatchOutcome::Counts() const {
    return m_started ? CountRows(m_model->Reports()) : RowCounts{};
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
    model.KeepsUndo = false;

    model.LoadFiles(load);
    outcome.m_loaded = !model.LoadedFolder().empty();
    if (!outcome.m_loaded) {
        return outcome;
    }
    if (options.FromTags) {
        FillFromTags(model, PlatformTagReader(), {}, readTags);
    }
    if (options.FromNames) {
        const NamePattern pattern(*options.FromNames, options.Naming, options.UnderscoresAsSpaces);
        FillFromNames(model, pattern, {});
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
