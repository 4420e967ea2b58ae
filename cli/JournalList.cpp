#include "cli/JournalList.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ErrorLines.h"
#include "cli/OutputStream.h"
#include "cli/RecoveryCommands.h"

namespace {

const char* StateWords(JournalState state) {
    switch (state) {
        case JournalState::Pending:
            return "unfinished";
        case JournalState::Complete:
            return "renamed";
        case JournalState::Undoing:
            return "undo unfinished";
        case JournalState::Undone:
            return "undone";
    }
    return "";
}

// When a batch started, in the user's time zone, to the second.
std::string LocalTime(std::int64_t nanoseconds) {
    const auto seconds = static_cast<std::time_t>(nanoseconds / 1'000'000'000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

int ListJournals(StateFolder* journalFolder, const CliOptions& options) {
    if (journalFolder == nullptr) {
        Error("the journal folder " + JournalFolderPath() + " cannot be opened");
        return 1;
    }
    OutputStream out(stdout);
    for (const std::string& folder : options.Folders) {
        std::vector<JournalProblem> problems;
        const std::vector<StoredJournal> journals = KeptJournals(*journalFolder, folder, problems);
        ReportSetAside(problems);
        if (journals.empty()) {
            Error("no rename of " + folder + " or a folder below it is kept");
        }
        for (const StoredJournal& journal : journals) {
            out.Write(LocalTime(journal.Value.StartedNanoseconds) + "  " +
                      StateWords(journal.Value.State) + "  " +
                      Count(journal.Value.Files.size(), "file", "files") + "  " +
                      journal.Value.Folder + "\n");
        }
    }
    return OutputFailed(out) ? 1 : 0;
}
