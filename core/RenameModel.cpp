#include "core/RenameModel.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/Fields.h"
#include "core/KeptCells.h"
#include "core/LibraryPart.h"
#include "core/RenameRun.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/TemporaryName.h"

#ifdef _WIN32
const char* const StartFolderPath = "C:\\TEMP\\RIP";
#else
const char* const StartFolderPath = "/tmp/RIP";
#endif

RenameModel::RenameModel(FileSystem& fileSystem)
    : FolderPath(StartFolderPath), m_fileSystem(fileSystem) {
    m_table.SetCell(FileTable::OldFile, 0, "Old File");
    for (const FieldInfo& field : kFields) {
        m_table.SetCell(field.Column, 0, std::string(field.ColumnTitle));
    }
}

std::unique_ptr<Folder> RenameModel::MakePlan(AfterPlan after,
                                              std::vector<std::string>* folderNames) {
    std::unique_ptr<Folder> folder;
    FolderListing listing;
    FolderEntries entries;  // a listing of the plan's own, where the load's no longer holds
    if (m_fileCount > 0) {
        folder = m_fileSystem.OpenFolder(m_loadedFolder);
    }
    if (folder) {
        listing.FolderOpened = true;
        const std::optional<FolderStamp> stamp = folder->Stamp();
        // An entry made within the clock tick of the load's listing can leave the stamp as it
        // was (PosixFolder::Stamp): it is never replaced all the same, as every move is checked
        // again by the no-replace call itself.
        if (LoadListingHolds(stamp)) {
            listing.Names.reserve(static_cast<std::size_t>(m_fileCount) + m_otherEntries.size());
            for (int row = 1; row <= m_fileCount; ++row) {
                listing.Names.push_back(m_table.Cell(FileTable::OldFile, row));
            }
            listing.Names.insert(listing.Names.end(), m_otherEntries.begin(), m_otherEntries.end());
            if (!m_rowInodes.empty()) {
                listing.Inodes =
                    after == AfterPlan::DropLoadListing ? std::move(m_rowInodes) : m_rowInodes;
                listing.Inodes.resize(listing.Names.size());  // the others' are not asked for
                listing.Device = stamp->Device;
            }
            if (folderNames != nullptr) {
                *folderNames = m_folderEntries;
            }
        } else {
            entries = m_fileSystem.ListFolder(m_loadedFolder);
            listing.Names.assign(entries.Names.begin(), entries.Names.end());
            // The inode numbers tell files only on a drive that keeps them, which is where the
            // opened folder gives a stamp, and only when the listing was of the same folder.
            if (stamp && entries.Stamp && entries.Stamp->Device == stamp->Device &&
                entries.Stamp->Inode == stamp->Inode) {
                listing.Inodes = std::move(entries.Inodes);
                listing.Device = stamp->Device;
            }
            if (folderNames != nullptr) {
                *folderNames = std::move(entries.Folders);
            }
        }
        listing.IsTakenByOther = [&folder](const std::string& name, const std::string& own) {
            return folder->IsTakenByOther(name, own);
        };
        listing.Drive = folder->Drive();
        listing.WhyNoRenames = folder->WhyNoRenames();
    }
    // The last plan and record go first, so that two plans of a large folder are never held
    // at once.
    m_plan = {};
    m_record = {};
    m_reports.clear();
    m_linesAreUndo = false;
    m_plan = MakeRenamePlan(m_table, m_fileCount, Options, listing, NewBatchNumber(), m_leftOut);
    m_reports.reserve(m_plan.Rows.size());
    m_nameWarnings.clear();
    m_nameWarnings.reserve(m_plan.Rows.size());
    for (const PlanRow& row : m_plan.Rows) {
        m_reports.push_back(row.Outcome);
        m_nameWarnings.push_back(WarningOfName(row.NewName));
    }
    if (after == AfterPlan::DropLoadListing) {
        DropLoadListing();
    }
    return folder;
}

bool RenameModel::LoadListingHolds(const std::optional<FolderStamp>& now) const {
    return m_loadStamp && now == m_loadStamp &&
           m_table.WriteCount(FileTable::OldFile) == m_oldFileWrites;
}

void RenameModel::KeepLoadListing(EntryListing& listing) {
    m_loadStamp = listing.Stamp;
    m_oldFileWrites = m_table.WriteCount(FileTable::OldFile);
    m_rowInodes = std::move(listing.Inodes);
    m_otherEntries = std::move(listing.Others);
    m_otherEntries.insert(m_otherEntries.end(), listing.Leftovers.begin(), listing.Leftovers.end());
    m_folderEntries = std::move(listing.Folders);
}

void RenameModel::DropLoadListing() {
    m_loadStamp.reset();
    m_rowInodes = std::vector<std::uint64_t>();
    m_otherEntries = std::vector<std::string>();
    m_folderEntries = std::vector<std::string>();
}

std::string RenameModel::ResultLine(std::size_t index) const {
    const PlanRow& row = m_plan.Rows[index];
    std::string line;
    if (m_subfoldersLoaded) {
        const std::string& folder = FolderOfLine(index);
        if (folder != m_loadedFolder) {
            line =
                AddBackslash(std::string_view(folder).substr(AddBackslash(m_loadedFolder).size()));
        }
    }
    line.reserve(line.size() + row.OldName.size() + 4 + row.NewName.size());
    // An undo's line names the file by the name it gets back, as the rename's line did.
    if (m_linesAreUndo) {
        return line.append(row.NewName).append(" <- ").append(row.OldName);
    }
    return line.append(row.OldName).append(" -> ").append(row.NewName);
}

std::string_view RenameModel::OtherNameOfRow(std::size_t index) const {
    const auto found = m_record.OtherNames.find(index);
    return found == m_record.OtherNames.end() ? std::string_view() : found->second;
}

void RenameModel::Preview() {
    if (m_subfoldersLoaded) {
        HandRowsToParts();
        for (const std::unique_ptr<LibraryPart>& part : m_parts) {
            part->Model.Preview();
        }
        GatherParts();
        return;
    }
    std::vector<std::string> folderNames;
    MakePlan(AfterPlan::KeepLoadListing, &folderNames);
    FindFolderRows(folderNames);
}

// A reservation holds no song, only the program's marker, so it is removed; a file under a
// temporary name is a song on its way, which the journal gives its name back, and stays.
std::vector<std::string> RenameModel::LeftoversAfterClearingReservations(
    const std::string& folder, const std::vector<std::string>& leftovers) {
    if (leftovers.empty()) {
        return {};
    }
    const std::unique_ptr<Folder> opened = m_fileSystem.OpenFolder(folder);
    std::vector<std::string> left;
    for (const std::string& name : leftovers) {
        if (!opened || !opened->RemoveLeftReservation(name, false)) {
            left.push_back(name);
        }
    }
    return left;
}

std::vector<HiddenFile> RenameModel::HiddenFiles(std::string_view stem) const {
    if (m_subfoldersLoaded) {
        return HiddenFilesOfParts(stem);
    }
    if (m_leftovers.empty()) {
        return {};
    }
    std::vector<std::string> listed;
    listed.reserve(static_cast<std::size_t>(m_fileCount) + m_otherEntries.size());
    for (int row = 1; row <= m_fileCount; ++row) {
        listed.push_back(m_table.Cell(FileTable::OldFile, row));
    }
    listed.insert(listed.end(), m_otherEntries.begin(), m_otherEntries.end());
    return FindHiddenFiles(m_journals, m_loadedFolder, m_leftovers, listed, stem);
}

std::vector<std::string> RenameModel::GiveBackHiddenFiles(const std::vector<HiddenFile>& files,
                                                          std::string_view stem) {
    if (m_subfoldersLoaded) {
        return GiveBackHiddenFilesOfParts(files, stem);
    }
    const std::unique_ptr<Folder> opened = m_fileSystem.OpenFolder(m_loadedFolder);
    if (!opened) {
        return std::vector<std::string>(files.size());
    }
    return ::GiveBackHiddenFiles(*opened, files, stem);
}

LoadOutcome RenameModel::LoadFiles(const ProgressCallback& progress) {
    const std::string folder = RemoveBackslash(FolderPath);
    if (!m_fileSystem.DirExists(folder)) {
        switch (m_fileSystem.KindOfPath(folder)) {
            case PathKind::NotAFolder:
                return LoadOutcome::NotAFolder;
            case PathKind::Unreadable:
                m_loadFailure = ListingFailure::NoPermission;
                return LoadOutcome::CannotRead;
            case PathKind::Missing:
            case PathKind::Folder:  // gone and back between the two questions: missing then
                return LoadOutcome::NoSuchFolder;
        }
    }
    if (IncludeSubfolders) {
        return LoadLibrary(folder, progress);
    }
    EntryListing listing = m_fileSystem.ListEntries(AddBackslash(folder) + "*.mp3");
    if (listing.Failure) {
        // A folder that cannot be read is not an empty one: the table stays as it was.
        m_loadFailure = listing.Failure;
        return LoadOutcome::CannotRead;
    }
    // A load of the folder already loaded gives each file back what was typed or filled for
    // it; a load of another folder keeps nothing of the last one's rows.
    // After a load with sub-folders, the loaded folder's own rows come first.
    const int keptRows = !m_subfoldersLoaded ? m_fileCount
                         : m_parts.empty() || !m_parts.front()->Relative.empty()
                             ? 0
                             : m_parts.front()->Model.FileCount();
    const KeptCells kept =
        folder == m_loadedFolder ? KeptCells(m_table, keptRows, m_loadedDefaults) : KeptCells();
    ClearLibrary();
    const auto count = static_cast<int>(listing.Names.size());
    // The names move into their column first and their list goes, so that a large folder's
    // list is never held beside all the other columns.
    m_table.ReserveRows(FileTable::OldFile, count + 1);
    for (int row = 1; row <= count; ++row) {
        m_table.SetCell(FileTable::OldFile, row, std::move(listing.Names[row - 1]));
    }
    listing.Names = std::vector<std::string>();  // "= {}" would keep the room
    m_table.ReserveRows(FileTable::Track, count + 1);
    // Every row starts with the same Artist and Title, held once.
    m_table.FillCells(FileTable::Artist, 1, count, DefaultArtist);
    m_table.FillCells(FileTable::Title, 1, count, DefaultTitle);
    m_fileCount = 0;
    for (int row = 1; row <= count; ++row) {
        m_fileCount = row;
        m_table.SetRowCount(row + 1);
        m_table.SetCell(FileTable::Track, row, TrackNumberText(row));
        if (progress) {
            // A load is not cancelled half-way: the table would hold a mix of two folders.
            progress(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
        }
    }
    if (m_fileCount > 0) {
        m_table.SetRowCount(m_fileCount + 1);
    }
    // The columns after Title get nothing from a file's name: they start empty.
    for (int column = FileTable::Title + 1; column < FileTable::ColumnCount; ++column) {
        m_table.FillCells(column, 1, count, std::string());
    }
    kept.PutBack(m_table, count);
    m_loadedDefaults = {DefaultArtist, DefaultTitle};
    m_loadedFolder = folder;
    // What was planned, summed up and marked belonged to the rows of the previous load.
    m_plan = {};
    m_record = {};
    m_reports.clear();
    m_linesAreUndo = false;
    m_nameWarnings.clear();
    m_loadFailure.reset();
    m_leftOut.clear();
    m_leftOutReasons.clear();
    m_folderRows.clear();
    m_leftovers = LeftoversAfterClearingReservations(folder, listing.Leftovers);
    KeepLoadListing(listing);
    // A folder or a hidden file whose name ends in ".mp3" is listed and marked, but it is no
    // song the user meant to rename: it starts left out, and the user may put it back. The
    // platform's scan tells the folders where it gives a stamp; elsewhere they are asked for.
    FindFolderRows(m_loadStamp ? m_folderEntries : m_fileSystem.FindFolders(folder));
    for (int row = 1; row <= m_fileCount; ++row) {
        if (KindOfRow(row) != RowKind::File) {
            SetLeftOut(row, true);
        }
    }
    return m_fileCount > 0 ? LoadOutcome::Loaded : LoadOutcome::NoMp3Files;
}

void RenameModel::SetLeftOut(int row, bool leftOut) {
    if (row < 1 || row > m_fileCount) {
        return;
    }
    if (m_leftOut.size() <= static_cast<std::size_t>(row)) {
        m_leftOut.resize(static_cast<std::size_t>(m_fileCount) + 1);
    }
    m_leftOut[static_cast<std::size_t>(row)] = leftOut;
    if (static_cast<std::size_t>(row) < m_leftOutReasons.size()) {
        m_leftOutReasons[static_cast<std::size_t>(row)] = LeftOutReason::ByChoice;
    }
}

void RenameModel::LeaveOut(int row, LeftOutReason reason) {
    SetLeftOut(row, true);
    if (row < 1 || row > m_fileCount) {
        return;
    }
    if (m_leftOutReasons.size() <= static_cast<std::size_t>(row)) {
        m_leftOutReasons.resize(static_cast<std::size_t>(m_fileCount) + 1, LeftOutReason::ByChoice);
    }
    m_leftOutReasons[static_cast<std::size_t>(row)] = reason;
}

LeftOutReason RenameModel::WhyLeftOut(int row) const {
    if (row >= 1 && static_cast<std::size_t>(row) < m_leftOutReasons.size() &&
        m_leftOutReasons[static_cast<std::size_t>(row)] != LeftOutReason::ByChoice) {
        return m_leftOutReasons[static_cast<std::size_t>(row)];
    }
    return LeftOutReasonOf(KindOfRow(row));
}

RowCounts RenameModel::Counts() const {
    // The lines of a plan are the table's rows in order; an undo's leave none out.
    std::vector<LeftOutReason> reasons;
    if (!m_linesAreUndo) {
        reasons.reserve(m_reports.size());
        for (std::size_t line = 0; line < m_reports.size(); ++line) {
            reasons.push_back(m_reports[line].State == RowState::LeftOut
                                  ? WhyLeftOut(static_cast<int>(line) + 1)
                                  : LeftOutReason::ByChoice);
        }
    }
    return CountRows(m_reports, reasons);
}

bool RenameModel::IsLeftOut(int row) const {
    return row >= 1 && row <= m_fileCount && static_cast<std::size_t>(row) < m_leftOut.size() &&
           m_leftOut[static_cast<std::size_t>(row)];
}

RowKind RenameModel::KindOfRow(int row) const {
    if (row >= 1 && static_cast<std::size_t>(row) < m_folderRows.size() &&
        m_folderRows[static_cast<std::size_t>(row)]) {
        return RowKind::Folder;
    }
    const std::string& name = m_table.Cell(FileTable::OldFile, row);
    return !name.empty() && name.front() == '.' ? RowKind::Hidden : RowKind::File;
}

void RenameModel::FindFolderRows(const std::vector<std::string>& folderNames) {
    m_folderRows.assign(static_cast<std::size_t>(m_fileCount) + 1, false);
    if (folderNames.empty()) {
        return;
    }
    const std::unordered_set<std::string_view> folders(folderNames.begin(), folderNames.end());
    for (int row = 1; row <= m_fileCount; ++row) {
        m_folderRows[static_cast<std::size_t>(row)] =
            folders.count(m_table.Cell(FileTable::OldFile, row)) != 0;
    }
}

void RenameModel::Rename(const ProgressCallback& progress) {
    if (m_subfoldersLoaded) {
        RenameLibrary(progress);
        return;
    }
    RenameModel* const folders[] = {this};
    RunSteps steps;
    steps.Progress = progress;
    RunRename(folders, m_journals, steps);
}

void RenameModel::PlanRename() {
    m_lastRename.reset();
    m_planJournal = PlanJournal{};
    // The folder is about to change.
    const std::unique_ptr<Folder> folder = MakePlan(AfterPlan::DropLoadListing);
    m_planned = folder != nullptr;
    m_plannedStamp = folder ? folder->Stamp() : std::nullopt;
    if (!folder) {
        return;
    }
    // The batch: every file that moves, each step in the order the plan makes them, for the
    // run's journal to write before the first.
    m_planJournal = JournalOfPlan(m_plan, *folder);
    if (m_planJournal.Empty()) {
        return;
    }
    std::vector<int> rows;
    rows.reserve(m_planJournal.Rows.size());
    for (const std::uint32_t row : m_planJournal.Rows) {
        rows.push_back(static_cast<int>(row) + 1);
    }
    m_lastRename = UndoableRename{{{}, StartBatch(m_loadedFolder), 0}, std::move(rows), {}};
}

RecordedBatch* RenameModel::PlannedBatch() {
    return m_planned && m_lastRename ? &m_lastRename->Batch : nullptr;
}

void RenameModel::CarryOutPlannedRename(const ProgressCallback& progress) {
    std::unique_ptr<Folder> folder = m_planned ? m_fileSystem.OpenFolder(m_loadedFolder) : nullptr;
    // A run keeps no folder open between its plans and their moves, so that a thousand folders
    // need no thousand descriptors. Where the drive gives folders a stamp (Folder::Stamp), a
    // folder put in the planned one's place meanwhile is told apart and nothing in it is
    // touched; elsewhere the moves still replace nothing, whichever folder they find.
    const auto sameFolder = [this](const std::optional<FolderStamp>& now) {
        return now.has_value() == m_plannedStamp.has_value() &&
               (!now ||
                (now->Device == m_plannedStamp->Device && now->Inode == m_plannedStamp->Inode));
    };
    if (folder && !sameFolder(folder->Stamp())) {
        folder.reset();
    }
    m_planned = false;
    // The run's journal is written: what it was written from is of no more use, but for what
    // an undo in this window needs.
    KeepPlanJournalForUndo();
    CarryOut(folder.get(), progress);
}

void RenameModel::CarryOut(Folder* folder, const ProgressCallback& progress) {
    if (folder != nullptr) {
        m_record = CarryOutPlan(m_plan, *folder, progress);
        // Before the journal is marked complete.
        if (!m_plan.Moves.empty()) {
            folder->SyncEntries();
        }
        for (std::size_t index = 0; index < m_reports.size(); ++index) {
            // A left-out row's file stays as an unchanged row's does; its report says why.
            if (m_reports[index].State != RowState::LeftOut) {
                m_reports[index].State = m_record.Rows[index].State;
                m_reports[index].Reason = m_record.Rows[index].Reason;
            }
            // The table shows the files as they are now, so that the next plan finds them.
            if (m_reports[index].State == RowState::Renamed) {
                m_table.SetCell(FileTable::OldFile, static_cast<int>(index) + 1,
                                std::string(m_plan.Rows[index].NewName));
            }
        }
    } else {
        FailMovingRows(RowReason::FolderGone);
    }
}

void RenameModel::RefusePlannedRename(RowReason reason) {
    m_planned = false;
    m_planJournal = PlanJournal{};
    FailMovingRows(reason);
}

void RenameModel::FailMovingRows(RowReason reason) {
    for (RowOutcome& report : m_reports) {
        if (report.State == RowState::Ready) {
            report.Reason = reason;
        }
        const bool stays = report.State == RowState::Unchanged || report.State == RowState::LeftOut;
        report.State = stays ? report.State : RowState::Failed;
    }
}

JournalSection RenameModel::PlannedSection() const {
    return SectionOf(m_plan, m_planJournal, m_lastRename->Batch.Value);
}

void RenameModel::KeepPlanJournalForUndo() {
    if (m_lastRename && KeepsUndo) {
        m_lastRename->Batch.Value.Files = FilesOf(m_plan, m_planJournal);
        m_lastRename->Batch.Value.Steps = std::move(m_planJournal.Steps);
    }
    m_planJournal = PlanJournal{};
}

std::optional<UndoableRename> RenameModel::TakeLastRename() {
    std::optional<UndoableRename> record = std::move(m_lastRename);
    m_lastRename.reset();
    // A batch refused before its first move has nothing to undo.
    if (record && (record->Batch.Value.Files.empty() ||
                   record->Batch.Value.State != JournalState::Complete)) {
        return std::nullopt;
    }
    return record;
}
