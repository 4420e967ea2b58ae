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
    return *this;
}

RowCounts CountRows(std::span<const RowOutcome> outcomes) {
    RowCounts counts;
    for (const RowOutcome& outcome : outcomes) {
        ++counts.States[static_cast<std::size_t>(outcome.State)];
        if (outcome.State == RowState::Ready) {
            counts.Chained += outcome.Link == RowLink::Chain ? 1 : 0;
            counts.Swapped += outcome.Link == RowLink::Cycle ? 1 : 0;
        }
    }
    return counts;
}
