#include "cli/CliRun.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/BatchFolders.h"
#include "cli/BatchRun.h"
#include "cli/CliOptions.h"
#include "cli/Interrupt.h"
#include "cli/ProgressBar.h"
#include "cli/RecoveryCommands.h"
#include "cli/RunOutput.h"
#include "core/RenameRun.h"
#include "core/TemplateWarnings.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "words/LoadWords.h"
#include "words/ReasonWords.h"
#include "words/WarningWords.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kInterruptedStatus = 130;

void Error(const std::string& message) {
    const std::string line = "mp3vantrel-cli: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Every named folder is checked before anything is listed or renamed.
bool AllFoldersExist(const FileSystem& fileSystem, const std::vector<std::string>& folders) {
    bool all = true;
    for (const std::string& folder : folders) {
        if (!fileSystem.DirExists(folder)) {
            Error(LoadOutcomeWords(LoadOutcome::NoSuchFolder, folder, 0));
            all = false;
        }
    }
    return all;
}

// A folder named twice, or named and also reached by the walk from another, is one batch: the
// run's journal holds one for each folder.
std::vector<Batch> Once(std::vector<Batch> batches) {
    std::set<std::string> seen;
    std::vector<Batch> once;
    for (Batch& batch : batches) {
        if (seen.insert(AbsolutePath(batch.Folder)).second) {
            once.push_back(std::move(batch));
        }
    }
    return once;
}

std::unique_ptr<RunOutput> MakeOutput(const CliOptions& options, std::size_t batchCount) {
    if (options.Quiet) {
        return nullptr;
    }
    return options.Json ? MakeJsonOutput(stdout) : MakeTextOutput(stdout, batchCount > 1);
}

std::string StopMessage(const RowCounts& total, bool apply, std::size_t batchesLeft) {
    std::string message = "stopped by Ctrl+C: ";
    if (apply) {
        message += Count(total.Of(RowState::Renamed), "file", "files") + " renamed, " +
                   std::to_string(total.Of(RowState::Cancelled)) + " not attempted";
    } else {
        message += "the preview was cut short";
    }
    if (batchesLeft > 0) {
        message += ", " + Count(batchesLeft, "folder", "folders") + " not started";
    }
    return message;
}

// The mistakes a template carries through unremarked, as the window's Preview flags them; the
// run goes on, as a rename in the window does.
void WarnAboutTemplate(const std::string& templateText) {
    for (const UnknownPlaceholder& unknown : UnknownPlaceholders(templateText)) {
        Error("warning: " + UnknownPlaceholderWords(unknown));
    }
}

bool RowsFailed(const RowCounts& total) {
    return total.Of(RowState::Conflict) != 0 || total.Of(RowState::Failed) != 0;
}

void ReportSetAside(const std::vector<JournalProblem>& problems) {
    for (const JournalProblem& problem : problems) {
        Error("a damaged journal was set aside: " + problem.FileName);
    }
}

// A folder whose last batch was cut off has files under names no plan foresaw: it is left
// alone until the user says which end to bring it to. Journals name folders by their whole
// path; the user's words name it as typed.
bool WasCutOff(JournalStore* store, const std::string& folder) {
    if (store == nullptr) {
        return false;
    }
    std::vector<JournalProblem> problems;
    const bool cutOff = !store->Unfinished(AbsolutePath(folder), problems).empty();
    ReportSetAside(problems);
    if (cutOff) {
        Error("the last rename in " + folder +
              " was cut off; nothing was done there: bring it to an end with --finish or "
              "--roll-back (previews; add --apply to carry it out)");
    }
    return cutOff;
}

std::string WhyNothingToDo(NoJournal missing, const std::string& folder) {
    ReasonSubject where;
    where.Folder = folder;
    switch (missing) {
        case NoJournal::NothingToUndo:
            return "no rename to undo in " + folder;
        case NoJournal::NotCutOff:
            return "no rename was cut off in " + folder;
        case NoJournal::RunningElsewhere:
            return ReasonWords(RowReason::RunningElsewhere, where, DriveRules{}) +
                   "; nothing was done there: try again once it has ended";
    }
    return {};
}

int RunRecoveryCommands(FileSystem& fileSystem, StateFolder* journalFolder,
                        const CliOptions& options) {
    if (journalFolder == nullptr) {
        Error("the journal folder " + JournalFolderPath() + " cannot be opened");
        return 1;
    }
    const std::unique_ptr<RunOutput> output = MakeOutput(options, options.Folders.size());
    std::vector<FolderCounts> counts;
    RowCounts total;
    bool nothingToDo = false;
    for (const std::string& folder : options.Folders) {
        const RecoveryCommandResult result =
            RunRecoveryCommand(fileSystem, *journalFolder, folder, options);
        ReportSetAside(result.Problems);
        if (!result.Outcome) {
            Error(WhyNothingToDo(result.Missing, folder));
            nothingToDo = true;
            continue;
        }
        if (output) {
            output->Rows(folder, *result.Outcome);
        }
        counts.push_back({folder, result.Outcome->Counts()});
        total += counts.back().Rows;
    }
    if (output) {
        output->Summary(counts, options.Apply, false);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Error("cannot write the output");
        return 1;
    }
    return nothingToDo || RowsFailed(total) ? 1 : 0;
}

}  // namespace

int RunCli(int argc, char** argv) {
    const ParsedArguments parsed = ParseArguments(argc, argv);
    if (parsed.UsageError) {
        Error(*parsed.UsageError);
        return kUsageStatus;
    }
    const CliOptions& options = parsed.Options;
    if (options.Help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::puts("mp3vantrel-cli " VANTREL_VERSION);
        return 0;
    }

    FileSystem& fileSystem = PlatformFileSystem();
    if (!AllFoldersExist(fileSystem, options.Folders)) {
        return kUsageStatus;
    }
    const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(JournalFolderPath());
    if (options.Journal != JournalAction::None) {
        return RunRecoveryCommands(fileSystem, journalFolder.get(), options);
    }
    std::optional<JournalStore> journals;
    if (journalFolder) {
        journals.emplace(*journalFolder);
    }
    JournalStore* store = journals ? &*journals : nullptr;
    if (!options.Quiet) {
        WarnAboutTemplate(options.Naming.Template);
    }
    CatchInterrupt();
    const std::vector<Batch> batches =
        Once(ListBatches(fileSystem, options.Folders, options.Recursive));
    const std::unique_ptr<RunOutput> output = MakeOutput(options, batches.size());
    ProgressBar bar(stderr, !options.Quiet && isatty(STDERR_FILENO) != 0);
    const auto showing = [&bar](const char* what) {
        return [&bar, what](std::size_t done, std::size_t total) {
            bar.Show(what, done, total);
            return !Interrupted();
        };
    };
    const ProgressCallback load = showing("loading");
    const ProgressCallback readTags = showing("reading tags");
    const ProgressCallback rename = showing("renaming");

    std::vector<FolderCounts> counts;
    RowCounts total;
    bool unreadable = false;  // or refused, its last batch cut off
    std::size_t started = 0;
    bool outputFailed = false;
    const auto show = [&](const Batch& batch, const BatchOutcome& outcome) {
        if (output) {
            output->Rows(batch.Folder, outcome);
        }
        counts.push_back({batch.Folder, outcome.Counts()});
        total += counts.back().Rows;
        // Nobody reads what the next batches would say.
        outputFailed = std::ferror(stdout) != 0;
    };

    // With --apply every folder is loaded first, and the rename run (core/RenameRun.h) then
    // plans them all, writes their journal and carries them out in order.
    std::vector<BatchOutcome> toRename;
    for (const Batch& batch : batches) {
        if (Interrupted() || outputFailed) {
            break;
        }
        if (WasCutOff(store, batch.Folder)) {
            unreadable = true;
            ++started;
            continue;
        }
        bar.StartBatch();
        BatchOutcome outcome = PrepareBatch(fileSystem, batch, options, load, readTags, rename);
        bar.Clear();
        if (outcome.Loaded() && !outcome.Started() && !outcome.ToRename()) {
            break;  // stopped before its first file
        }
        if (!outcome.Loaded()) {
            ++started;
            Error(LoadOutcomeWords(LoadOutcome::CannotRead, batch.Folder, 0));
            unreadable = true;
        } else if (outcome.ToRename()) {
            toRename.push_back(std::move(outcome));
        } else {
            ++started;
            show(batch, outcome);
        }
    }
    if (!toRename.empty() && !Interrupted()) {
        std::vector<RenameModel*> folders;
        folders.reserve(toRename.size());
        for (BatchOutcome& outcome : toRename) {
            folders.push_back(&outcome.Model());
        }
        RunSteps steps;
        steps.Stop = [&] { return Interrupted() || outputFailed; };
        steps.Moving = [&bar](std::size_t) { bar.StartBatch(); };
        steps.Progress = rename;
        steps.Done = [&](std::size_t index) {
            bar.Clear();
            ++started;
            toRename[index].RunGaveOutcome();
            show(toRename[index].OfBatch(), toRename[index]);
        };
        steps.NotJournalled = [] {
            Error("no journal could be written in " + JournalFolderPath() +
                  ", so this rename cannot be undone");
        };
        RunRename(folders, store, steps);
    }
    const bool stopped = Interrupted();
    if (output) {
        output->Summary(counts, options.Apply, stopped);
    }
    const bool outputLost = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (outputLost) {
        Error("cannot write the output");
    }
    if (stopped) {
        Error(StopMessage(total, options.Apply, batches.size() - started));
        return kInterruptedStatus;
    }
    if (outputLost) {
        return 1;
    }
    return unreadable || RowsFailed(total) ? 1 : 0;
}
