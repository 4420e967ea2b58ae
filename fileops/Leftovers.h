#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The two kinds of entry a rename may leave behind when it is killed halfway: a file under a
// temporary name (fileops/TemporaryName.h) on its way to a new one, and a reservation that held
// a new name on a drive that renames only by replacing. Both are told by what they are, never
// guessed from an entry being empty or hidden.

// What a reservation holds: one line naming the batch that made it.
std::string ReservationMarker(std::uint64_t batch);
bool IsReservationMarker(std::string_view content);
// Whether `content` is the start of a marker that was never written to its end, as an exclusive
// create killed before its write leaves it: an empty file included.
bool IsCutShortReservationMarker(std::string_view content);

// No reservation is longer, so a listing need read no more of a file to tell.
constexpr std::size_t kLongestReservationMarker = 80;

// The first bytes of an entry, at most kLongestReservationMarker + 1 of them, or nothing when
// the entry is no small regular file or cannot be read.
using EntryStartReader = std::function<std::optional<std::string>()>;

// Whether the entry `name` is a leftover of an interrupted rename: a temporary name, told by
// the name alone, or a reservation, told by what `readStart` finds. Without a reader (a drive
// where no rename goes through a reservation) only the name is looked at.
bool IsLeftover(std::string_view name, const EntryStartReader& readStart);
