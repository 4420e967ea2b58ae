#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names a file bears for a moment while a rename goes through two steps. They are hidden,
// end in ".mp3" so that a file left under one still plays, hold no part of the file's own
// name (so they stay short whatever the file is called) and are recognisable as ours:
// ".vantrel-<batch>-<n>.mp3".
std::string TemporaryName(std::uint64_t batch, std::uint64_t n);
bool IsTemporaryName(std::string_view name);

// Whether the process whose batch made the temporary name `name` may still be running, so that
// the file under it may be on its way: true where that cannot be told.
bool MayBeInUse(std::string_view name);

// A batch number that no other running process uses, different at each call.
std::uint64_t NewBatchNumber();
