#include "core/JournalStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "fileops/Fnv1a.h"
#include "fileops/PathText.h"

namespace {

constexpr std::string_view kSuffix = ".journal";

std::string Hex(std::uint64_t value, int digits) {
    std::string text;
    AppendHex(text, value, digits);
    return text;
}

// Names the folder in a file name without spelling it out.
std::string FolderKey(std::string_view folder) {
    return Hex(Fnv1a(folder), 16);
}

// The time of day to the microsecond first, so that file names sort as the batches ran, then
// enough randomness that two processes starting a batch in the same microsecond differ.
std::string NewBatchId() {
    static std::atomic<std::uint32_t> counter{std::random_device{}()};
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1'000'000;
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    return std::string(stamp) + Hex(static_cast<std::uint64_t>(micros), 5) + "Z-" +
           Hex(counter++, 8);
}

constexpr std::string_view kRunKey = "run";

std::string FileNameOf(const std::string& batchId, const std::string& key, JournalState state) {
    return batchId + "." + key + "." + std::string(StateWord(state)) + std::string(kSuffix);
}

std::string RunKey(std::uint64_t generation) {
    return std::string(kRunKey) + std::to_string(generation);
}

struct NameParts {
    std::string BatchId;
    std::string Key;  // the folder's key, or the run's key
    JournalState State = JournalState::Pending;
    // For the file of a run over several folders: the how-manieth writing it is, from 1.
    std::uint64_t Generation = 0;

    bool IsRun() const { return Generation != 0; }
};

std::optional<NameParts> PartsOf(const std::string& fileName) {
    if (fileName.size() <= kSuffix.size() ||
        fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    const std::string stem = fileName.substr(0, fileName.size() - kSuffix.size());
    const std::size_t second = stem.rfind('.');
    const std::size_t first = second == std::string::npos || second == 0
                                  ? std::string::npos
                                  : stem.rfind('.', second - 1);
    if (first == std::string::npos) {
        return std::nullopt;
    }
    NameParts parts{stem.substr(0, first), stem.substr(first + 1, second - first - 1)};
    const std::string_view key = parts.Key;
    if (key.size() > kRunKey.size() && key.size() <= kRunKey.size() + 9 &&
        key.substr(0, kRunKey.size()) == kRunKey && key[kRunKey.size()] != '0' &&
        key.find_first_not_of("0123456789", kRunKey.size()) == std::string_view::npos) {
        parts.Generation = std::stoull(std::string(key.substr(kRunKey.size())));
    }
    const std::optional<JournalState> state =
        StateOfWord(std::string_view(stem).substr(second + 1));
    if (!state) {
        return std::nullopt;
    }
    parts.State = *state;
    return parts;
}

}  // namespace

struct JournalStore::RunFile {
    std::string Name;
    NameParts Parts;
    std::vector<Journal> Sections;

    // Each batch's state, as the file's name and its sections say together.
    std::vector<JournalState> States() const;
};

namespace {

bool IsUnfinished(JournalState state) {
    return state == JournalState::Pending || state == JournalState::Undoing;
}

// A batch or an undo is marked finished without waiting for the disk. Should a power cut lose
// that rename, the journal reads as cut off again, and finishing it (or rolling it back) finds
// each file where the batch left it, moves none of them and marks the journal once more; every
// other change of state waits, as files may move on the strength of it.
bool RenameToState(StateFolder& folder, const std::string& from, const std::string& to,
                   JournalState state) {
    return IsUnfinished(state) ? folder.Rename(from, to) : folder.RenameWithoutSync(from, to);
}

// What the name of a run's file says of its batches together: unfinished while one of them is.
JournalState StateOfRun(const std::vector<JournalState>& states) {
    for (const JournalState wanted :
         {JournalState::Undoing, JournalState::Pending, JournalState::Complete}) {
        if (std::find(states.begin(), states.end(), wanted) != states.end()) {
            return wanted;
        }
    }
    return JournalState::Undone;
}

// A run's file is written with each batch pending and renamed complete when the run ends, so a
// batch still written as pending in a file named complete had ended.
JournalState StateOfSection(const Journal& section, const NameParts& parts) {
    if (!parts.IsRun()) {
        return parts.State;
    }
    return section.State == JournalState::Pending && parts.State == JournalState::Complete
               ? JournalState::Complete
               : section.State;
}

// The states a batch may have in a file whose name says `state`.
bool MayHold(JournalState state, bool (*wanted)(JournalState)) {
    switch (state) {
        case JournalState::Pending:
        case JournalState::Undoing:
            return true;
        case JournalState::Complete:
            return wanted(JournalState::Complete) || wanted(JournalState::Undone);
        case JournalState::Undone:
            return wanted(JournalState::Undone);
    }
    return true;
}

// The newest writing of each run's file: an older one is left only when a rewrite was cut off
// after its new file was whole.
std::map<std::string, std::uint64_t> NewestGenerations(const std::vector<std::string>& names) {
    std::map<std::string, std::uint64_t> newest;
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (parts && parts->IsRun()) {
            std::uint64_t& generation = newest[parts->BatchId];
            generation = std::max(generation, parts->Generation);
        }
    }
    return newest;
}

bool IsSuperseded(const NameParts& parts, const std::map<std::string, std::uint64_t>& newest) {
    if (!parts.IsRun()) {
        return false;
    }
    const auto found = newest.find(parts.BatchId);
    return found != newest.end() && found->second > parts.Generation;
}

}  // namespace

JournalStore::JournalStore(StateFolder& folder) : m_folder(folder) {}

JournalStore::~JournalStore() {
    AwaitPruning();
}

std::optional<std::string> JournalStore::RecordSections(std::vector<JournalSection> sections,
                                                        std::string& batchId) {
    if (sections.empty()) {
        return std::nullopt;
    }
    AwaitPruning();
    batchId = NewBatchId();
    for (JournalSection& section : sections) {
        section.State = JournalState::Pending;
    }
    const std::string key = sections.size() == 1 ? FolderKey(sections.front().Folder) : RunKey(1);
    const std::string fileName = FileNameOf(batchId, key, JournalState::Pending);
    // Held before the journal is there to be found, so that it is never found running unheld.
    std::unique_ptr<StateHold> hold = m_folder.Hold(batchId);
    if (!hold || !Store(fileName, batchId, sections)) {
        return std::nullopt;
    }
    m_holds[batchId] = std::move(hold);
    StartPruning();
    return fileName;
}

bool JournalStore::Store(const std::string& fileName, std::string_view batchId,
                         const std::vector<JournalSection>& sections) {
    return m_folder.WriteNewInBlocks(
        fileName, [&](const BlockSink& sink) { return WriteJournal(batchId, sections, sink); });
}

bool JournalStore::Mark(StoredJournal& journal, JournalState state) {
    StoredJournal* const journals[] = {&journal};
    const JournalState states[] = {state};
    return Mark(journals, states);
}

bool JournalStore::Mark(std::span<StoredJournal* const> journals,
                        std::span<const JournalState> states) {
    AwaitPruning();
    if (journals.empty() || journals.size() != states.size()) {
        return journals.empty();
    }
    const StoredJournal& first = *journals.front();
    const std::optional<NameParts> parts = PartsOf(first.FileName);
    if (!parts) {
        return false;
    }
    std::optional<std::string> fileName;
    if (!parts->IsRun()) {
        // A one-folder file holds one batch.
        if (journals.size() != 1) {
            return false;
        }
        fileName = FileNameOf(first.Value.BatchId, FolderKey(first.Value.Folder), states.front());
        if (*fileName != first.FileName &&
            !RenameToState(m_folder, first.FileName, *fileName, states.front())) {
            return false;
        }
    } else {
        // Unless this store holds the run, another folder's batch of it may have been marked
        // since these were read.
        const auto claimed = m_claimedRuns.find(first.Value.BatchId);
        std::optional<RunFile> read;
        if (claimed == m_claimedRuns.end()) {
            read = CurrentRunFile(first);
            if (!read) {
                return false;
            }
        }
        RunFile* const current = read ? &*read : claimed->second.get();
        std::vector<JournalState> all = current->States();
        for (std::size_t index = 0; index < journals.size(); ++index) {
            const StoredJournal& journal = *journals[index];
            if (journal.Value.BatchId != first.Value.BatchId || journal.Section >= all.size()) {
                return false;
            }
            all[journal.Section] = states[index];
        }
        fileName = Rewrite(*current, all);
        if (!fileName) {
            return false;
        }
    }
    for (std::size_t index = 0; index < journals.size(); ++index) {
        journals[index]->FileName = *fileName;
        journals[index]->Value.State = states[index];
    }
    return true;
}

std::optional<std::string> JournalStore::EndRun(const std::string& fileName,
                                                const std::vector<JournalState>& states) {
    AwaitPruning();
    const std::optional<NameParts> parts = PartsOf(fileName);
    if (!parts || states.empty()) {
        return std::nullopt;
    }
    // The run is over, whatever becomes of its file.
    m_holds.erase(parts->BatchId);
    const JournalState whole = StateOfRun(states);
    const bool allSame = std::all_of(states.begin(), states.end(),
                                     [&](JournalState state) { return state == whole; });
    // Every batch of the file is still written as pending, which its new name turns into
    // complete; a run that left some batch unbegun writes each one's state.
    if (!parts->IsRun() || (allSame && whole == JournalState::Complete)) {
        const std::string renamed = FileNameOf(parts->BatchId, parts->Key, whole);
        if (renamed != fileName && !RenameToState(m_folder, fileName, renamed, whole)) {
            return std::nullopt;
        }
        return renamed;
    }
    std::optional<RunFile> run = ReadRun(fileName);
    if (!run || run->Sections.size() != states.size()) {
        return std::nullopt;
    }
    return Rewrite(*run, states);
}

std::vector<JournalState> JournalStore::RunFile::States() const {
    std::vector<JournalState> states;
    states.reserve(Sections.size());
    for (const Journal& section : Sections) {
        states.push_back(StateOfSection(section, Parts));
    }
    return states;
}

std::optional<std::string> JournalStore::NewestFileOf(const std::string& batchId) const {
    std::optional<std::string> newest;
    std::uint64_t newestGeneration = 0;
    for (const std::string& name : m_folder.Names()) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (parts && parts->IsRun() && parts->BatchId == batchId &&
            parts->Generation > newestGeneration) {
            newest = name;
            newestGeneration = parts->Generation;
        }
    }
    return newest;
}

std::optional<JournalStore::RunFile> JournalStore::ReadRun(const std::string& fileName) {
    const std::optional<NameParts> parts = PartsOf(fileName);
    const std::optional<std::string> bytes =
        parts ? m_folder.Read(fileName, kMaxJournalBytes) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    JournalReading reading = ParseJournal(*bytes);
    if (reading.Defect != JournalDefect::None) {
        return std::nullopt;
    }
    return RunFile{fileName, *parts, std::move(reading.Sections)};
}

std::optional<JournalStore::RunFile> JournalStore::CurrentRunFile(const StoredJournal& journal) {
    const std::optional<NameParts> parts = PartsOf(journal.FileName);
    if (!parts) {
        return std::nullopt;
    }
    std::optional<RunFile> current =
        ReadRun(NewestFileOf(parts->BatchId).value_or(journal.FileName));
    if (!current || journal.Section >= current->Sections.size()) {
        return std::nullopt;
    }
    return current;
}

// The new file is whole and durable before the old one goes, so a rewrite cut off at any point
// leaves one of the two, or both, and the newer wins.
std::optional<std::string> JournalStore::Rewrite(RunFile& run,
                                                 const std::vector<JournalState>& states) {
    std::vector<JournalState> before;
    for (std::size_t index = 0; index < states.size(); ++index) {
        before.push_back(run.Sections[index].State);
        run.Sections[index].State = states[index];
    }
    const std::string next =
        FileNameOf(run.Parts.BatchId, RunKey(run.Parts.Generation + 1), StateOfRun(states));
    if (!Store(next, run.Sections.front().BatchId, SectionsOf(run.Sections))) {
        // Still as the disk holds it.
        for (std::size_t index = 0; index < before.size(); ++index) {
            run.Sections[index].State = before[index];
        }
        return std::nullopt;
    }
    m_folder.Remove(run.Name);
    run.Name = next;
    run.Parts = *PartsOf(next);
    return next;
}

bool JournalStore::Claim(const StoredJournal& journal) {
    const StoredJournal* const journals[] = {&journal};
    return Claim(journals);
}

bool JournalStore::Claim(std::span<const StoredJournal* const> journals) {
    AwaitPruning();
    if (journals.empty()) {
        return true;
    }
    const std::string& batchId = journals.front()->Value.BatchId;
    if (m_holds.count(batchId) == 0) {
        std::unique_ptr<StateHold> hold = m_folder.Hold(batchId);
        if (!hold) {
            return false;
        }
        m_holds[batchId] = std::move(hold);
    }
    // Another may have held it, dealt with it and let go since it was found.
    if (!StillAsFound(journals)) {
        m_holds.erase(batchId);
        return false;
    }
    // Files are about to move on the strength of it.
    m_folder.SyncNames();
    return true;
}

void JournalStore::Release(const StoredJournal& journal) {
    m_holds.erase(journal.Value.BatchId);
    m_claimedRuns.erase(journal.Value.BatchId);
}

bool JournalStore::StillAsFound(std::span<const StoredJournal* const> journals) {
    const StoredJournal& first = *journals.front();
    const std::optional<NameParts> parts = PartsOf(first.FileName);
    if (!parts) {
        return false;
    }
    if (!parts->IsRun()) {
        // A one-folder file's name carries its state.
        const std::vector<std::string> names = m_folder.Names();
        return journals.size() == 1 &&
               std::find(names.begin(), names.end(), first.FileName) != names.end();
    }
    std::optional<RunFile> current = CurrentRunFile(first);
    if (!current) {
        return false;
    }
    const std::vector<JournalState> states = current->States();
    const bool asFound =
        std::all_of(journals.begin(), journals.end(), [&](const StoredJournal* journal) {
            return journal->Value.BatchId == first.Value.BatchId &&
                   journal->Section < states.size() &&
                   states[journal->Section] == journal->Value.State;
        });
    if (asFound) {
        m_claimedRuns[first.Value.BatchId] = std::make_unique<RunFile>(std::move(*current));
    }
    return asFound;
}

bool JournalStore::RunningElsewhere(const std::string& folder) {
    std::vector<JournalProblem> problems;  // reported by the search that offers recovery
    return !InStates(folder, IsUnfinished, Holders::Elsewhere, problems).empty();
}

std::vector<StoredJournal> JournalStore::Unfinished(const std::string& folder,
                                                    std::vector<JournalProblem>& problems) {
    AwaitPruning();
    return InStates(folder, IsUnfinished, Holders::Nobody, problems);
}

std::vector<StoredJournal> JournalStore::OfFolder(const std::string& folder,
                                                  std::vector<JournalProblem>& problems) {
    AwaitPruning();
    return InStates(
        folder, [](JournalState) { return true; }, Holders::Any, problems);
}

std::vector<StoredJournal> JournalStore::Completed(const std::string& folder,
                                                   std::vector<JournalProblem>& problems) {
    AwaitPruning();
    return InStates(
        folder, [](JournalState state) { return state == JournalState::Complete; }, Holders::Any,
        problems);
}

std::optional<StoredJournal> JournalStore::LastComplete(const std::string& folder,
                                                        std::vector<JournalProblem>& problems) {
    std::vector<StoredJournal> found = Completed(folder, problems);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.back());
}

std::vector<StoredJournal> JournalStore::AtOrBelow(const std::string& folder,
                                                   std::vector<JournalProblem>& problems) {
    AwaitPruning();
    std::vector<StoredJournal> found = InStates(
        {}, [](JournalState) { return true; }, Holders::Any, problems);
    std::erase_if(found, [&folder](const StoredJournal& journal) {
        return !IsAtOrBelow(journal.Value.Folder, folder);
    });
    return found;
}

bool JournalStore::HeldAsWanted(const std::string& batchId, Holders holders) const {
    switch (holders) {
        case Holders::Any:
            return true;
        case Holders::Nobody:
            return m_holds.count(batchId) == 0 && !m_folder.IsHeld(batchId);
        case Holders::Elsewhere:
            return m_holds.count(batchId) == 0 && m_folder.IsHeld(batchId);
    }
    return true;
}

std::vector<StoredJournal> JournalStore::InStates(const std::string& folder,
                                                  bool (*wanted)(JournalState), Holders holders,
                                                  std::vector<JournalProblem>& problems) {
    std::vector<std::string> names = m_folder.Names();
    std::sort(names.begin(), names.end());
    const std::map<std::string, std::uint64_t> newest = NewestGenerations(names);
    const std::string wantedKey = folder.empty() ? std::string() : FolderKey(folder);
    std::vector<StoredJournal> found;
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (!parts) {
            continue;
        }
        if (IsSuperseded(*parts, newest)) {
            m_folder.Remove(name);
            continue;
        }
        const bool mayHold = parts->IsRun() ? MayHold(parts->State, wanted) : wanted(parts->State);
        if (!mayHold || (!wantedKey.empty() && !parts->IsRun() && parts->Key != wantedKey) ||
            !HeldAsWanted(parts->BatchId, holders)) {
            continue;
        }
        const std::optional<std::string> bytes = m_folder.Read(name, kMaxJournalBytes);
        JournalReading reading = bytes ? ParseJournal(*bytes) : JournalReading{};
        if (!bytes) {
            reading.Defect = JournalDefect::TooLarge;
        }
        // A journal copied or renamed to pose as another folder's or another batch's is foreign.
        const bool posing =
            reading.Defect == JournalDefect::None &&
            (reading.Sections.front().BatchId != parts->BatchId ||
             (!parts->IsRun() && (reading.Sections.size() != 1 ||
                                  FolderKey(reading.Sections.front().Folder) != parts->Key)));
        if (posing) {
            reading = {{}, JournalDefect::Inconsistent};
        }
        if (reading.Defect != JournalDefect::None) {
            problems.push_back({name, reading.Defect});
            SetAside(name);
            continue;
        }
        for (std::size_t index = 0; index < reading.Sections.size(); ++index) {
            Journal& section = reading.Sections[index];
            section.State = StateOfSection(section, *parts);
            // Another folder, or one whose key is the same.
            if (wanted(section.State) && (folder.empty() || section.Folder == folder)) {
                found.push_back({name, std::move(section), index});
            }
        }
    }
    return found;
}

void JournalStore::SetAside(const std::string& fileName) {
    m_folder.Rename(fileName, fileName + ".damaged");
}

void JournalStore::StartPruning() {
    try {
        m_pruning = std::async(std::launch::async, [this] { Prune(); });
    } catch (const std::system_error&) {
        Prune();  // no thread to be had: kept within the bounds all the same
    }
}

// Like each removal, keeping the bounds is done as well as it can be: the next Record tries again.
void JournalStore::AwaitPruning() {
    if (m_pruning.valid()) {
        m_pruning.wait();
        m_pruning = {};
    }
}

void JournalStore::Prune() {
    std::vector<std::string> names = m_folder.Names();
    // Newest first.
    std::sort(names.begin(), names.end(), std::greater<>());
    const std::map<std::string, std::uint64_t> newest = NewestGenerations(names);
    std::map<std::string, std::size_t> keptOfFolder;
    std::size_t keptInAll = 0;
    // Whether a batch of the folder with `key` is within the bounds, counting it when it is.
    const auto keep = [&](const std::string& key) {
        std::size_t& keptHere = keptOfFolder[key];
        if (keptHere >= kJournalsKeptPerFolder || keptInAll >= kJournalsKept) {
            return false;
        }
        ++keptHere;
        ++keptInAll;
        return true;
    };
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (!parts || IsUnfinished(parts->State) || IsSuperseded(*parts, newest)) {
            continue;
        }
        // Every run counts under the one key of runs, which no folder's hexadecimal key is.
        if (!keep(parts->IsRun() ? std::string(kRunKey) : parts->Key)) {
            m_folder.Remove(name);
        }
    }
}
