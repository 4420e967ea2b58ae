#include "core/RenameModel.h"

#include <memory>
#include <utility>

#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/TemporaryName.h"

#ifdef _WIN32
const char* const StartFolderPath = "C:\\TEMP\\RIP";
#else
const char* const StartFolderPath = "/tmp/RIP";
#endif

namespace {

const char* const kHeaderTexts[FileTable::ColumnCount] = {"Old File", "#", "Artist", "Title",
                                                          "Remix"};

// Why a folder could not be listed, in the words of the summary line.
std::string DescribeListingFailure(ListingFailure failure) {
    switch (failure) {
        case ListingFailure::NoPermission:
            return "cannot read the folder: no permission";
        case ListingFailure::NotFound:
            return "cannot read the folder: it is no longer there";
        case ListingFailure::NotAFolder:
            return "cannot read the folder: it is not a folder";
        case ListingFailure::Other:
            break;
    }
    return "cannot read the folder to its end";
}

}  // namespace

RenameModel::RenameModel(FileSystem& fileSystem)
    : FolderPath(StartFolderPath), m_fileSystem(fileSystem) {
    for (int column = 0; column < FileTable::ColumnCount; ++column) {
        m_table.SetCell(column, 0, kHeaderTexts[column]);
    }
}

std::unique_ptr<Folder> RenameModel::MakePlan() {
    std::unique_ptr<Folder> folder;
    FolderListing listing;
    if (m_fileCount > 0) {
        folder = m_fileSystem.OpenFolder(m_loadedFolder);
    }
    if (folder) {
        listing.FolderOpened = true;
        listing.Names = m_fileSystem.FindEntries(AddBackslash(m_loadedFolder) + "*");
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
    m_plan = MakeRenamePlan(m_table, m_fileCount, Options, listing, NewBatchNumber());
    m_reports.reserve(m_plan.Rows.size());
    for (const PlanRow& row : m_plan.Rows) {
        m_reports.push_back({row.State, row.Reason, row.Link});
    }
    return folder;
}

std::string RenameModel::ResultLine(std::size_t index) const {
    const PlanRow& row = m_plan.Rows[index];
    return row.OldName + " -> " + row.NewName;
}

std::vector<std::string> RenameModel::ResultLines() const {
    std::vector<std::string> lines;
    lines.reserve(ResultLineCount());
    for (std::size_t index = 0; index < ResultLineCount(); ++index) {
        lines.push_back(ResultLine(index));
    }
    return lines;
}

std::string RenameModel::OtherNameOfRow(std::size_t index) const {
    const auto found = m_record.OtherNames.find(index);
    return found == m_record.OtherNames.end() ? std::string() : found->second;
}

void RenameModel::Preview() {
    MakePlan();
    Summarise(false);
}

void RenameModel::LoadFiles(const ProgressCallback& progress) {
    const std::string folder = RemoveBackslash(FolderPath);
    if (!m_fileSystem.DirExists(folder)) {
        return;
    }
    EntryListing listing = m_fileSystem.ListEntries(AddBackslash(folder) + "*.mp3");
    if (listing.Failure) {
        // A folder that cannot be read is not an empty one: the table stays as it was.
        m_summary = DescribeListingFailure(*listing.Failure);
        return;
    }
    m_leftoverCount = listing.Leftovers.size();
    if (m_leftoverCount != 0) {
        m_summary = "the folder holds " + std::to_string(m_leftoverCount) +
                    " files left by an interrupted rename";
    }
    std::vector<std::string>& names = listing.Names;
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
}

void RenameModel::Rename(const ProgressCallback& progress) {
    const std::unique_ptr<Folder> folder = MakePlan();
    if (folder) {
        m_record = CarryOutPlan(m_plan, *folder, progress);
        for (std::size_t index = 0; index < m_reports.size(); ++index) {
            m_reports[index].State = m_record.Rows[index].State;
            m_reports[index].Reason = m_record.Rows[index].Reason;
        }
    } else {
        for (RowReport& report : m_reports) {
            report.State = report.State == RowState::Unchanged ? report.State : RowState::Failed;
        }
    }
    Summarise(true);
}

void RenameModel::Summarise(bool afterRename) {
    constexpr std::size_t kStateCount = static_cast<std::size_t>(RowState::Cancelled) + 1;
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
    // "5 to rename, 2 of them in a chain, 3 in a swap": a cycle of any length swaps names.
    const auto addLinkCounts = [&] {
        std::size_t chained = 0;
        std::size_t cycled = 0;
        for (const RowReport& report : m_reports) {
            if (report.State == RowState::Ready) {
                chained += report.Link == RowLink::Chain ? 1 : 0;
                cycled += report.Link == RowLink::Cycle ? 1 : 0;
            }
        }
        const char* ofThem = " of them";
        for (const auto& [n, what] : {std::pair{chained, " in a chain"}, {cycled, " in a swap"}}) {
            if (n != 0) {
                m_summary += ", " + std::to_string(n) + ofThem + what;
                ofThem = "";
            }
        }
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
        addLinkCounts();
        if (count(RowState::Unchanged) != 0) {
            add(count(RowState::Unchanged), "unchanged");
        }
        add(count(RowState::Conflict), "would fail");
    }
}
