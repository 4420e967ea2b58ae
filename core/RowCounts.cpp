/*
 * Counts row outcomes by state and adds such counts together, so that several batches can share
 * one summary. Rows() adds up the states alone, since the chained, swapped and left-out figures
 * count rows that a state already holds.
 */
#include "core/RowCounts.h"

#include <numeric>

std::size_t RowCounts::Rows() const {
    return std::accumulate(States.begin(), States.end(), std::size_t{0});
}

RowCounts& RowCounts::operator+=(const RowCounts& other) {
    for (std::size_t state = 0; state < kRowStateCount; ++state) {
        States[state] += other.States[state];
    }
    Chained += other.Chained;
    Swapped += other.Swapped;
    for (std::size_t reason = 0; reason < kLeftOutReasonCount; ++reason) {
        LeftOut[reason] += other.LeftOut[reason];
    }
    return *this;
}

RowCounts CountRows(std::span<const RowOutcome> outcomes,
                    std::span<const LeftOutReason> leftOutReasons) {
    RowCounts counts;
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        const RowOutcome& outcome = outcomes[index];
        ++counts.States[static_cast<std::size_t>(outcome.State)];
        // A row past the end of `leftOutReasons` is counted by state but under no reason, so
        // LeftOut may add up to less than the state's count.
        if (outcome.State == RowState::LeftOut && index < leftOutReasons.size()) {
            ++counts.LeftOut[static_cast<std::size_t>(leftOutReasons[index])];
        }
        if (outcome.State == RowState::Ready) {
            counts.Chained += outcome.Link == RowLink::Chain ? 1 : 0;
            counts.Swapped += outcome.Link == RowLink::Cycle ? 1 : 0;
        }
    }
    return counts;
}
