#include "core/RowCounts.h"

#include <numeric>

std::size_t RowCounts::Rows() const {
    return std::accumulate(States.begin(), States.end(), std::size_t{0});
}

RowCounts& RowCounts::operator+=(const RowCounts& other) {
    for (std::size_t state = 0; state < kStateCount; ++state) {
        States[state] += other.States[state];
    }
    Chained += other.Chained;
    Swapped += other.Swapped;
    return *this;
}

RowCounts CountRows(std::span<const RowReport> reports) {
    RowCounts counts;
    for (const RowReport& report : reports) {
        ++counts.States[static_cast<std::size_t>(report.State)];
        if (report.State == RowState::Ready) {
            counts.Chained += report.Link == RowLink::Chain ? 1 : 0;
            counts.Swapped += report.Link == RowLink::Cycle ? 1 : 0;
        }
    }
    return counts;
}
