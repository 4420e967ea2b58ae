#include "cli/RunOutput.h"

void Tally::Add(const OutputRows& outcome) {
    for (std::size_t index = 0; index < outcome.RowCount(); ++index) {
        ++Counts[static_cast<std::size_t>(outcome.Result(index))];
    }
}

void Tally::Add(const Tally& other) {
    for (std::size_t index = 0; index < Counts.size(); ++index) {
        Counts[index] += other.Counts[index];
    }
}

const std::vector<RowResult>& ResultsOfMode(bool apply) {
    static const std::vector<RowResult> preview = {RowResult::Ready, RowResult::Unchanged,
                                                   RowResult::WouldFail, RowResult::LeftOut};
    static const std::vector<RowResult> rename = {RowResult::Renamed, RowResult::Unchanged,
                                                  RowResult::Failed, RowResult::NotAttempted,
                                                  RowResult::LeftOut};
    return apply ? rename : preview;
}
