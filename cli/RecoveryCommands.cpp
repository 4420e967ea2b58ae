#include "cli/RecoveryCommands.h"

#include <utility>

#include "cli/CliOptions.h"
#include "cli/DryRun.h"
#include "core/BatchJournal.h"
#include "core/RenameModel.h"
#include "fileops/PathText.h"

namespace {

// The way a recovery of `journal` moves its files: an undo that was cut off runs the batch
// backward, so finishing it gives the old names.
bool GoesToOldNames(JournalAction action, JournalState state) {
    if (action == JournalAction::Undo) {
        return true;
    }
    return (action == JournalAction::RollBack) != (state == JournalState::Undoing);
}

}  // namespace

JournalOutcome::JournalOutcome(std::string folder, StoredJournal journal, bool toOldNames,
                               bool apply, std::vector<FileRecovery> files)
    : m_folder(std::move(folder)),
      m_journal(std::move(journal)),
      m_toOldNames(toOldNames),
      m_files(std::move(files)) {
    m_reports.reserve(m_files.size());
    for (const FileRecovery& recovery : m_files) {
        RowOutcome report = OutcomeOfRecovery(recovery);
        // A recovery that was only tried against memory tells what the real one would do.
        if (!apply) {
            report.State = report.State == RowState::Renamed  ? RowState::Ready
                           : report.State == RowState::Failed ? RowState::Conflict
                                                              : report.State;
        }
        m_reports.push_back(report);
    }
}

OutputRow JournalOutcome::Row(std::size_t index) const {
    const JournalFile& file = m_journal.Value.Files[index];
    const std::string& from = m_toOldNames ? file.NewName : file.OldName;
    const std::string& to = m_toOldNames ? file.OldName : file.NewName;
    return {from, to, m_reports[index],
            ReasonWithHint(m_reports[index].Reason,
                           {from, to, m_files[index].NameNow, m_folder, '\0'}, DriveRules{})};
}

RecoveryCommandResult RunRecoveryCommand(FileSystem& platform, StateFolder& journalFolder,
                                         const std::string& folder, const CliOptions& options) {
    DryStateFolder dryJournalFolder(journalFolder);
    JournalStore store(options.Apply ? journalFolder : dryJournalFolder);
    DryFileSystem dryFileSystem(platform);
    FileSystem& fileSystem = options.Apply ? platform : static_cast<FileSystem&>(dryFileSystem);

    // Journals name folders by their whole path.
    const std::string wholePath = AbsolutePath(folder);
    std::vector<JournalProblem> problems;
    if (store.RunningElsewhere(wholePath)) {
        return {std::nullopt, NoJournal::RunningElsewhere, std::move(problems)};
    }
    std::optional<StoredJournal> journal;
    if (options.Journal == JournalAction::Undo) {
        journal = store.LastComplete(wholePath, problems);
    } else {
        std::vector<StoredJournal> unfinished = store.Unfinished(wholePath, problems);
        if (!unfinished.empty()) {
            journal = std::move(unfinished.back());
        }
    }
    if (!journal) {
        return {std::nullopt,
                options.Journal == JournalAction::Undo ? NoJournal::NothingToUndo
                                                       : NoJournal::NotCutOff,
                std::move(problems)};
    }
    const bool toOldNames = GoesToOldNames(options.Journal, journal->Value.State);
    StoredJournal shown = *journal;
    BatchRecovery files =
        options.Journal == JournalAction::Undo
            ? UndoBatch(fileSystem, &store, *journal)
            : ResumeBatch(fileSystem, store, *journal,
                          options.Journal == JournalAction::Finish ? RecoveryWay::Finish
                                                                   : RecoveryWay::RollBack);
    if (!files) {
        return {std::nullopt, NoJournal::RunningElsewhere, std::move(problems)};
    }
    return {JournalOutcome(folder, std::move(shown), toOldNames, options.Apply, std::move(*files)),
            NoJournal::NothingToUndo, std::move(problems)};
}
