#include "cli/RunOutput.h"

void Tally::Add(const BatchOutcome& outcome) {
    for (const OutputRow& row : outcome.Rows) {
        ++Counts[static_cast<std::size_t>(row.Outcome)];
    }
}

void Tally::Add(const Tally& other) {
    for (std::size_t index = 0; index < Counts.size(); ++index) {
        Counts[index] += other.Counts[index];
    }
}

const std::vector<RowOutcome>& OutcomesOfMode(bool apply) {
    static const std::vector<RowOutcome> preview = {RowOutcome::Ready, RowOutcome::Unchanged,
                                                    RowOutcome::WouldFail};
    static const std::vector<RowOutcome> rename = {RowOutcome::Renamed, RowOutcome::Unchanged,
                                                   RowOutcome::Failed, RowOutcome::NotAttempted};
    return apply ? rename : preview;
}
