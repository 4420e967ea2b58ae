#include "cli/BatchRun.h"

#include <cstddef>
#include <utility>

#include "cli/BatchFileSystem.h"
#include "cli/BatchFolders.h"
#include "cli/CliOptions.h"

namespace {

RowOutcome OutcomeOf(RowState state) {
    switch (state) {
        case RowState::Ready:
            return RowOutcome::Ready;
        case RowState::Unchanged:
            return RowOutcome::Unchanged;
        case RowState::Conflict:
            return RowOutcome::WouldFail;
        case RowState::Renamed:
            return RowOutcome::Renamed;
        case RowState::Failed:
            return RowOutcome::Failed;
        case RowState::Cancelled:
            return RowOutcome::NotAttempted;
    }
    return RowOutcome::Failed;
}

}  // namespace

BatchOutcome RunBatch(const FileSystem& platform, const Batch& batch, const CliOptions& options,
                      const ProgressCallback& load, const ProgressCallback& rename) {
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
    // Each result line is the row's old name, " -> " and its new name.
    const std::vector<std::string>& lines = model.ResultLines();
    const std::vector<RowReport>& reports = model.Reports();
    outcome.Rows.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& old =
            model.Table().Cell(FileTable::OldFile, static_cast<int>(index) + 1);
        const RowOutcome rowOutcome = OutcomeOf(reports[index].State);
        // A row left alone by a stop needs no reason beyond its outcome.
        outcome.Rows.push_back(
            {old, lines[index].substr(old.size() + 4), rowOutcome,
             rowOutcome == RowOutcome::NotAttempted ? std::string() : reports[index].Reason});
    }
    return outcome;
}
