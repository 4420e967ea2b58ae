#pragma once

// Work on the folders of a run, one folder per thread at a time: folders take different locks
// in the kernel, so their listings and renames run side by side on as many cores as there are.

#include <cstddef>
#include <functional>

// Calls work(index) once for each index below `count`, starting them in index order on up to
// `jobs` threads (0: one per core this process may run on). `stop` and `tick` are only ever
// called on the caller's thread, so that whatever the front end is told is told there. With
// one job (or one folder) everything runs on the caller's thread: `stop` is asked before each
// index and `tick` called after each. With more, the caller's thread asks `stop` and calls
// `tick` every moment while the workers run, and once more after the last work has ended. No
// index starts once `stop` has answered true, and an index started is carried through, so the
// indices started are always the first ones.
void ForEachFolder(std::size_t count, unsigned jobs, const std::function<bool()>& stop,
                   const std::function<void(std::size_t index)>& work,
                   const std::function<void()>& tick);
