#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The two kinds of entry a rename may leave behind when it is killed halfway: a file under a
// temporary name on its way to a new one, and a reservation that held a new name on a drive
// that renames only by replacing. Both are told by what they are, never guessed from an entry
// being empty or hidden.

// The temporary name a process gives the `counter`-th file it moves in two steps.
std::string TemporaryName(unsigned long processId, unsigned long counter);
bool IsTemporaryName(std::string_view name);

// What a reservation holds: one line naming the batch that made it.
std::string ReservationMarker(std::string_view batchId);
bool IsReservationMarker(std::string_view content);

// No reservation is longer, so a listing need read no more of a file to tell.
constexpr std::size_t kLongestReservationMarker = 80;
