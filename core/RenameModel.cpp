#include "core/RenameModel.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "core/RenameForecast.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/RenameFailure.h"

#ifdef _WIN32
const char* const StartFolderPath = "C:\\TEMP\\RIP";
#else
const char* const StartFolderPath = "/tmp/RIP";
#endif

namespace {

const char* const kHeaderTexts[FileTable::ColumnCount] = {"Old File", "#", "Artist", "Title",
                                                          "Remix"};

std::string FolderGoneReason(const std::string& folder) {
    return "the folder " + folder + " can no longer be opened";
}

}  // namespace

RenameModel::RenameModel(FileSystem& fileSystem)
    : FolderPath(StartFolderPath), m_fileSystem(fileSystem) {
    for (int column = 0; column < FileTable::ColumnCount; ++column) {
        m_table.SetCell(column, 0, kHeaderTexts[column]);
    }
}

const std::string& RenameModel::OldNameOfRow(std::size_t index) const {
    return m_table.Cell(FileTable::OldFile, static_cast<int>(index) + 1);
}

RowFields RenameModel::FieldsOfRow(int row) const {
    return {m_table.Cell(FileTable::Track, row), m_table.Cell(FileTable::Artist, row),
            m_table.Cell(FileTable::Title, row), m_table.Cell(FileTable::Remix, row)};
}

void RenameModel::ListNewNames(std::vector<std::string>& newNames) {
    m_resultLines.clear();
    m_reports.clear();
    m_nameWarnings.clear();
    newNames.clear();
    const auto rows = static_cast<std::size_t>(m_fileCount);
    m_resultLines.reserve(rows);
    m_nameWarnings.reserve(rows);
    m_reports.resize(rows);
    newNames.reserve(rows);
    for (int row = 1; row <= m_fileCount; ++row) {
        const std::string& oldName = m_table.Cell(FileTable::OldFile, row);
        std::string newName = BuildNewName(FieldsOfRow(row), Options);
        m_resultLines.push_back(oldName + " -> " + newName);
        m_nameWarnings.push_back(WarningOfName(newName));
        newNames.push_back(std::move(newName));
    }
}

void RenameModel::Preview() {
    std::vector<std::string> newNames;
    ListNewNames(newNames);
    if (newNames.empty()) {
        Summarise(false);
        return;
    }
    FindFolderRows();

    const std::unique_ptr<Folder> folder = m_fileSystem.OpenFolder(m_loadedFolder);
    if (!folder) {
        for (std::size_t index = 0; index < newNames.size(); ++index) {
            if (IsLeftOut(static_cast<int>(index) + 1)) {
                m_reports[index].State = RowState::LeftOut;
                continue;
            }
            const bool unchanged = newNames[index] == OldNameOfRow(index);
            m_reports[index] =
                unchanged ? RowReport{RowState::Unchanged, {}}
                          : RowReport{RowState::Conflict, FolderGoneReason(m_loadedFolder)};
        }
        Summarise(false);
        return;
    }
    const std::vector<std::string> entryNames =
        m_fileSystem.FindEntries(AddBackslash(m_loadedFolder) + "*");
    RenameForecast forecast(*folder, entryNames, newNames.size());
    for (std::size_t index = 0; index < newNames.size(); ++index) {
        m_reports[index] = IsLeftOut(static_cast<int>(index) + 1)
                               ? RowReport{RowState::LeftOut, {}}
                               : forecast.Foresee(OldNameOfRow(index), newNames[index]);
    }
    Summarise(false);
}

LoadOutcome RenameModel::LoadFiles(const ProgressCallback& progress) {
    const std::string folder = RemoveBackslash(FolderPath);
    if (!m_fileSystem.DirExists(folder)) {
        switch (m_fileSystem.KindOfPath(folder)) {
            case PathKind::NotAFolder:
                return LoadOutcome::NotAFolder;
            case PathKind::Unreadable:
                return LoadOutcome::CannotRead;
            case PathKind::Missing:
            case PathKind::Folder:  // gone and back between the two questions: missing then
                return LoadOutcome::NoSuchFolder;
        }
    }
    std::vector<std::string> names = m_fileSystem.FindEntries(AddBackslash(folder) + "*.mp3");
    m_fileCount = 0;
    for (int column : {FileTable::OldFile, FileTable::Track, FileTable::Artist, FileTable::Title}) {
        m_table.ReserveRows(column, static_cast<int>(names.size()) + 1);
    }
    for (std::string& name : names) {
        const int row = ++m_fileCount;
        m_table.SetRowCount(row + 1);
        m_table.SetCell(FileTable::OldFile, row, std::move(name));
        m_table.SetCell(FileTable::Track, row, TrackNumberText(row));
        m_table.SetCell(FileTable::Artist, row, DefaultArtist);
        m_table.SetCell(FileTable::Title, row, DefaultTitle);
        // The Remix column is left as it is: a remix typed into a row stays with the row.
        if (progress) {
            // A load is not cancelled half-way: the table would hold a mix of two folders.
            progress(static_cast<std::size_t>(row), names.size());
        }
    }
    if (m_fileCount > 0) {
        m_table.SetRowCount(m_fileCount + 1);
    }
    m_loadedFolder = folder;
    // What was listed, summed up and marked belonged to the rows of the previous load.
    m_resultLines.clear();
    m_reports.clear();
    m_nameWarnings.clear();
    m_summary.clear();
    m_leftOut.clear();
    m_folderRows.clear();
    if (m_fileCount > 0) {
        return LoadOutcome::Loaded;
    }
    return m_fileSystem.KindOfPath(folder) == PathKind::Unreadable ? LoadOutcome::CannotRead
                                                                   : LoadOutcome::NoMp3Files;
}

void RenameModel::SetLeftOut(int row, bool leftOut) {
    if (row < 1 || row > m_fileCount) {
        return;
    }
    if (m_leftOut.size() <= static_cast<std::size_t>(row)) {
        m_leftOut.resize(static_cast<std::size_t>(m_fileCount) + 1);
    }
    m_leftOut[static_cast<std::size_t>(row)] = leftOut;
}

bool RenameModel::IsLeftOut(int row) const {
    return row >= 1 && row <= m_fileCount && static_cast<std::size_t>(row) < m_leftOut.size() &&
           m_leftOut[static_cast<std::size_t>(row)];
}

int RenameModel::LeftOutCount() const {
    return static_cast<int>(std::count(m_leftOut.begin(), m_leftOut.end(), true));
}

RowKind RenameModel::KindOfRow(int row) const {
    if (row >= 1 && static_cast<std::size_t>(row) < m_folderRows.size() &&
        m_folderRows[static_cast<std::size_t>(row)]) {
        return RowKind::Folder;
    }
    const std::string& name = m_table.Cell(FileTable::OldFile, row);
    return !name.empty() && name.front() == '.' ? RowKind::Hidden : RowKind::File;
}

void RenameModel::FindFolderRows() {
    m_folderRows.assign(static_cast<std::size_t>(m_fileCount) + 1, false);
    const std::vector<std::string> folderNames = m_fileSystem.FindFolders(m_loadedFolder);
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
    std::vector<std::string> newNames;
    ListNewNames(newNames);
    if (newNames.empty()) {
        Summarise(true);
        return;
    }

    const std::unique_ptr<Folder> folder = m_fileSystem.OpenFolder(m_loadedFolder);
    bool cancelled = false;
    for (std::size_t index = 0; index < newNames.size(); ++index) {
        const std::string& oldName = OldNameOfRow(index);
        const std::string& newName = newNames[index];
        RowReport& report = m_reports[index];
        if (IsLeftOut(static_cast<int>(index) + 1)) {
            report.State = RowState::LeftOut;
        } else if (cancelled) {
            report = {RowState::Cancelled, "not renamed: the rename was stopped"};
        } else if (newName == oldName) {
            report.State = RowState::Unchanged;
        } else if (!folder) {
            report = {RowState::Failed, FolderGoneReason(m_loadedFolder)};
        } else {
            RenameResult result = folder->RenameEntry(oldName, newName);
            report = result.Renamed ? RowReport{RowState::Renamed, {}}
                                    : RowReport{RowState::Failed, std::move(result.Reason)};
        }
        if (!cancelled && progress && !progress(index + 1, newNames.size())) {
            cancelled = true;
        }
    }
    Summarise(true);
}

void RenameModel::Summarise(bool afterRename) {
    constexpr std::size_t kStateCount = static_cast<std::size_t>(RowState::LeftOut) + 1;
    std::size_t counts[kStateCount] = {};
    for (const RowReport& report : m_reports) {
        ++counts[static_cast<std::size_t>(report.State)];
    }
    const auto count = [&](RowState state) { return counts[static_cast<std::size_t>(state)]; };

    m_summary.clear();
    const auto add = [this](std::size_t n, const char* what) {
        if (!m_summary.empty()) {
            m_summary += ", ";
        }
        m_summary += std::to_string(n) + " " + what;
    };
    if (m_reports.empty()) {
        add(0, "files listed");
    } else if (afterRename) {
        add(count(RowState::Renamed), "renamed");
        if (count(RowState::Unchanged) != 0) {
            add(count(RowState::Unchanged), "unchanged");
        }
        add(count(RowState::Failed), "failed");
        if (count(RowState::Cancelled) != 0) {
            add(count(RowState::Cancelled), "not attempted");
        }
    } else {
        add(count(RowState::Ready), "to rename");
        if (count(RowState::Unchanged) != 0) {
            add(count(RowState::Unchanged), "unchanged");
        }
        add(count(RowState::Conflict), "would fail");
    }
    if (count(RowState::LeftOut) != 0) {
        add(count(RowState::LeftOut), "left out");
    }
}
