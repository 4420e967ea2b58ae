#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/RenamePlan.h"

// How many rows of a batch, or of a whole run, ended or would end in each state, and how the
// ready ones go through: the numbers a summary is made of, in no words.
struct RowCounts {
    std::array<std::size_t, kRowStateCount> States{};
    std::size_t Chained = 0;  // of the ready rows, those that go in a chain
    std::size_t Swapped = 0;  // of the ready rows, those that go in a swap (a cycle)

    std::size_t Of(RowState state) const { return States[static_cast<std::size_t>(state)]; }
    std::size_t Rows() const;
    RowCounts& operator+=(const RowCounts& other);
};

RowCounts CountRows(std::span<const RowOutcome> outcomes);
