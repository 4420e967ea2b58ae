#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Journal.h"

class StateFolder;

// A journal together with the name of the file that holds it.
struct StoredJournal {
    std::string FileName;
    Journal Value;
};

// A file in the journal folder that was not accepted, and why. It is set aside under a name
// ending in ".damaged", so it is reported once; deleting it is safe.
struct JournalProblem {
    std::string FileName;
    JournalDefect Defect = JournalDefect::None;
};

inline constexpr std::size_t kJournalsKeptPerFolder = 20;
inline constexpr std::size_t kJournalsKept = 300;

// The journals of batches, one file each in a StateFolder. A file's name carries its batch id,
// a key of its folder and its state, so a listing alone finds the unfinished batches; a state
// changes by renaming the file. Journals still unfinished are never removed; of the others, the
// newest kJournalsKeptPerFolder of each folder and kJournalsKept in all are kept.
class JournalStore {
public:
    explicit JournalStore(StateFolder& folder) : m_folder(folder) {}

    // Gives `journal` a new batch id, stores it as pending and keeps the folder within its
    // bounds; the file's name, or nothing when it cannot be written.
    std::optional<std::string> Record(Journal& journal);

    // Renames the journal's file to say `state`; false when that fails.
    bool Mark(StoredJournal& journal, JournalState state);

    // The pending and undoing journals, oldest first: of `folder` only, or of every folder when
    // `folder` is empty. Files that are not accepted are reported in `problems`.
    std::vector<StoredJournal> Unfinished(const std::string& folder,
                                          std::vector<JournalProblem>& problems);

    // The newest complete journal of `folder`, the batch an undo takes back; nothing when there
    // is none. Files that are not accepted are reported in `problems`.
    std::optional<StoredJournal> LastComplete(const std::string& folder,
                                              std::vector<JournalProblem>& problems);

private:
    std::vector<StoredJournal> InStates(const std::string& folder, bool (*wanted)(JournalState),
                                        std::vector<JournalProblem>& problems);
    void Prune(const std::string& folderKey);
    void SetAside(const std::string& fileName);

    StateFolder& m_folder;
};
