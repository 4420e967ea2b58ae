/*
 * Finds files left under temporary names and gives them visible names again. The search drops
 * names that may be in use or that an unfinished journal holds, then plans a distinct name for
 * each remaining file. The renaming step carries out that plan and turns to numbered names when a
 * target exists. Both steps draw on a set of case-folded names, so planned names differ by more
 * than ASCII letter case.
 */
#include "core/HiddenFiles.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/JournalStore.h"
#include "fileops/AsciiCase.h"
#include "fileops/FileSystem.h"
#include "fileops/TemporaryName.h"

namespace {

// Names compared as a drive that ignores letter case compares them, which is the stricter test
// of whether a name is free on any drive.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        c = LowerAsciiLetter(c);
    }
    return folded;
}

class FreeNames {
public:
    FreeNames(const std::vector<std::string>& listed, std::string_view stem) : m_stem(stem) {
        for (const std::string& name : listed) {
            m_taken.insert(Folded(name));
        }
    }

    // Tests and reserves in one step: true only for the first taker of a name, whatever its ASCII
    // case.
    bool Take(const std::string& name) { return m_taken.insert(Folded(name)).second; }

    std::string NextRecovered() {
        for (;;) {
            // With "song 1.mp3" taken, the stem "Song" gives "Song 2.mp3". The counter never goes
            // back, so no number is offered twice.
            std::string name = m_stem;
            name.append(" ").append(std::to_string(++m_counter)).append(".mp3");
            if (Take(name)) {
                return name;
            }
        }
    }

private:
    std::unordered_set<std::string> m_taken;
    std::string m_stem;
    unsigned m_counter = 0;
};

}  // namespace

std::vector<HiddenFile> FindHiddenFiles(JournalStore* store, const std::string& folderPath,
                                        const std::vector<std::string>& leftovers,
                                        const std::vector<std::string>& listedNames,
                                        std::string_view stem) {
    std::vector<std::string> hidden;
    for (const std::string& name : leftovers) {
        if (IsTemporaryName(name) && !MayBeInUse(name)) {
            hidden.push_back(name);
        }
    }
    if (hidden.empty()) {
        return {};
    }
    // Each temporary name a journal of the folder gives, with the old name of its file, and
    // whether the journal is unfinished: a finish or a roll-back deals with those files.
    std::unordered_map<std::string, std::string> oldNameOf;
    std::unordered_set<std::string> unfinished;
    if (store != nullptr) {
        std::vector<JournalProblem> problems;
        for (const StoredJournal& journal : store->OfFolder(folderPath, problems)) {
            const bool open = journal.Value.State == JournalState::Pending ||
                              journal.Value.State == JournalState::Undoing;
            for (const JournalFile& file : journal.Value.Files) {
                if (file.TemporaryName.empty()) {
                    continue;
                }
                if (open) {
                    // One open journal is enough to leave the file alone, even if a finished one
                    // names it too.
                    unfinished.insert(file.TemporaryName);
                }
                oldNameOf[file.TemporaryName] = file.OldName;
            }
        }
    }
    FreeNames free(listedNames, stem);
    // Leftovers still occupy their names in the folder, including those not given back here.
    for (const std::string& name : leftovers) {
        free.Take(name);
    }
    std::vector<HiddenFile> files;
    for (std::string& name : hidden) {
        if (unfinished.count(name) != 0) {
            continue;
        }
        const auto known = oldNameOf.find(name);
        // Take() runs only when an old name is known. If two hidden files share one, the first
        // gets it and the second a numbered name.
        std::string giveBackAs = known != oldNameOf.end() && free.Take(known->second)
                                     ? known->second
                                     : free.NextRecovered();
        files.push_back({std::move(name), std::move(giveBackAs)});
    }
    return files;
}

std::vector<std::string> GiveBackHiddenFiles(Folder& folder, const std::vector<HiddenFile>& files,
                                             std::string_view stem) {
    std::vector<std::string> given(files.size());
    std::vector<std::string> planned;
    for (const HiddenFile& file : files) {
        planned.push_back(file.GiveBackAs);
    }
    // Reserving the whole plan keeps a substitute for one file from using the name meant for a
    // later one. Names that appeared in the folder since are unknown here and show up as
    // TargetExists.
    FreeNames free(planned, stem);
    for (std::size_t index = 0; index < files.size(); ++index) {
        std::string name = files[index].GiveBackAs;
        RenameResult result = folder.RenameEntry(files[index].Name, name);
        // Bounded: a folder where every name is taken keeps the file hidden, and says so.
        for (int attempt = 0; result.Failure == RenameFailure::TargetExists && attempt < 100;
             ++attempt) {
            name = free.NextRecovered();
            result = folder.RenameEntry(files[index].Name, name);
        }
        if (result.Renamed()) {
            given[index] = std::move(name);
        }
    }
    return given;
}
