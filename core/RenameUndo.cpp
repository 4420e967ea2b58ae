/*
 * Takes back renames recorded in a journal and leaves the model showing the undo as a plan that
 * has run. UndoRename clears the last plan, then hands the record and each batch in its Together
 * to UndoOneBatch, with the span of table rows that belong to that batch's folder. UndoOneBatch
 * has UndoBatch move the files, turns each fate into a row outcome, and appends to m_plan.Rows and
 * m_reports in step, so one index serves both.
 */
#include <string>
#include <unordered_map>

#include "core/LibraryPart.h"
#include "core/RenameModel.h"
#include "core/RowReason.h"

RowOutcome OutcomeOfRecovery(const FileRecovery& recovery) {
    switch (recovery.Fate) {
        case FileFate::AlreadyThere:
            return {RowState::Unchanged};
        case FileFate::Moved:
            return {RowState::Renamed};
        case FileFate::Missing:
            return {RowState::Failed, RowReason::SourceMissing};
        case FileFate::Replaced:
            return {RowState::Failed, RowReason::ReplacedMeanwhile};
        // The one fate whose Failure is read; without one the row says OtherFailure.
        case FileFate::NotMoved:
            return {RowState::Failed,
                    recovery.Failure ? ReasonOf(*recovery.Failure) : RowReason::OtherFailure};
        case FileFate::FolderGone:
            return {RowState::Failed, RowReason::FolderGone};
    }
    return {RowState::Failed, RowReason::OtherFailure};
}

void RenameModel::UndoRename(UndoableRename& record) {
    // The list shows the undo as a plan of its own: each file from its new name to its old one.
    m_plan = RenamePlan{};
    // `record` is still read after this, so it must not live inside m_record.
    m_record = RenameRecord{};
    m_reports.clear();
    m_undoLineFolders.clear();
    const auto undoInItsFolder = [this](UndoableRename& batch) {
        int first = 1;
        int last = m_fileCount;
        if (m_subfoldersLoaded) {
            // With subfolders loaded the span starts out empty, 1 to 0. If no part has the batch's
            // folder, its files are still moved back but no cell is touched.
            first = 1;
            last = 0;
            for (const std::unique_ptr<LibraryPart>& part : m_parts) {
                if (part->Walked.Folder == batch.Batch.Value.Folder) {
                    first = part->FirstRow;
                    // The last row is included: a part at row 5 with 3 files spans 5 to 7.
                    last = part->FirstRow + part->Model.FileCount() - 1;
                }
            }
        }
        // Taken before the batch adds its lines, so the size is the index of its first line: after
        // a batch of 3 files the next starts at 3.
        m_undoLineFolders.emplace_back(m_plan.Rows.size(), batch.Batch.Value.Folder);
        UndoOneBatch(batch, first, last);
    };
    undoInItsFolder(record);
    for (UndoableRename& other : record.Together) {
        undoInItsFolder(other);
    }
    m_linesAreUndo = true;
}

void RenameModel::UndoOneBatch(UndoableRename& record, int firstRow, int lastRow) {
    BatchRecovery recovered = UndoBatch(m_fileSystem, m_journals, record.Batch);
    // Left alone, no file moved; each row says why below.
    const std::vector<FileRecovery> outcome =
        recovered ? std::move(*recovered)
                  : std::vector<FileRecovery>(record.Batch.Value.Files.size(),
                                              FileRecovery{FileFate::NotMoved, {}, {}, {}});
    const Journal& journal = record.Batch.Value;

    // A row still showing the file's old name needs nothing. A table loaded since shows the
    // names of the folder as they were, each on one row, so there the name finds the row.
    std::unordered_map<std::string, int> rowOfName;
    // Built at the first search and then kept. If two rows show the same name, emplace keeps the
    // upper one; 0 means no row, as rows count from 1.
    const auto findRow = [&](const std::string& name) {
        if (rowOfName.empty()) {
            for (int row = firstRow; row <= lastRow; ++row) {
                rowOfName.emplace(m_table.Cell(FileTable::OldFile, row), row);
            }
        }
        const auto found = rowOfName.find(name);
        return found == rowOfName.end() ? 0 : found->second;
    };
    // The row remembered in the record is tried first. It is used only if it shows the name the
    // file had before the undo; if it shows another file's name, the table has changed and the
    // name is searched for.
    const auto rowShowing = [&](std::size_t index, const std::string& name) {
        const int row = index < record.Rows.size() ? record.Rows[index] : 0;
        if (row >= firstRow && row <= lastRow) {
            const std::string& shown = m_table.Cell(FileTable::OldFile, row);
            if (shown == name) {
                return row;
            }
            if (shown == journal.Files[index].OldName) {
                return 0;
            }
        }
        return findRow(name);
    };

    // Rows are found on the table as it was before any cell changes.
    std::vector<int> rowToChange(outcome.size(), 0);
    // A separate pass, because after a swap of "a" and "b" writing "a" back into row 1 would let a
    // search for "a" stop there instead of at row 2.
    for (std::size_t index = 0; index < outcome.size(); ++index) {
        if (outcome[index].Fate == FileFate::Moved) {
            rowToChange[index] = rowShowing(index, outcome[index].NameBefore);
        }
    }
    for (std::size_t index = 0; index < outcome.size(); ++index) {
        const JournalFile& file = journal.Files[index];
        const FileRecovery& recovery = outcome[index];
        const RowOutcome report = recovered
                                      ? OutcomeOfRecovery(recovery)
                                      : RowOutcome{RowState::Failed, RowReason::RunningElsewhere};
        m_plan.Rows.push_back(
            {m_plan.Names.Keep(file.NewName), m_plan.Names.Keep(file.OldName), report});
        if (recovery.Fate == FileFate::Moved && rowToChange[index] != 0) {
            m_table.SetCell(FileTable::OldFile, rowToChange[index], file.OldName);
        }
        m_reports.push_back(report);
    }
}
