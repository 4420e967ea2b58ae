#pragma once

#include <cstddef>
#include <functional>

// Splits the work on `count` items of a large folder between the caller's thread and a few
// workers, for steps whose items do not depend on each other (building names, writing their
// journal lines). Small counts stay on the caller's thread: a thread costs more to start than
// a few hundred items take.

// How many parts `count` items are worked in: 1 for a small count, never more than the machine
// has cores or kMostParts.
unsigned PartsFor(std::size_t count);

// Calls `work(begin, end, part)` once for each of `parts` consecutive ranges that together
// cover [0, count), part 0 on the caller's thread and the others on threads of their own, and
// returns when every part is done. A part whose thread cannot be started runs on the caller's
// thread after part 0.
void WorkInParts(
    std::size_t count, unsigned parts,
    const std::function<void(std::size_t begin, std::size_t end, unsigned part)>& work);
