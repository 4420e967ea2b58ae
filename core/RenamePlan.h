#pragma once

// The plan of a rename: each row's new name and outcome, and the moves that carry it out in an
// order that never needs a name still taken; making it touches nothing, and CarryOutPlan makes
// the moves.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MoveKind.h"
#include "core/NewNameBuilder.h"
#include "core/Progress.h"
#include "core/RowReason.h"
#include "core/TextArena.h"
#include "fileops/DriveRules.h"
#include "fileops/RenameFailure.h"

class FileTable;
class Folder;

// What became, or would become, of one listed row. A plan gives Ready, Unchanged or Conflict;
// carrying it out gives Renamed, Unchanged, Failed or Cancelled; both give LeftOut for a row the
// user left out of the batch.
enum class RowState : std::uint8_t {
    Ready,
    Unchanged,
    Conflict,
    Renamed,
    Failed,
    Cancelled,
    LeftOut
};
inline constexpr std::size_t kRowStateCount = 7;

// How a ready row goes through: alone, in a chain (its new name is the old name of a file
// that moves away first) or in a cycle (a swap, a -> b -> a, or longer), which takes one hop
// through a temporary name.
enum class RowLink : std::uint8_t { Alone, Chain, Cycle };

// A row's outcome, the one shape the plan, its carrying out, the window and the command line
// all read.
struct RowOutcome {
    RowState State = RowState::Ready;
    RowReason Reason = RowReason::None;  // why a Conflict or a Failed row did not go through
    RowLink Link = RowLink::Alone;       // how a ready or renamed row goes through
};

// The names view text kept in the plan's RenamePlan::Names.
struct PlanRow {
    std::string_view OldName;
    std::string_view NewName;  // empty for a row too long to build
    RowOutcome Outcome;
    char Character = 0;  // with DriveCannotHoldCharacter, the character refused
    // The inode number the listing gave the row's old file, where RenamePlan::Device is set.
    std::uint64_t Inode = 0;
};

// One rename inside the folder, kept as indices so that a plan of many rows stays small: `Row`
// into RenamePlan::Rows, `Temporary` into RenamePlan::TemporaryNames for the hops of a cycle.
// RenamePlan::From and To give its names.
struct PlannedMove {
    std::uint32_t Row = 0;
    std::uint32_t Temporary = 0;
    MoveKind Kind = MoveKind::OldToNew;
};

// The moves that belong together: a row alone, a chain (in order, each target freed by the
// move before it) or a cycle. A rename stops only between groups, and a cycle whose move fails
// is put back. A row alone whose drive takes its new name for its old one (letter case alone
// on a drive that ignores it) is a cycle of one: its file goes through a temporary name.
// Counted as PlannedMove counts rows, so that a plan of many groups stays small.
struct MoveGroup {
    std::uint32_t FirstMove = 0;
    std::uint32_t MoveCount = 0;
    bool IsCycle = false;
};

struct RenamePlan {
    std::vector<PlanRow> Rows;  // in table order, row 1 first
    std::vector<PlannedMove> Moves;
    std::vector<MoveGroup> Groups;
    std::vector<std::string> TemporaryNames;  // one per cycle
    DriveRules Drive;                         // the rules the new names were judged by
    // Set when the listing's inode numbers tell the rows' files (FolderListing::Device).
    std::optional<std::uint64_t> Device;
    // The rows' old and new names, each put once in a few large blocks: a plan of many rows
    // holds no string of its own per name.
    TextArena Names;

    // The names `move` goes between (core/MoveKind.h).
    std::string_view NameAt(const PlannedMove& move, NamePlace place) const;
    std::string_view From(const PlannedMove& move) const {
        return NameAt(move, FromPlace(move.Kind));
    }
    std::string_view To(const PlannedMove& move) const { return NameAt(move, ToPlace(move.Kind)); }
};

// One look at the folder the plan is made for.
struct FolderListing {
    bool FolderOpened = false;
    // Every entry, the program's temporary names included, viewing names that outlive the plan
    // being made.
    std::vector<std::string_view> Names;
    // One per name, or none: the inode numbers, on the device `Device`, which tell a file from
    // one that replaced it (IdentityRule::DeviceAndInode).
    std::vector<std::uint64_t> Inodes;
    std::optional<std::uint64_t> Device;
    // Asked only about a new name that a listed name matches in letter case alone: whether the
    // drive finds another file than the row's own under it (Folder::IsTakenByOther).
    std::function<bool(const std::string& name, const std::string& ownName)> IsTakenByOther;
    // What the folder's drive can hold and why it takes no rename at all, as the opened folder
    // answers (Folder::Drive, Folder::WhyNoRenames).
    DriveRules Drive;
    std::optional<RenameFailure> WhyNoRenames;
};

// The plan for rows 1 to `fileCount` of `table`: names built with `options` (the values and
// the names made fit for the listing's drive by its drive rules, core/DriveValues.h), refusals
// decided against `listing` in table order (the first row to claim a name or a file wins), the
// moves ordered so that each target is free when its move runs. `batch` makes the temporary names
// of this plan differ from those of any other; none of them is a listed name. A row marked in
// `leftOutRows` (by table row) is LeftOut: its file stays, as an unchanged row's does. Touches
// nothing.
RenamePlan MakeRenamePlan(const FileTable& table, int fileCount, const NamingOptions& options,
                          const FolderListing& listing, std::uint64_t batch,
                          const std::vector<bool>& leftOutRows = {});

// What carrying a plan out did: every row's outcome, one per plan row.
struct RenameRecord {
    std::vector<RowOutcome> Rows;
    // For the few rows that failed with KeptBothNames, the second name the file bears; with
    // LeftUnderTemporaryName, the temporary name it was left under.
    std::unordered_map<std::size_t, std::string> OtherNames;
    // The drive went away during the batch (RowReason::DriveGone): the rows after that move
    // were not tried, and the batch is not over.
    bool DriveGone = false;
};

// Carries `plan` out in `folder`, group after group, each move checked again by the folder when
// it runs and never replacing a file. `progress` hears of the rows settled after each group
// (refused and unchanged rows count as settled from the start); answering false stops before
// the next group. A drive that goes away stops the batch too: the rest fail with DriveGone
// without a call, since each would only fail the same way.
RenameRecord CarryOutPlan(const RenamePlan& plan, Folder& folder,
                          const ProgressCallback& progress = {});
