#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/LeftOutReason.h"
#include "core/RenamePlan.h"

// How many rows of a batch, or of a whole run, ended or would end in each state, and how the
// ready ones go through: the numbers a summary is made of, in no words.
struct RowCounts {
    std::array<std::size_t, kRowStateCount> States{};
    std::size_t Chained = 0;  // of the ready rows, those that go in a chain
    std::size_t Swapped = 0;  // of the ready rows, those that go in a swap (a cycle)
    // Of the left-out rows, those left out for each reason, where their batch told it.
    std::array<std::size_t, kLeftOutReasonCount> LeftOut{};

    std::size_t Of(RowState state) const { return States[static_cast<std::size_t>(state)]; }
    std::size_t Of(LeftOutReason reason) const { return LeftOut[static_cast<std::size_t>(reason)]; }
    std::size_t Rows() const;
    RowCounts& operator+=(const RowCounts& other);
};

// The counts of `outcomes`; with `leftOutReasons`, one per outcome, the left-out rows by reason.
RowCounts CountRows(std::span<const RowOutcome> outcomes,
                    std::span<const LeftOutReason> leftOutReasons = {});
