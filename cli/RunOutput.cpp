/*
 * Adds up row states for the summary and names the states each mode reports. A state's number is
 * its index in Counts.
 */
#include "cli/RunOutput.h"

void Tally::Add(const OutputRows& outcome) {
    for (std::size_t index = 0; index < outcome.RowCount(); ++index) {
        ++Counts[static_cast<std::size_t>(outcome.StateOf(index))];
    }
}

void Tally::Add(const Tally& other) {
    for (std::size_t index = 0; index < Counts.size(); ++index) {
        Counts[index] += other.Counts[index];
    }
}

const std::vector<RowState>& ResultsOfMode(bool apply) {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<RowState> preview = {RowState::Ready, RowState::Unchanged,
                                                  RowState::Conflict};
    static const std::vector<RowState> rename = {RowState::Renamed, RowState::Unchanged,
                                                 RowState::Failed, RowState::Cancelled};
    return apply ? rename : preview;
}
