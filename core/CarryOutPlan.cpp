#include <optional>

#include "core/RenamePlan.h"
#include "fileops/FileSystem.h"

namespace {

class PlanRunner {
public:
    PlanRunner(const RenamePlan& plan, Folder& folder, RenameRecord& record)
        : m_plan(plan), m_folder(folder), m_record(record) {}

    void RunChain(const MoveGroup& group);
    void RunCycle(const MoveGroup& group);
    void SetRow(std::size_t row, RowState state, RowReason reason = RowReason::None) {
        m_record.Rows[row].State = state;
        m_record.Rows[row].Reason = reason;
    }

private:
    // The folder's answer to planned move `move`, or to putting it back (from its To to its
    // From).
    RenameResult Move(std::size_t move, bool putBack);
    void Fail(std::size_t row, const RenameResult& result);
    void PutBack(std::size_t firstMove, std::size_t moveCount);

    const RenamePlan& m_plan;
    Folder& m_folder;
    RenameRecord& m_record;
    // The names of the move being made, as the folder takes them; kept from move to move, so
    // that their room is made once.
    std::string m_from;
    std::string m_to;
};

RenameResult PlanRunner::Move(std::size_t move, bool putBack) {
    const PlannedMove& planned = m_plan.Moves[move];
    m_from.assign(putBack ? m_plan.To(planned) : m_plan.From(planned));
    m_to.assign(putBack ? m_plan.From(planned) : m_plan.To(planned));
    return m_folder.RenameEntry(m_from, m_to);
}

void PlanRunner::Fail(std::size_t row, const RenameResult& result) {
    SetRow(row, RowState::Failed, ReasonOf(*result.Failure));
    m_record.DriveGone = m_record.DriveGone || result.Failure == RenameFailure::DriveGone;
    if (!result.OtherName.empty()) {
        m_record.OtherNames[row] = result.OtherName;
    }
}

// A move that fails keeps its own file where it was, and so the name every row behind it is
// waiting for: those rows are not tried.
void PlanRunner::RunChain(const MoveGroup& group) {
    bool blocked = false;
    for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount; ++move) {
        const PlannedMove& planned = m_plan.Moves[move];
        if (blocked) {
            SetRow(planned.Row, RowState::Failed, RowReason::BlockedInChain);
            continue;
        }
        const RenameResult result = Move(move, false);
        if (result.Renamed()) {
            SetRow(planned.Row, RowState::Renamed);
        } else {
            Fail(planned.Row, result);
            blocked = true;
        }
    }
}

void PlanRunner::RunCycle(const MoveGroup& group) {
    for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount; ++move) {
        const PlannedMove& planned = m_plan.Moves[move];
        const RenameResult result = Move(move, false);
        if (!result.Renamed()) {
            for (std::size_t other = group.FirstMove; other < group.FirstMove + group.MoveCount;
                 ++other) {
                SetRow(m_plan.Moves[other].Row, RowState::Failed, RowReason::PutBack);
            }
            Fail(planned.Row, result);
            PutBack(group.FirstMove, move - group.FirstMove);
            return;
        }
    }
    for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount; ++move) {
        SetRow(m_plan.Moves[move].Row, RowState::Renamed);
    }
}

// Undoes the moves made, last first, so that no file of the ring is left under the temporary
// name. A move that cannot be undone leaves its file where the move took it, under a name that
// no other file of the batch bears.
void PlanRunner::PutBack(std::size_t firstMove, std::size_t moveCount) {
    for (std::size_t done = moveCount; done-- > 0;) {
        const PlannedMove& planned = m_plan.Moves[firstMove + done];
        if (Move(firstMove + done, true).Renamed()) {
            continue;
        }
        if (planned.Kind != MoveKind::OldToTemporary) {
            // The file keeps the new name the move gave it.
            SetRow(planned.Row, RowState::Renamed);
        } else {
            SetRow(planned.Row, RowState::Failed, RowReason::LeftUnderTemporaryName);
            m_record.OtherNames[planned.Row] = std::string(m_plan.To(planned));
        }
    }
}

std::size_t RowsOf(const MoveGroup& group) {
    return group.IsCycle ? group.MoveCount - 1 : group.MoveCount;
}

}  // namespace

RenameRecord CarryOutPlan(const RenamePlan& plan, Folder& folder,
                          const ProgressCallback& progress) {
    RenameRecord record;
    record.Rows.assign(plan.Rows.size(), RowOutcome{RowState::Unchanged});
    for (std::size_t index = 0; index < plan.Rows.size(); ++index) {
        const RowOutcome& planned = plan.Rows[index].Outcome;
        record.Rows[index].Link = planned.Link;
        if (planned.State == RowState::Conflict) {
            record.Rows[index] = {RowState::Failed, planned.Reason, planned.Link};
        }
    }
    // Rows refused or unchanged are settled before the first move.
    const std::size_t total = plan.Rows.size();
    std::size_t done = total;
    for (const MoveGroup& group : plan.Groups) {
        done -= RowsOf(group);
    }
    PlanRunner runner(plan, folder, record);
    bool stopped = false;
    for (const MoveGroup& group : plan.Groups) {
        if (stopped || record.DriveGone) {
            for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount;
                 ++move) {
                if (record.DriveGone) {
                    runner.SetRow(plan.Moves[move].Row, RowState::Failed, RowReason::DriveGone);
                } else {
                    runner.SetRow(plan.Moves[move].Row, RowState::Cancelled, RowReason::Stopped);
                }
            }
            continue;
        }
        if (group.IsCycle) {
            runner.RunCycle(group);
        } else {
            runner.RunChain(group);
        }
        done += RowsOf(group);
        stopped = progress && !progress(done, total);
    }
    return record;
}
