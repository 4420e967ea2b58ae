#include "core/JournalStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>
#include <string_view>
#include <utility>

#include "fileops/StateFolder.h"

namespace {

constexpr std::string_view kSuffix = ".journal";
const char* const kStateWords[] = {"pending", "complete", "undoing", "undone"};

std::string Hex(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int digit = digits - 1; digit >= 0; --digit, value >>= 4) {
        text[static_cast<std::size_t>(digit)] = "0123456789abcdef"[value & 15];
    }
    return text;
}

// Names the folder in a file name without spelling it out.
std::string FolderKey(const std::string& folder) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : folder) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return Hex(hash, 16);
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

std::string FileNameOf(const std::string& batchId, const std::string& folderKey,
                       JournalState state) {
    return batchId + "." + folderKey + "." + kStateWords[static_cast<int>(state)] +
           std::string(kSuffix);
}

struct NameParts {
    std::string BatchId;
    std::string FolderKey;
    JournalState State = JournalState::Pending;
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
    const std::string stateWord = stem.substr(second + 1);
    for (int state = 0; state < 4; ++state) {
        if (stateWord == kStateWords[state]) {
            parts.State = static_cast<JournalState>(state);
            return parts;
        }
    }
    return std::nullopt;
}

bool IsUnfinished(JournalState state) {
    return state == JournalState::Pending || state == JournalState::Undoing;
}

}  // namespace

std::optional<std::string> JournalStore::Record(Journal& journal) {
    journal.BatchId = NewBatchId();
    journal.State = JournalState::Pending;
    const std::string folderKey = FolderKey(journal.Folder);
    const std::string fileName = FileNameOf(journal.BatchId, folderKey, JournalState::Pending);
    if (!m_folder.WriteNew(fileName, SerialiseJournal(journal))) {
        return std::nullopt;
    }
    Prune(folderKey);
    return fileName;
}

bool JournalStore::Mark(StoredJournal& journal, JournalState state) {
    const std::string fileName =
        FileNameOf(journal.Value.BatchId, FolderKey(journal.Value.Folder), state);
    if (fileName == journal.FileName) {
        return true;
    }
    if (!m_folder.Rename(journal.FileName, fileName)) {
        return false;
    }
    journal.FileName = fileName;
    journal.Value.State = state;
    return true;
}

std::vector<StoredJournal> JournalStore::Unfinished(const std::string& folder,
                                                    std::vector<JournalProblem>& problems) {
    return InStates(folder, IsUnfinished, problems);
}

std::optional<StoredJournal> JournalStore::LastComplete(const std::string& folder,
                                                        std::vector<JournalProblem>& problems) {
    std::vector<StoredJournal> found = InStates(
        folder, [](JournalState state) { return state == JournalState::Complete; }, problems);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.back());
}

std::vector<StoredJournal> JournalStore::InStates(const std::string& folder,
                                                  bool (*wanted)(JournalState),
                                                  std::vector<JournalProblem>& problems) {
    std::vector<std::string> names = m_folder.Names();
    std::sort(names.begin(), names.end());
    const std::string wantedKey = folder.empty() ? std::string() : FolderKey(folder);
    std::vector<StoredJournal> found;
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (!parts || !wanted(parts->State) ||
            (!wantedKey.empty() && parts->FolderKey != wantedKey)) {
            continue;
        }
        const std::optional<std::string> bytes = m_folder.Read(name, kMaxJournalBytes);
        JournalReading reading = bytes ? ParseJournal(*bytes) : JournalReading{};
        if (!bytes) {
            reading.Defect = JournalDefect::TooLarge;
        }
        // A journal copied or renamed to pose as another folder's or another batch's is foreign.
        if (reading.Value && (reading.Value->BatchId != parts->BatchId ||
                              FolderKey(reading.Value->Folder) != parts->FolderKey)) {
            reading = {std::nullopt, JournalDefect::Inconsistent};
        }
        if (!reading.Value) {
            problems.push_back({name, reading.Defect});
            SetAside(name);
            continue;
        }
        if (!folder.empty() && reading.Value->Folder != folder) {
            continue;  // another folder whose key is the same
        }
        reading.Value->State = parts->State;
        found.push_back({name, std::move(*reading.Value)});
    }
    return found;
}

void JournalStore::SetAside(const std::string& fileName) {
    m_folder.Rename(fileName, fileName + ".damaged");
}

void JournalStore::Prune(const std::string& folderKey) {
    std::vector<std::string> names = m_folder.Names();
    // Newest first.
    std::sort(names.begin(), names.end(), std::greater<>());
    std::size_t keptHere = 0;
    std::size_t keptInAll = 0;
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = PartsOf(name);
        if (!parts || IsUnfinished(parts->State)) {
            continue;
        }
        const bool here = parts->FolderKey == folderKey;
        if ((here && keptHere >= kJournalsKeptPerFolder) || keptInAll >= kJournalsKept) {
            m_folder.Remove(name);
            continue;
        }
        keptHere += here ? 1 : 0;
        ++keptInAll;
    }
}
