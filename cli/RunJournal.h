#pragma once

#include <cstddef>
#include <string>
#include <vector>

class BatchOutcome;
class JournalStore;

// The one journal of an --apply run: every folder's batch, planned first, written in one file
// before the run's first move, and marked when the run ends.
class RunJournal {
public:
    // Records the planned batches of `outcomes` in `store`, when there is one; false when some
    // batch is to move and no journal could be written, so the run cannot be undone.
    bool Record(JournalStore* store, std::vector<BatchOutcome>& outcomes);

    // The batches of the outcomes carried out (`begun`, one per outcome) are complete; a batch
    // never begun, after a stop or a refusal, is marked undone, since nothing of it is to undo.
    void End(const std::vector<bool>& begun);

private:
    JournalStore* m_store = nullptr;
    std::string m_fileName;
    // For each section of the file, the outcome whose batch it is.
    std::vector<std::size_t> m_outcomeOfSection;
};
