#include "cli/RunJournal.h"

#include <optional>
#include <utility>

#include "cli/BatchRun.h"
#include "core/JournalStore.h"

bool RunJournal::Record(JournalStore* store, std::vector<BatchOutcome>& outcomes) {
    std::vector<RecordedBatch*> batches;
    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        if (RecordedBatch* batch = outcomes[index].PlannedBatch()) {
            batches.push_back(batch);
            m_outcomeOfSection.push_back(index);
        }
    }
    if (batches.empty()) {
        return true;
    }
    if (store == nullptr) {
        return false;
    }
    // The batches move into the file's sections and back, so a large run is never copied.
    std::vector<Journal> sections;
    sections.reserve(batches.size());
    for (RecordedBatch* batch : batches) {
        sections.push_back(std::move(batch->Value));
    }
    const std::optional<std::string> fileName = store->RecordRun(sections);
    for (std::size_t section = 0; section < batches.size(); ++section) {
        batches[section]->Value = std::move(sections[section]);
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
        states.push_back(outcome < begun.size() && begun[outcome] ? JournalState::Complete
                                                                  : JournalState::Undone);
    }
    m_store->EndRun(m_fileName, states);
    m_store = nullptr;
}
