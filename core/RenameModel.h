#pragma once

// The window's state and actions over one loaded folder, with no widget: the table, the plan
// of the last action and its outcome per row. The command line runs one such model per folder;
// a load with sub-folders makes one per folder too, and shows all their rows in this one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BatchJournal.h"
#include "core/FileTable.h"
#include "core/HiddenFiles.h"
#include "core/KeptCells.h"
#include "core/LeftOutReason.h"
#include "core/LoadOutcome.h"
#include "core/NewNameBuilder.h"
#include "core/PlanJournal.h"
#include "core/Progress.h"
#include "core/RenamePlan.h"
#include "core/RowCounts.h"
#include "core/TemplateWarnings.h"
#include "fileops/FileSystem.h"

class JournalStore;
struct LibraryPart;

// How one file of an undo, a finish or a roll-back is reported as a row that was renamed.
RowOutcome OutcomeOfRecovery(const FileRecovery& recovery);

// A Rename as the window keeps it for its undo: the batch, and the table row each of its files
// was on (row 0 for a batch read back from its journal).
struct UndoableRename {
    RecordedBatch Batch;
    std::vector<int> Rows;
    // With sub-folders loaded, the batches of the other folders that the same Rename moved,
    // undone with this one.
    std::vector<UndoableRename> Together;
};

// The window's state and its actions, with no widget in it. The window copies its controls'
// texts and check states into the public inputs before each action and shows Table(),
// ResultLine() and Reports() after it; its summary is counted from Reports() (core/RowCounts.h).
class RenameModel {
public:
    // The creation step: initial inputs and the header texts of the table.
    explicit RenameModel(FileSystem& fileSystem);
    ~RenameModel();

    // Inputs, mirroring the window's boxes.
    std::string FolderPath;
    std::string DefaultArtist{kDefaultArtist};
    std::string DefaultTitle{kDefaultTitle};
    NamingOptions Options;
    // Whether Load files also lists every folder below FolderPath that holds .mp3 files.
    bool IncludeSubfolders = false;

    // Lists rows 1 to FileCount() as "old -> new" from the plan a Rename would carry out now:
    // the rows it would refuse and the rows that go through in a chain or a cycle are marked,
    // and so are the rows that are folders. Reads the folder's listing and its sub-folders'
    // once, asks the drive only about a new name that differs from a listed one in letter case
    // alone, and changes nothing.
    void Preview();

    // Lists the ".mp3" entries of FolderPath into the table and sets FileCount(); what an
    // interrupted rename left there (fileops/Leftovers.h) is no row but is counted in
    // LeftoverCount(). A path that is not a folder changes nothing, and neither does a folder
    // that cannot be read, whose LoadFailure() says why; any other folder, even one without a
    // row, becomes the loaded one, and its load clears the previous result lines, outcomes and
    // left-out marks; its rows that are folders or hidden entries start left out. Every row gets
    // its track number, the default Artist and Title and empty other cells, except that a load of
    // the folder already loaded gives each file the cells typed or filled for it (KeptCells).
    //
    // With IncludeSubfolders, the load walks down from the folder (core/BatchFolders.h) and
    // lists the folder and every folder below it that holds .mp3 files, each a batch of its
    // own as a command-line run over them makes it: each folder's rows in a block, numbered on
    // their own, and every action works over all of them, each file only ever moved inside its
    // own folder. The walk and the listing can be stopped (LoadOutcome::Stopped) before the
    // table changes; a folder below that cannot be read is in UnreadableFolders().
    LoadOutcome LoadFiles(const ProgressCallback& progress = {});

    // Makes the plan afresh, as Preview does, and carries it out inside the folder of the last
    // successful load, never replacing a file, as a run of this one folder (core/RenameRun.h);
    // each row's outcome is in Reports(), and each renamed row's Old File cell shows its new
    // name. Stopping takes effect between chains and cycles. The batch's journal is written
    // before the first move when there is a store; TakeLastRename() has it. With sub-folders
    // loaded, it is one run of every folder, each file moved only inside its own, and the
    // progress counts the rows of all of them.
    void Rename(const ProgressCallback& progress = {});

    // A rename in the halves a run (core/RenameRun.h) carries out, so that a run over several
    // folders writes one journal for all their batches between them. PlanRename makes the plan,
    // as Rename does, and the batch's journal entry with each file's identity, writing nothing;
    // PlannedBatch() is that batch (its folder, start and, once recorded, its file), or nullptr
    // when nothing moves; CarryOutPlannedRename opens the folder again and carries the plan
    // out, failing every row when another folder has taken the planned one's place (told where
    // the drive gives folders a stamp).
    void PlanRename();
    RecordedBatch* PlannedBatch();
    // The planned batch's files and steps as the run's journal writes them, viewing the plan;
    // only while PlannedBatch() is not nullptr.
    JournalSection PlannedSection() const;
    void CarryOutPlannedRename(const ProgressCallback& progress = {});
    // Instead of carrying the plan out: every row that would move fails for `reason`, and
    // nothing moves.
    void RefusePlannedRename(RowReason reason);

    // Whether a rename keeps a copy of its files' names for TakeLastRename, as the window does
    // for its undo; a command-line run undoes from the journal alone.
    bool KeepsUndo = true;

    // Where Rename writes its journals; none by default.
    void UseJournals(JournalStore* store) { m_journals = store; }

    // The last Rename that moved anything, once; its batch's FileName is empty when its journal
    // could not be written.
    std::optional<UndoableRename> TakeLastRename();

    // Gives the files of `record` their old names again. Only the Old File cells of rows that
    // show a file under the name it was moved back from change; the list shows, per file,
    // "old <- new" and whether it went back or why not (a row Renamed when it went back), and
    // the summary how many names were given back.
    void UndoRename(UndoableRename& record);
    // Whether the result lines are of an undo.
    bool LinesAreUndo() const { return m_linesAreUndo; }

    FileTable& Table() { return m_table; }
    const FileTable& Table() const { return m_table; }
    int FileCount() const { return m_fileCount; }
    // "old -> new" for each row of the last action, made from the plan when asked for; with
    // sub-folders loaded, the old name of a file below the loaded folder begins with its
    // folder's path below it.
    std::size_t ResultLineCount() const { return m_plan.Rows.size(); }
    std::string ResultLine(std::size_t index) const;
    // The whole path of the folder a result line's file is in.
    const std::string& FolderOfLine(std::size_t index) const;
    // One outcome per result line. Preview gives Ready, Unchanged or Conflict; Rename gives
    // Renamed, Unchanged, Failed or Cancelled; both give LeftOut for a row the user left out of
    // the batch.
    const std::vector<RowOutcome>& Reports() const { return m_reports; }
    // The plan the last action showed or carried out: the rows' old and new names among it.
    const RenamePlan& Plan() const { return m_plan; }
    // With KeptBothNames or LeftUnderTemporaryName, the other name the row's file bears.
    std::string_view OtherNameOfRow(std::size_t index) const;
    // Why the last load that returned LoadOutcome::CannotRead could not read the folder.
    std::optional<ListingFailure> LoadFailure() const { return m_loadFailure; }
    // Files of the loaded folder under the program's temporary names or reservations, which
    // an interrupted rename left and Load lists as no row.
    // With sub-folders loaded, those of every folder, each named by its path below the loaded
    // one.
    std::size_t LeftoverCount() const;
    // Of the loaded folder's leftovers of an interrupted rename, the files under temporary names
    // that no unfinished journal will give a name, each with the name it would get back
    // (core/HiddenFiles.h), `stem` being the words' name for a recovered file.
    std::vector<HiddenFile> HiddenFiles(std::string_view stem) const;
    // Gives them back in the loaded folder: the name each got, or empty where it kept its
    // hidden one. A Load afterwards shows them as rows.
    std::vector<std::string> GiveBackHiddenFiles(const std::vector<HiddenFile>& files,
                                                 std::string_view stem);
    // Whether the last Rename's drive went away half way, which leaves its batch unfinished.
    bool LostItsDrive() const { return m_record.DriveGone; }
    // The folder Rename works in; empty until a load succeeds.
    const std::string& LoadedFolder() const { return m_loadedFolder; }
    // Whether the last load walked down from the loaded folder, and over how many folders
    // its rows are; the folders it covers, each by its whole path: the loaded one, then those
    // below it that gave rows (none before a load).
    bool LoadedSubfolders() const { return m_subfoldersLoaded; }
    std::size_t RowFolderCount() const;
    std::vector<std::string> RowFolders() const;
    // A row's folder relative to the loaded one ("" for the loaded one itself), and its file
    // by its whole path.
    std::string_view FolderOfRow(int row) const;
    std::string PathOfRow(int row) const;
    // The folders below the loaded one that the last load could not read.
    const std::vector<std::string>& UnreadableFolders() const { return m_unreadableFolders; }

    // A left-out row keeps its result line, marked LeftOut, and is never renamed. Rows are
    // table rows 1 to FileCount(); a load puts every plain file back in.
    void SetLeftOut(int row, bool leftOut);
    bool IsLeftOut(int row) const;
    // Leaves `row` out for `reason`, which WhyLeftOut tells from then on.
    void LeaveOut(int row, LeftOutReason reason);
    // Why a left-out row is out: the reason it was left out for, else what the row is (a folder,
    // a hidden entry), else the user's choice.
    LeftOutReason WhyLeftOut(int row) const;
    // The counts of Reports(), the left-out rows among them by reason.
    RowCounts Counts() const;
    // Hidden is told by the name; Folder by the listing of the load, and again by each
    // Preview's.
    RowKind KindOfRow(int row) const;
    // One per result line: what looks wrong with the line's new name.
    const std::vector<NameWarning>& NameWarnings() const { return m_nameWarnings; }

private:
    // The sub-folder side of the actions, in RenameModelLibrary.cpp: the load of the tree, the
    // rows handed to each folder's own model, and their plans and outcomes gathered back into
    // this one's table and lines.
    LoadOutcome LoadLibrary(const std::string& folder, const ProgressCallback& progress);
    void HandRowsToParts();
    void GatherParts();
    void RenameLibrary(const ProgressCallback& progress);
    void ClearLibrary();
    // The part whose rows hold table row `row`; nullptr without sub-folders loaded.
    const LibraryPart* PartOfRow(int row) const;
    // Undoes one batch, its rows between `firstRow` and `lastRow`, appending its lines.
    void UndoOneBatch(UndoableRename& record, int firstRow, int lastRow);
    void ClearActionLines();
    std::vector<HiddenFile> HiddenFilesOfParts(std::string_view stem) const;
    std::vector<std::string> GiveBackHiddenFilesOfParts(const std::vector<HiddenFile>& files,
                                                        std::string_view stem);

    std::vector<std::string> LeftoversAfterClearingReservations(
        const std::string& folder, const std::vector<std::string>& leftovers);
    // Whether what the last load saw of the folder still serves after a plan: not once the
    // folder is about to change, and then it goes as soon as the plan is made.
    enum class AfterPlan { KeepLoadListing, DropLoadListing };
    // Makes m_plan from the current inputs and lists it; the folder stays open for a Rename.
    // `folderNames`, when given, receives the listed entries that are folders.
    std::unique_ptr<Folder> MakePlan(AfterPlan after,
                                     std::vector<std::string>* folderNames = nullptr);
    // Whether what the last load saw still stands for the rows and the folder, whose stamp is
    // `now`.
    bool LoadListingHolds(const std::optional<FolderStamp>& now) const;
    void KeepLoadListing(EntryListing& listing);
    void DropLoadListing();
    void FindFolderRows(const std::vector<std::string>& folderNames);
    // With KeepsUndo, the batch of the last Rename takes a copy of its files' names, which its
    // undo needs after the plan is gone; what the journal was written from goes either way.
    void KeepPlanJournalForUndo();
    // Carries out m_plan in `folder`, or fails every row that would move when there is none.
    void CarryOut(Folder* folder, const ProgressCallback& progress);
    void FailMovingRows(RowReason reason);

    FileSystem& m_fileSystem;
    FileTable m_table;
    int m_fileCount = 0;
    std::string m_loadedFolder;
    LoadedDefaults m_loadedDefaults;  // what the last load wrote into every row
    // Those still there after the reservations went.
    std::vector<std::string> m_leftovers;
    std::vector<RowOutcome> m_reports;
    RenamePlan m_plan;
    RenameRecord m_record;
    std::vector<NameWarning> m_nameWarnings;
    std::optional<ListingFailure> m_loadFailure;
    bool m_linesAreUndo = false;  // the result lines are of an undo
    JournalStore* m_journals = nullptr;
    std::optional<UndoableRename> m_lastRename;
    PlanJournal m_planJournal;                  // of m_lastRename, until its moves begin
    bool m_planned = false;                     // PlanRename opened the folder and made m_plan
    std::optional<FolderStamp> m_plannedStamp;  // of the folder PlanRename opened
    // Indexed by table row; rows beyond the end are neither.
    std::vector<bool> m_leftOut;
    std::vector<LeftOutReason> m_leftOutReasons;  // ByChoice where LeaveOut gave none
    std::vector<bool> m_folderRows;
    // What the last load saw of the folder besides the rows' names, which the Old File cells
    // hold as long as their write count stays: a plan made while the folder keeps this stamp
    // needs no listing of its own.
    std::optional<FolderStamp> m_loadStamp;
    std::uint64_t m_oldFileWrites = 0;
    std::vector<std::uint64_t> m_rowInodes;  // by row, from row 1; empty where none were given
    std::vector<std::string> m_otherEntries;
    std::vector<std::string> m_folderEntries;
    // With sub-folders loaded: one part per folder with rows, in table order.
    bool m_subfoldersLoaded = false;
    // For an undo's lines with sub-folders loaded: the first line of each folder's batch.
    std::vector<std::pair<std::size_t, std::string>> m_undoLineFolders;
    std::vector<std::unique_ptr<LibraryPart>> m_parts;
    std::vector<std::string> m_unreadableFolders;
    // The write counts of the table's columns when the parts last held the same cells.
    std::array<std::uint64_t, FileTable::ColumnCount> m_handedWrites{};
};

// The starting text of the folder box.
extern const char* const StartFolderPath;
