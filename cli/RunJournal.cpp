/*
 * Gathers the planned batches of a run into the sections of one journal, and at the end gives each
 * section its final state. Record comes first: it leaves the store, the file name and the
 * section-to-outcome map that End reads.
 */
#include "cli/RunJournal.h"

#include <optional>
#include <utility>

#include "cli/BatchRun.h"
#include "core/JournalStore.h"

bool RunJournal::Record(JournalStore* store, std::vector<BatchOutcome>& outcomes) {
    std::vector<RecordedBatch*> batches;
    // Written from the plans themselves, so a large run's names are never copied.
    std::vector<JournalSection> sections;
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        if (RecordedBatch* batch = outcomes[index].PlannedBatch()) {
            batches.push_back(batch);
            sections.push_back(outcomes[index].PlannedSection());
            // Outcomes without a batch get no section, so the two indexes differ: with batches in
            // outcomes 0 and 2 only, section 1 maps to outcome 2.
            m_outcomeOfSection.push_back(index);
        }
    }
    if (batches.empty()) {
        return true;
    }
    if (store == nullptr) {
        return false;
    }
    std::string batchId;
    const std::optional<std::string> fileName = store->RecordSections(std::move(sections), batchId);
    for (std::size_t section = 0; section < batches.size(); ++section) {
        batches[section]->Value.BatchId = batchId;
        // Also set when writing failed: an empty name marks the batch as having no journal file.
        batches[section]->FileName = fileName.value_or(std::string());
        batches[section]->Section = section;
    }
    if (!fileName) {
        return false;
    }
    m_store = store;
    m_fileName = *fileName;
    return true;
}

void RunJournal::End(const std::vector<bool>& begun) {
    if (m_store == nullptr) {
        return;
    }
    std::vector<JournalState> states;
    for (const std::size_t outcome : m_outcomeOfSection) {
        // An outcome past the end of `begun` counts as never begun.
        states.push_back(outcome < begun.size() && begun[outcome] ? JournalState::Complete
                                                                  : JournalState::Undone);
    }
    m_store->EndRun(m_fileName, states);
    // A second End then does nothing.
    m_store = nullptr;
}
