#include "cli/BatchRun.h"

#include <cstddef>

#include "cli/BatchFileSystem.h"
#include "cli/BatchFolders.h"
#include "cli/CliOptions.h"
#include "cli/ReasonWords.h"
#include "core/NamePattern.h"
#include "core/TableFills.h"
#include "fileops/TagReader.h"

namespace {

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
    }
    return RowResult::Failed;
}

}  // namespace

BatchOutcome RunBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                      const ProgressCallback& load, const ProgressCallback& readTags,
                      const ProgressCallback& rename) {
    BatchFileSystem fileSystem(platform, batch);
    RenameModel model(fileSystem);
    model.FolderPath = batch.Folder;
    model.DefaultArtist = options.DefaultArtist;
    model.DefaultTitle = options.DefaultTitle;
    model.Options = options.Naming;

    BatchOutcome outcome;
    model.LoadFiles(load);
    outcome.Loaded = !model.LoadedFolder().empty();
    if (!outcome.Loaded) {
        return outcome;
    }
    if (options.FromTags) {
        FillFromTags(model, PlatformTagReader(), {}, readTags);
    }
    if (options.FromNames) {
        const NamePattern pattern(*options.FromNames, options.Naming, options.UnderscoresAsSpaces);
        FillFromNames(model, pattern, {});
    }
    if (options.Apply) {
        // A load cannot be cut short, so a stop asked for meanwhile is answered here.
        if (!rename(0, static_cast<std::size_t>(model.FileCount()))) {
            return outcome;
        }
        model.Rename(rename);
    } else {
        model.Preview();
    }

    outcome.Started = true;
    const std::vector<PlanRow>& rows = model.Plan().Rows;
    const std::vector<RowReport>& reports = model.Reports();
    outcome.Rows.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        outcome.Rows.push_back(
            {rows[index].OldName, rows[index].NewName, ResultOf(reports[index].State),
             ReasonWords(reports[index], rows[index], model.OtherNameOfRow(index), batch.Folder)});
    }
    return outcome;
}
