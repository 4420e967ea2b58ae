// The sub-folder side of the window's model. Each folder of the tree is a model of its own, as
// a command-line run over the same folders makes them, so that listing, planning, renaming and
// the journal are the command line's; this model's table shows all their rows, and each action
// hands the rows to their folders first and gathers the plans and outcomes back.

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/LibraryPart.h"
#include "core/RenameModel.h"
#include "core/RenameRun.h"
#include "fileops/PathText.h"

// Spreads one table over several single-folder models and joins their results again. Loading walks
// the tree, builds a part for each folder that gave rows and copies their cells into blocks of
// this model's table, where a part's own row r is table row FirstRow + r - 1. A Rename hands
// edited cells, options and left-out marks down to the parts, runs their models together, then
// gathers plans and outcomes so that line i tells of table row i + 1. The lookups by row or line
// rest on those blocks being gapless and in table order. The gathered lines view names the parts
// own, so they must go before the parts do.
LibraryPart::LibraryPart(FileSystem& platform, Batch batch)
    : Walked(std::move(batch)), Seen(platform, Walked), Model(Seen) {}

// Defined here rather than in the header, which only declares LibraryPart: destroying m_parts
// needs the complete type.
RenameModel::~RenameModel() = default;

// Rows gathered into m_plan view names held by the parts, so after this they must not be read;
// ClearActionLines is what empties them.
void RenameModel::ClearLibrary() {
    m_subfoldersLoaded = false;
    m_parts.clear();
    m_unreadableFolders.clear();
}

// Touches only what describes the last action. The table, the left-out marks and m_lastRename
// stay, so a Rename can still be undone after its lines are gone.
void RenameModel::ClearActionLines() {
    m_undoLineFolders.clear();
    m_plan = {};
    m_record = {};
    m_reports.clear();
    m_linesAreUndo = false;
    m_nameWarnings.clear();
}

// Builds the new parts in locals and replaces the members only once every folder has been listed,
// so a stop on the way leaves the table, the lines and the loaded folder as they were. Where the
// loaded folder itself cannot be read, only m_loadFailure changes.
LoadOutcome RenameModel::LoadLibrary(const std::string& folder, const ProgressCallback& progress) {
    FolderWalk walk = WalkFolders(m_fileSystem, folder, progress);
    if (walk.Stopped) {
        return LoadOutcome::Stopped;
    }
    // The cells typed or filled for a file of a folder loaded before go back to it, as a load of
    // one folder gives them back; the last load's models stay as they were until the end, so
    // that a stop leaves everything as it was.
    if (folder == m_loadedFolder && m_subfoldersLoaded) {
        // Edits are made in the joined table and reach the parts only by a hand-over, so without
        // this keptOf would read cells that are out of date.
        HandRowsToParts();
    }
    const bool sameFolder = folder == m_loadedFolder;
    // Picks the cells a folder gets back. Another loaded folder gives none; after a load without
    // sub-folders, only the loaded folder has any, in m_table; after one with them, the old part
    // of exactly the same path has them. It compares with m_loadedDefaults of the previous load,
    // so it must run before that is overwritten below.
    const auto keptOf = [&](const std::string& path, bool isLoaded) {
        if (!sameFolder) {
            return KeptCells();
        }
        if (!m_subfoldersLoaded) {
            return isLoaded ? KeptCells(m_table, m_fileCount, m_loadedDefaults) : KeptCells();
        }
        for (const std::unique_ptr<LibraryPart>& part : m_parts) {
            if (part->Walked.Folder == path) {
                return KeptCells(part->Model.Table(), part->Model.FileCount(), m_loadedDefaults);
            }
        }
        return KeptCells();
    };

    std::vector<std::unique_ptr<LibraryPart>> parts;
    std::vector<std::string> unreadable = std::move(walk.Unreadable);
    const std::string prefix = AddBackslash(folder);
    for (std::size_t index = 0; index < walk.Batches.size(); ++index) {
        if (progress && !progress(index, walk.Batches.size())) {
            return LoadOutcome::Stopped;
        }
        Batch& batch = walk.Batches[index];
        // The batch is moved into the part, so from here on the folder's path is read from Walked,
        // not from walk.Batches.
        auto part = std::make_unique<LibraryPart>(m_fileSystem, std::move(batch));
        part->Model.UseJournals(m_journals);
        RenameModel& model = part->Model;
        model.FolderPath = part->Walked.Folder;
        model.DefaultArtist = DefaultArtist;
        model.DefaultTitle = DefaultTitle;
        model.Options = Options;
        model.KeepsUndo = KeepsUndo;
        // The part's IncludeSubfolders is still false, so this lists one folder and does not walk
        // again. It is given no progress, so a stop takes effect between folders.
        const LoadOutcome outcome = model.LoadFiles();
        // Index 0 is the loaded folder itself, without which the load fails as a whole; an
        // unreadable folder further down is only noted and skipped.
        if (outcome == LoadOutcome::CannotRead && index == 0) {
            m_loadFailure = model.LoadFailure();
            return LoadOutcome::CannotRead;
        }
        if (outcome == LoadOutcome::CannotRead) {
            unreadable.push_back(part->Walked.Folder);
            continue;
        }
        // A folder without rows gets no part, so every part has at least one row. The loaded
        // folder can be missing from the parts too, and the first part may then be a folder below
        // it.
        if (model.FileCount() == 0) {
            continue;
        }
        // Must come before the cells are copied into the joined table, which would otherwise show
        // the defaults.
        keptOf(part->Walked.Folder, index == 0).PutBack(model.Table(), model.FileCount());
        if (index != 0) {
            // Cuts the loaded folder and its separator off: with "C:\Music" loaded the prefix has
            // 9 characters, and "C:\Music\Rock\Live" leaves "Rock\Live". Relative stays empty for
            // the loaded folder alone.
            part->Relative = part->Walked.Folder.substr(prefix.size());
        }
        parts.push_back(std::move(part));
    }

    // The rows of every folder in one table, each folder's in a block.
    int count = 0;
    for (const std::unique_ptr<LibraryPart>& part : parts) {
        // Folders of 3 and 2 rows get FirstRow 1 and 4, and count ends at 5.
        part->FirstRow = count + 1;
        count += part->Model.FileCount();
    }
    for (int column = 0; column < FileTable::ColumnCount; ++column) {
        // One more than the files, because their rows start at 1; the marks below are sized alike,
        // so that a table row is their index.
        m_table.ReserveRows(column, count + 1);
    }
    m_leftOut.assign(static_cast<std::size_t>(count) + 1, false);
    m_folderRows.assign(static_cast<std::size_t>(count) + 1, false);
    for (const std::unique_ptr<LibraryPart>& part : parts) {
        const RenameModel& model = part->Model;
        for (int row = 1; row <= model.FileCount(); ++row) {
            const int tableRow = part->FirstRow + row - 1;
            for (int column = 0; column < FileTable::ColumnCount; ++column) {
                m_table.SetCell(column, tableRow, model.Table().Cell(column, row));
            }
            // Taken from the part's own load, which has already left out folders and hidden
            // entries.
            m_leftOut[static_cast<std::size_t>(tableRow)] = model.IsLeftOut(row);
            m_folderRows[static_cast<std::size_t>(tableRow)] =
                model.KindOfRow(row) == RowKind::Folder;
        }
    }
    m_fileCount = count;
    if (count > 0) {
        m_table.SetRowCount(count + 1);
    }
    m_loadedDefaults = {DefaultArtist, DefaultTitle};
    m_loadedFolder = folder;
    // Has to precede the replacement of m_parts below, whose old plans own the names these lines
    // view.
    ClearActionLines();
    m_loadFailure.reset();
    m_leftovers.clear();
    // This model's listing is of a single folder and no longer fits the joined rows; each part
    // keeps its own.
    DropLoadListing();
    m_subfoldersLoaded = true;
    m_parts = std::move(parts);
    m_unreadableFolders = std::move(unreadable);
    for (int column = 0; column < FileTable::ColumnCount; ++column) {
        // Table and parts hold the same cells at this point. Noting the counts now spares the next
        // hand-over a comparison of every column.
        m_handedWrites[static_cast<std::size_t>(column)] = m_table.WriteCount(column);
    }
    // A tree without a row has still become the loaded folder by now; the outcome only tells that
    // there is nothing to list.
    return count > 0 ? LoadOutcome::Loaded : LoadOutcome::NoMp3Files;
}

// Only the columns written since the last hand-over are copied, so a Preview right after a
// load or a fill of one column copies little.
void RenameModel::HandRowsToParts() {
    for (int column = 0; column < FileTable::ColumnCount; ++column) {
        std::uint64_t& handed = m_handedWrites[static_cast<std::size_t>(column)];
        // The count is kept per column, not per row: one edited cell makes the loop below compare
        // that column in every row of every part.
        if (m_table.WriteCount(column) == handed) {
            continue;
        }
        for (const std::unique_ptr<LibraryPart>& part : m_parts) {
            FileTable& cells = part->Model.Table();
            for (int row = 1; row <= part->Model.FileCount(); ++row) {
                const std::string& text = m_table.Cell(column, part->FirstRow + row - 1);
                // Written only where it differs, so that a part's load listing still holds.
                if (cells.Cell(column, row) != text) {
                    cells.SetCell(column, row, text);
                }
            }
        }
        handed = m_table.WriteCount(column);
    }
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        RenameModel& model = part->Model;
        // Options and left-out marks have no write count to compare, so they are handed over each
        // time.
        model.Options = Options;
        for (int row = 1; row <= model.FileCount(); ++row) {
            model.SetLeftOut(row, IsLeftOut(part->FirstRow + row - 1));
        }
    }
}

// The lines view the parts' plans, which live until the next action makes new ones.
void RenameModel::GatherParts() {
    // Also empties m_record, whose OtherNames and DriveGone are built up part by part below.
    ClearActionLines();
    m_plan.Rows.reserve(static_cast<std::size_t>(m_fileCount));
    m_reports.reserve(static_cast<std::size_t>(m_fileCount));
    m_nameWarnings.reserve(static_cast<std::size_t>(m_fileCount));
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        const RenameModel& model = part->Model;
        const std::size_t first = m_plan.Rows.size();
        m_plan.Rows.insert(m_plan.Rows.end(), model.Plan().Rows.begin(), model.Plan().Rows.end());
        m_reports.insert(m_reports.end(), model.Reports().begin(), model.Reports().end());
        m_nameWarnings.insert(m_nameWarnings.end(), model.NameWarnings().begin(),
                              model.NameWarnings().end());
        for (std::size_t index = 0; index < model.Plan().Rows.size(); ++index) {
            const std::string_view other = model.OtherNameOfRow(index);
            if (!other.empty()) {
                m_record.OtherNames.emplace(first + index, std::string(other));
            }
        }
        // One folder that lost its drive marks the whole action.
        m_record.DriveGone = m_record.DriveGone || model.LostItsDrive();
        for (int row = 1; row <= model.FileCount(); ++row) {
            // Making a plan can tell anew which rows are folders, so the marks of the load are
            // refreshed.
            m_folderRows[static_cast<std::size_t>(part->FirstRow + row - 1)] =
                model.KindOfRow(row) == RowKind::Folder;
        }
    }
    if (!m_parts.empty()) {
        m_plan.Drive = m_parts.front()->Model.Plan().Drive;
    }
}

void RenameModel::RenameLibrary(const ProgressCallback& progress) {
    HandRowsToParts();
    // Dropped first, so that a Rename which moves nothing leaves no older one to undo, and so that
    // the loop at the end can tell the first batch by its absence.
    m_lastRename.reset();
    std::vector<RenameModel*> folders;
    folders.reserve(m_parts.size());
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        folders.push_back(&part->Model);
    }
    // The folders are renamed side by side, one per core; the run counts every folder's rows
    // as one, as the table shows them.
    RunSteps steps;
    steps.Jobs = 0;
    if (progress) {
        // The total the run passes is ignored in favour of the table's file count. The caller's
        // callback is held by reference, which serves only while RunRename is running.
        steps.Progress = [this, &progress](std::size_t done, std::size_t) {
            return progress(done, static_cast<std::size_t>(m_fileCount));
        };
    }
    RunRename(folders, m_journals, steps);
    GatherParts();
    // The table shows the files as they are now; the parts' own tables already do.
    for (std::size_t index = 0; index < m_reports.size(); ++index) {
        if (m_reports[index].State == RowState::Renamed) {
            m_table.SetCell(FileTable::OldFile, static_cast<int>(index) + 1,
                            std::string(m_plan.Rows[index].NewName));
        }
    }
    // The hand-over above made this column equal and both sides now have the new names, so it
    // counts as handed.
    m_handedWrites[FileTable::OldFile] = m_table.WriteCount(FileTable::OldFile);
    // One undo for the whole Rename, every folder's batch in it.
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        // Taking it empties the part's own record; a folder where nothing moved gives none and is
        // passed over.
        std::optional<UndoableRename> moved = part->Model.TakeLastRename();
        if (!moved) {
            continue;
        }
        for (int& row : moved->Rows) {
            // From the part's numbering to the table's: with FirstRow 4, its row 2 becomes 5.
            row += part->FirstRow - 1;
        }
        if (m_lastRename) {
            // The first batch found carries the others, so undoing that one record covers every
            // folder.
            m_lastRename->Together.push_back(std::move(*moved));
        } else {
            m_lastRename = std::move(*moved);
        }
    }
}

// Finds the first part that starts after the row and steps back one. With blocks starting at 1 and
// 4, of 3 and 2 rows, row 3 falls to the first part; row 6 steps back to the second but lies past
// its end, so it gives nullptr, as row 0 does and as an empty m_parts does for every row.
const LibraryPart* RenameModel::PartOfRow(int row) const {
    const auto after = std::upper_bound(m_parts.begin(), m_parts.end(), row,
                                        [](int wanted, const std::unique_ptr<LibraryPart>& part) {
                                            return wanted < part->FirstRow;
                                        });
    if (after == m_parts.begin()) {
        return nullptr;
    }
    const LibraryPart* part = std::prev(after)->get();
    return row < part->FirstRow + part->Model.FileCount() ? part : nullptr;
}

// Counts folders that have rows, so it can be one less than RowFolders() returns, which names the
// loaded folder even when it gave none.
std::size_t RenameModel::RowFolderCount() const {
    if (m_subfoldersLoaded) {
        return m_parts.size();
    }
    return m_loadedFolder.empty() ? 0 : 1;
}

std::vector<std::string> RenameModel::RowFolders() const {
    if (!m_subfoldersLoaded) {
        return m_loadedFolder.empty() ? std::vector<std::string>() : std::vector{m_loadedFolder};
    }
    std::vector<std::string> folders{m_loadedFolder};
    folders.reserve(m_parts.size() + 1);
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        // The part with an empty Relative is the loaded folder, already first in the list.
        if (!part->Relative.empty()) {
            folders.push_back(part->Walked.Folder);
        }
    }
    return folders;
}

// An empty result means either the loaded folder or a row in no part. The view points into the
// part and ends with it at the next load.
std::string_view RenameModel::FolderOfRow(int row) const {
    const LibraryPart* part = PartOfRow(row);
    return part != nullptr ? std::string_view(part->Relative) : std::string_view();
}

// Built from the Old File cell, which a Rename sets to the new name, so the path follows the file.
std::string RenameModel::PathOfRow(int row) const {
    const LibraryPart* part = PartOfRow(row);
    return AddBackslash(part != nullptr ? part->Walked.Folder : m_loadedFolder) +
           m_table.Cell(FileTable::OldFile, row);
}

// With sub-folders loaded m_leftovers is empty, and the parts hold the leftovers.
std::size_t RenameModel::LeftoverCount() const {
    if (!m_subfoldersLoaded) {
        return m_leftovers.size();
    }
    std::size_t count = 0;
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        count += part->Model.LeftoverCount();
    }
    return count;
}

namespace {

// With Relative "Rock", "a.mp3" becomes "Rock\a.mp3"; GiveBackHiddenFilesOfParts takes the same
// prefix off again.
std::string BelowLoaded(const LibraryPart& part, const std::string& name) {
    return part.Relative.empty() ? name : AddBackslash(part.Relative) + name;
}

}  // namespace

std::vector<HiddenFile> RenameModel::HiddenFilesOfParts(std::string_view stem) const {
    std::vector<HiddenFile> files;
    for (const std::unique_ptr<LibraryPart>& part : m_parts) {
        for (HiddenFile& file : part->Model.HiddenFiles(stem)) {
            // Both names get the folder's path, the first so that the file can be traced back to
            // its part.
            files.push_back({BelowLoaded(*part, file.Name), BelowLoaded(*part, file.GiveBackAs)});
        }
    }
    return files;
}

// Each file goes back in its own folder, found by the path HiddenFiles gave it.
std::vector<std::string> RenameModel::GiveBackHiddenFilesOfParts(
    const std::vector<HiddenFile>& files, std::string_view stem) {
    std::vector<std::string> given;
    given.reserve(files.size());
    for (const HiddenFile& file : files) {
        // Stays empty when no part matches, so the result still has one entry per file, in the
        // order given.
        std::string name;
        for (const std::unique_ptr<LibraryPart>& part : m_parts) {
            const std::string prefix = part->Relative.empty() ? "" : AddBackslash(part->Relative);
            // The rest after the prefix must hold no separator, or a parent would claim its
            // sub-folder's file: "Rock\Live\x" begins with "Rock\" but belongs to the part
            // "Rock\Live". At most one part therefore matches.
            if (file.Name.compare(0, prefix.size(), prefix) != 0 ||
                file.Name.find(PathSeparator, prefix.size()) != std::string::npos) {
                continue;
            }
            // The part knows its files by bare name. The bound on the second cut matters because
            // substr throws when it starts past the end, as it would for an empty GiveBackAs.
            const HiddenFile own{
                file.Name.substr(prefix.size()),
                file.GiveBackAs.substr(std::min(prefix.size(), file.GiveBackAs.size()))};
            const std::string got = part->Model.GiveBackHiddenFiles({own}, stem).front();
            name = got.empty() ? std::string() : BelowLoaded(*part, got);
            break;
        }
        given.push_back(std::move(name));
    }
    return given;
}

const std::string& RenameModel::FolderOfLine(std::size_t index) const {
    if (!m_subfoldersLoaded) {
        return m_loadedFolder;
    }
    if (m_linesAreUndo) {
        const auto after = std::upper_bound(
            m_undoLineFolders.begin(), m_undoLineFolders.end(), index,
            [](std::size_t line, const auto& folder) { return line < folder.first; });
        return after == m_undoLineFolders.begin() ? m_loadedFolder : std::prev(after)->second;
    }
    const LibraryPart* part = PartOfRow(static_cast<int>(index) + 1);
    return part != nullptr ? part->Walked.Folder : m_loadedFolder;
}
