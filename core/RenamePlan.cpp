#include "core/RenamePlan.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/FileTable.h"
#include "core/TextSubstitution.h"
#include "fileops/NameRules.h"
#include "fileops/TemporaryName.h"

namespace {

constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

RowFields FieldsOfRow(const FileTable& table, int row) {
    return {table.Cell(FileTable::Track, row), table.Cell(FileTable::Artist, row),
            table.Cell(FileTable::Title, row), table.Cell(FileTable::Remix, row)};
}

// The listing as the plan asks it: by exact name, and by name ignoring letter case for the
// drives that ignore it.
class ListedNames {
public:
    explicit ListedNames(const FolderListing& listing)
        : m_listing(listing), m_exact(listing.Names.begin(), listing.Names.end()) {}

    bool Holds(std::string_view name) const { return m_exact.count(name) != 0; }

    // The listed name of the file that holds `newName` for the row of `oldName`, or an empty
    // view when the name is free.
    std::string_view HolderOf(const std::string& newName, const std::string& oldName) {
        if (const auto found = m_exact.find(newName); found != m_exact.end()) {
            return *found;
        }
        const auto lookalike = LowerCaseIndex().find(LowerAscii(newName));
        // "track.mp3" beside "Track.mp3": a second file on a drive that tells case apart, the
        // row's own file or another one on a drive that does not. Only the drive can tell.
        if (lookalike == m_lowerCase.end() || !m_listing.IsTakenByOther ||
            !m_listing.IsTakenByOther(newName, oldName)) {
            return {};
        }
        return lookalike->second;
    }

private:
    // Built at the first name that needs it: most batches never ask.
    const std::unordered_map<std::string, std::string_view>& LowerCaseIndex() {
        if (m_lowerCase.empty()) {
            m_lowerCase.reserve(m_listing.Names.size());
            for (const std::string& name : m_listing.Names) {
                m_lowerCase.emplace(LowerAscii(name), name);
            }
        }
        return m_lowerCase;
    }

    const FolderListing& m_listing;
    std::unordered_set<std::string_view> m_exact;
    std::unordered_map<std::string, std::string_view> m_lowerCase;
};

// Works the plan out in three passes: each row on its own in table order, then the rows whose
// new name is held by a file that does not move away after all, then the groups of moves.
class Planner {
public:
    Planner(const FolderListing& listing, RenamePlan& plan, std::uint64_t batch)
        : m_listed(listing), m_plan(plan), m_batch(batch), m_holderName(plan.Rows.size()) {}

    void JudgeRow(std::size_t index, bool folderOpened);
    void ResolveHolders();
    void OrderMoves();

private:
    void Refuse(std::size_t index, RowReason reason) {
        m_plan.Rows[index].State = RowState::Conflict;
        m_plan.Rows[index].Reason = reason;
    }
    bool IsReady(std::size_t index) const { return m_plan.Rows[index].State == RowState::Ready; }
    void AddChain(std::size_t head);
    void AddCycle(std::size_t first);
    std::string FreeTemporaryName();
    void AddMove(const std::string& from, const std::string& to, std::size_t row) {
        m_plan.Moves.push_back({from, to, row});
    }

    ListedNames m_listed;
    RenamePlan& m_plan;
    std::uint64_t m_batch;
    std::uint64_t m_nextTemporary = 0;
    // The first row to claim each listed file and each new name.
    std::unordered_map<std::string_view, std::size_t> m_rowOfOldName;
    std::unordered_map<std::string_view, std::size_t> m_rowOfNewName;
    // For each row, the listed name of the file its new name belongs to now, and once that is
    // resolved the row of that file (which must move first); and the row waiting on it.
    std::vector<std::string_view> m_holderName;
    std::vector<std::size_t> m_holder;
    std::vector<std::size_t> m_waiting;
    std::vector<bool> m_placed;
};

void Planner::JudgeRow(std::size_t index, bool folderOpened) {
    PlanRow& row = m_plan.Rows[index];
    if (row.NewName == row.OldName) {
        row.State = RowState::Unchanged;
        // The file stays: a later row naming it cannot move it, nor take its name.
        m_rowOfOldName.emplace(row.OldName, index);
        return;
    }
    if (!folderOpened) {
        return Refuse(index, RowReason::FolderGone);
    }
    if (WhyNameRefused(row.NewName)) {
        return Refuse(index, RowReason::NameRefused);
    }
    if (!m_listed.Holds(row.OldName)) {
        return Refuse(index, RowReason::OldFileMissing);
    }
    if (m_rowOfOldName.count(row.OldName) != 0) {
        return Refuse(index, RowReason::DuplicateOldName);
    }
    if (m_rowOfNewName.count(row.NewName) != 0) {
        return Refuse(index, RowReason::DuplicateNewName);
    }
    m_rowOfOldName.emplace(row.OldName, index);
    m_rowOfNewName.emplace(row.NewName, index);
    m_holderName[index] = m_listed.HolderOf(row.NewName, row.OldName);
}

void Planner::ResolveHolders() {
    const std::size_t rowCount = m_plan.Rows.size();
    m_holder.assign(rowCount, kNoRow);
    m_waiting.assign(rowCount, kNoRow);
    // Rows refused here free nothing, so the rows waiting on them are refused in turn.
    std::vector<std::size_t> refused;
    const auto refuseHeld = [&](std::size_t index) {
        Refuse(index, RowReason::TargetHeld);
        refused.push_back(index);
    };
    for (std::size_t index = 0; index < rowCount; ++index) {
        if (!IsReady(index) || m_holderName[index].empty()) {
            continue;
        }
        const auto found = m_rowOfOldName.find(m_holderName[index]);
        const std::size_t holder = found == m_rowOfOldName.end() ? kNoRow : found->second;
        // Two new names that one drive treats as the same can point at one file: the first
        // row waits on it, the others are refused.
        if (holder == kNoRow || !IsReady(holder) || m_waiting[holder] != kNoRow) {
            refuseHeld(index);
            continue;
        }
        m_holder[index] = holder;
        m_waiting[holder] = index;
    }
    while (!refused.empty()) {
        const std::size_t index = refused.back();
        refused.pop_back();
        const std::size_t waiting = m_waiting[index];
        if (waiting != kNoRow && IsReady(waiting)) {
            refuseHeld(waiting);
        }
    }
}

void Planner::OrderMoves() {
    m_placed.assign(m_plan.Rows.size(), false);
    for (std::size_t index = 0; index < m_plan.Rows.size(); ++index) {
        if (!IsReady(index) || m_placed[index]) {
            continue;
        }
        // Every ready row waits on at most one other and has at most one waiting on it, so
        // the rows form paths and rings: walk ahead to the path's head, or round the ring.
        std::size_t ahead = index;
        while (m_holder[ahead] != kNoRow && m_holder[ahead] != index) {
            ahead = m_holder[ahead];
        }
        if (m_holder[ahead] == kNoRow) {
            AddChain(ahead);
        } else {
            AddCycle(index);
        }
    }
}

void Planner::AddChain(std::size_t head) {
    const std::size_t firstMove = m_plan.Moves.size();
    for (std::size_t index = head; index != kNoRow; index = m_waiting[index]) {
        const PlanRow& row = m_plan.Rows[index];
        AddMove(row.OldName, row.NewName, index);
        m_placed[index] = true;
    }
    const std::size_t moveCount = m_plan.Moves.size() - firstMove;
    if (moveCount > 1) {
        for (std::size_t move = firstMove; move < m_plan.Moves.size(); ++move) {
            m_plan.Rows[m_plan.Moves[move].Row].Link = RowLink::Chain;
        }
    }
    m_plan.Groups.push_back({firstMove, moveCount, false});
}

// The first row's file steps aside to a temporary name, which frees its old name for the row
// waiting on it, and so on round the ring; the last move frees the first row's new name.
void Planner::AddCycle(std::size_t first) {
    const std::size_t firstMove = m_plan.Moves.size();
    const std::string temporary = FreeTemporaryName();
    AddMove(m_plan.Rows[first].OldName, temporary, first);
    m_placed[first] = true;
    m_plan.Rows[first].Link = RowLink::Cycle;
    for (std::size_t index = m_waiting[first]; index != first; index = m_waiting[index]) {
        PlanRow& row = m_plan.Rows[index];
        AddMove(row.OldName, row.NewName, index);
        m_placed[index] = true;
        row.Link = RowLink::Cycle;
    }
    AddMove(temporary, m_plan.Rows[first].NewName, first);
    m_plan.Groups.push_back({firstMove, m_plan.Moves.size() - firstMove, true});
}

std::string Planner::FreeTemporaryName() {
    for (;;) {
        std::string name = TemporaryName(m_batch, m_nextTemporary++);
        if (!m_listed.Holds(name) && m_rowOfNewName.count(name) == 0) {
            return name;
        }
    }
}

}  // namespace

RenamePlan MakeRenamePlan(const FileTable& table, int fileCount, const NamingOptions& options,
                          const FolderListing& listing, std::uint64_t batch) {
    RenamePlan plan;
    const std::size_t rowCount = fileCount > 0 ? static_cast<std::size_t>(fileCount) : 0;
    // Sized once: the planner keeps views of the names.
    plan.Rows.resize(rowCount);
    Planner planner(listing, plan, batch);
    for (std::size_t index = 0; index < rowCount; ++index) {
        const int row = static_cast<int>(index) + 1;
        plan.Rows[index].OldName = table.Cell(FileTable::OldFile, row);
        plan.Rows[index].NewName = BuildNewName(FieldsOfRow(table, row), options);
        planner.JudgeRow(index, listing.FolderOpened);
    }
    planner.ResolveHolders();
    planner.OrderMoves();
    return plan;
}
