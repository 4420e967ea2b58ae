#pragma once

// Which of a file's names one move goes between. A file that goes through a cycle moves twice,
// to the cycle's temporary name and from there to its new name; any other moves once, from its
// old name to its new one. The plan's moves, the journal's steps and the recovery that replays
// them all take their names from here.

#include <cstdint>

// Nowhere is where a file is found under none of its names.
enum class NamePlace : std::uint8_t { Nowhere, Old, Temporary, New };

enum class MoveKind : std::uint8_t { OldToNew, OldToTemporary, TemporaryToNew };

constexpr NamePlace FromPlace(MoveKind kind) {
    return kind == MoveKind::TemporaryToNew ? NamePlace::Temporary : NamePlace::Old;
}

constexpr NamePlace ToPlace(MoveKind kind) {
    return kind == MoveKind::OldToTemporary ? NamePlace::Temporary : NamePlace::New;
}
