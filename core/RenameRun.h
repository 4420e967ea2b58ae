#pragma once

// The one way the program renames: the window runs it over the folder it loaded, the command
// line over every folder it was given. It plans each folder, writes one journal for all of
// them, and carries the plans out, each folder apart. It shows nothing: each front end hears
// of a folder's moves and outcome through the steps it passes in, and reads the rows from the
// folder's model.

#include <cstddef>
#include <functional>
#include <span>

#include "core/Progress.h"

class JournalStore;
class RenameModel;

// What a run asks of the front end that started it; every member may be left empty.
struct RunSteps {
    // Asked before each folder is planned, once all are planned (before the journal is
    // written), and before each folder's moves: true ends the run there, and nothing more moves.
    std::function<bool()> Stop;
    // Before the moves of folder `index` (an index into the run's folders).
    std::function<void(std::size_t index)> Moving;
    // Hears of each folder's moves as CarryOutPlan tells them; false stops between groups.
    ProgressCallback Progress;
    // Once folder `index` has its outcome, moved or refused; a folder never told of was not
    // begun.
    std::function<void(std::size_t index)> Done;
    // Told before the first move when some file is to move and no journal could be written,
    // so the run cannot be undone once the program has ended.
    std::function<void()> NotJournalled;
};

// Renames the loaded folders of `folders`, in order, with their journal in `store` when there
// is one. A folder whose batch runs elsewhere is refused, its moving rows failing for
// RowReason::RunningElsewhere.
void RunRename(std::span<RenameModel* const> folders, JournalStore* store, const RunSteps& steps);
