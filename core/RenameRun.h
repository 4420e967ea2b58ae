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

// What a run asks of the front end that started it; every member may be left empty. Each is
// called on the thread that started the run, one at a time, whatever the job count.
struct RunSteps {
    // Folders planned and carried out at once, each on a worker thread of its own; 0 is one
    // per core the process may run on. With one job the run asks Stop before each folder is
    // planned, once all are planned (before the journal is written), and before each folder's
    // moves; with more, every moment while the workers plan or move, and once all are planned.
    // True ends the run there: no folder starts to move any more, and one moving stops between
    // groups.
    unsigned Jobs = 1;
    std::function<bool()> Stop;
    // Folder `index` (an index into the run's folders) has begun to move: with one job before
    // its first move, with more once it has begun; in folder order either way.
    std::function<void(std::size_t index)> Moving;
    // The files done of all the moving folders' files, as their groups of moves are made;
    // false stops the run as Stop does.
    ProgressCallback Progress;
    // Once folder `index` has its outcome, moved or refused, in folder order; a folder never
    // told of was not begun.
    std::function<void(std::size_t index)> Done;
    // Told before the first move when some file is to move and no journal could be written,
    // so the run cannot be undone once the program has ended.
    std::function<void()> NotJournalled;
};

// Renames the loaded folders of `folders`, each one's moves in their planned order, with their
// journal in `store` when there is one. A folder whose batch runs elsewhere is refused, its moving
// rows failing for RowReason::RunningElsewhere.
void RunRename(std::span<RenameModel* const> folders, JournalStore* store, const RunSteps& steps);
