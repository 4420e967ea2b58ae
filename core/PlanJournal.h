#pragma once

// A plan's batch as the run's journal writes it, viewing the plan rather than copying it.

#include <cstdint>
#include <vector>

#include "core/Journal.h"
#include "core/RenamePlan.h"

class Folder;

// The journal of a plan about to be carried out, its files kept as indices into the plan, so
// that a batch of many files copies none of its names on the way to the journal's file.
struct PlanJournal {
    static constexpr std::uint32_t kNoTemporary = UINT32_MAX;

    std::vector<std::uint32_t> Rows;  // the plan row of each file, in the order they first move
    // Per file: its index in RenamePlan::TemporaryNames, or kNoTemporary.
    std::vector<std::uint32_t> Temporaries;
    // Per file, as the folder answered; empty when the plan's listing told the files apart
    // (RenamePlan::Device), whose inode numbers are then their identities.
    std::vector<FileIdentity> Identities;
    std::vector<JournalStep> Steps;  // in the order the moves will be made

    bool Empty() const { return Rows.empty(); }
};

// Every file of `plan` that moves, with the steps of its moves. Where the plan's listing gave no
// identities the folder is asked for them, and a file it cannot find is left out with its steps
// (its moves can only fail).
PlanJournal JournalOfPlan(const RenamePlan& plan, Folder& folder);

// The section that writes `journal` of `plan` under the folder, state and start of `header`;
// all three must outlive it.
JournalSection SectionOf(const RenamePlan& plan, const PlanJournal& journal, const Journal& header);

// The files of `journal` with their names copied out of `plan`, for a batch kept after its plan
// is gone (an undo in the window).
std::vector<JournalFile> FilesOf(const RenamePlan& plan, const PlanJournal& journal);
