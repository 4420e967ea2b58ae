#include "cli/CliRun.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/BatchWarnings.h"
#include "cli/CliOptions.h"
#include "cli/ErrorLines.h"
#include "cli/Interrupt.h"
#include "cli/JournalList.h"
#include "cli/OutputStream.h"
#include "cli/ProgressBar.h"
#include "cli/RecoveryCommands.h"
#include "cli/RunOutput.h"
#include "core/BatchFolders.h"
#include "core/FolderWorkers.h"
#include "core/RenameRun.h"
#include "core/TemplateWarnings.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "words/LoadWords.h"
#include "words/ReasonWords.h"
#include "words/RecoveryWords.h"
#include "words/WarningWords.h"

namespace {

constexpr int kUsageStatus = 2;
// A shell's status for a program that a signal ended: the run ends itself, as if it had been.
constexpr int kSignalStatusBase = 128;

// Every named folder is checked before anything is listed or renamed, and one that cannot be
// loaded is named in the words the window's load gives it.
bool AllFoldersExist(const FileSystem& fileSystem, const std::vector<std::string>& folders) {
    bool all = true;
    for (const std::string& folder : folders) {
        if (fileSystem.DirExists(folder)) {
            continue;
        }
        switch (fileSystem.KindOfPath(folder)) {
            case PathKind::NotAFolder:
                Error(LoadOutcomeWords(LoadOutcome::NotAFolder, folder, 0));
                break;
            case PathKind::Unreadable:
                Error(LoadOutcomeWords(LoadOutcome::CannotRead, folder, 0));
                break;
            case PathKind::Missing:
            case PathKind::Folder:  // gone and back between the two questions: missing then
                Error(LoadOutcomeWords(LoadOutcome::NoSuchFolder, folder, 0));
                break;
        }
        all = false;
    }
    return all;
}

// A folder named twice, or named and also reached by the walk from another, is one batch: the
// run's journal holds one for each folder.
std::vector<Batch> Once(std::vector<Batch> batches) {
    std::set<std::string> seen;
    std::vector<Batch> once;
    for (Batch& batch : batches) {
        // The whole path serves only as the key. The batch that is kept is the first one met, with
        // its folder written as it came, and the order of the list holds.
        if (seen.insert(AbsolutePath(batch.Folder)).second) {
            once.push_back(std::move(batch));
        }
    }
    return once;
}

std::unique_ptr<RunOutput> MakeOutput(const CliOptions& options, OutputStream& out,
                                      std::size_t batchCount) {
    if (options.Quiet) {
        return nullptr;
    }
    return options.Json ? MakeJsonOutput(out) : MakeTextOutput(out, batchCount > 1);
}

const char* SignalWords(int signal) {
    switch (signal) {
        case SIGINT:
            return "Ctrl+C";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "SIGHUP";
    }
}

std::string StopMessage(const RowCounts& total, bool apply, std::size_t batchesLeft) {
    std::string message = std::string("stopped by ") + SignalWords(InterruptSignal()) + ": ";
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
    for (const BraceWarning warning : BraceWarningsOf(templateText)) {
        Error("warning: " + BraceWarningWords(warning));
    }
}

bool RowsFailed(const RowCounts& total) {
    return total.Of(RowState::Conflict) != 0 || total.Of(RowState::Failed) != 0;
}

// A folder whose last batch was cut off has files under names no plan foresaw: it is left
// alone until the user says which end to bring it to. Journals name folders by their whole
// path; the user's words name it as typed.
void SayCutOff(const std::string& folder) {
    Error("the last rename in " + folder +
          " was cut off; nothing was done there: bring it to an end with --finish or "
          "--roll-back (previews; add --apply to carry it out)");
}

// How many folders the workers may have prepared beyond the last one reported.
constexpr std::size_t kPreparedAhead = 64;

// One folder as a worker prepared it, for the caller's thread to report in folder order.
struct PreparedBatch {
    std::vector<JournalProblem> Problems;  // of the journals read to find it cut off
    bool CutOff = false;
    std::optional<BatchOutcome> Outcome;  // none for a folder left alone as cut off
    std::atomic<bool> Ready{false};
};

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
        case NoJournal::CutOffSince:
            return "a later rename in " + folder +
                   " was cut off; nothing was done there: bring it to an end with --finish or "
                   "--roll-back first";
        case NoJournal::RenamedSince:
            return folder +
                   " was renamed again after this run; nothing was done there: undo "
                   "that first with --undo " +
                   folder;
    }
    return {};
}

int RunRecoveryCommands(FileSystem& fileSystem, StateFolder* journalFolder,
                        const CliOptions& options) {
    if (journalFolder == nullptr) {
        Error("the journal folder " + JournalFolderPath() + " cannot be opened");
        return 1;
    }
    // Each folder is taken back whole; a signal stops the run before the next one named. An
    // undo takes back the newest run at or below each named folder, which may span several, and
    // stops between them.
    std::vector<RecoveryCommandResult> results;
    std::size_t notStarted = 0;
    for (const std::string& folder : options.Folders) {
        if (Interrupted()) {
            ++notStarted;
            continue;
        }
        if (options.Journal == JournalAction::Undo) {
            RunUndoResult undone = UndoNewestRun(fileSystem, *journalFolder, folder, options);
            for (RecoveryCommandResult& result : undone.Folders) {
                results.push_back(std::move(result));
            }
            notStarted += undone.NotStarted;
        } else {
            results.push_back(RunRecoveryCommand(fileSystem, *journalFolder, folder, options));
        }
    }
    OutputStream out(stdout);
    const std::unique_ptr<RunOutput> output = MakeOutput(options, out, results.size());
    std::vector<FolderCounts> counts;
    RowCounts total;
    bool nothingToDo = false;
    for (const RecoveryCommandResult& result : results) {
        ReportSetAside(result.Problems);
        if (!result.Outcome) {
            Error(WhyNothingToDo(result.Missing, result.Folder));
            nothingToDo = true;
            continue;
        }
        if (output) {
            output->Rows(result.Folder, *result.Outcome);
        }
        if (options.Apply && result.Outcome->LeavesFileHidden()) {
            Error(JournalStaysOpenWords(result.Folder) + std::string(kFinishOrRollBackHint));
        }
        counts.push_back({result.Folder, result.Outcome->Counts()});
        total += counts.back().Rows;
    }
    if (output) {
        output->Summary(counts, options.Apply, Interrupted());
    }
    const bool outputFailed = OutputFailed(out);
    if (Interrupted()) {
        Error(std::string("stopped by ") + SignalWords(InterruptSignal()) + ": " +
              Count(notStarted, "folder", "folders") + " not started");
        return kSignalStatusBase + InterruptSignal();
    }
    if (outputFailed) {
        return 1;
    }
    return nothingToDo || RowsFailed(total) ? 1 : 0;
}

}  // namespace

int RunCli(int argc, char** argv) {
    // The user's character set decodes what the program reads in the locale's text (ID3v1
    // fields), as the window's does; the rest of the locale changes nothing here.
    std::setlocale(LC_CTYPE, "");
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

    CatchInterrupt();
    FileSystem& fileSystem = PlatformFileSystem();
    if (!AllFoldersExist(fileSystem, options.Folders)) {
        return kUsageStatus;
    }
    const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(JournalFolderPath());
    if (options.Journal == JournalAction::List) {
        return ListJournals(journalFolder.get(), options);
    }
    if (options.Journal != JournalAction::None) {
        return RunRecoveryCommands(fileSystem, journalFolder.get(), options);
    }
    // Real names would become "Artist" and "Title" for every file: a preview says so, and a
    // rename waits for the user to mean it.
    if (NamesFromBuiltInTexts(options) && !options.Defaults) {
        if (!options.Quiet || options.Apply) {
            Error(
                "every row uses the built-in artist and title; --from-tags, --from-names or "
                "--artist/--title fill them");
        }
        if (options.Apply) {
            Error("nothing was renamed: add --defaults to rename with them");
            return kUsageStatus;
        }
    }
    std::optional<JournalStore> journals;
    if (journalFolder) {
        journals.emplace(*journalFolder);
    }
    JournalStore* store = journals ? &*journals : nullptr;
    if (!options.Quiet) {
        WarnAboutTemplate(options.Naming.Template);
    }
    const std::vector<Batch> batches =
        Once(ListBatches(fileSystem, options.Folders, options.Recursive));
    OutputStream out(stdout);
    const std::unique_ptr<RunOutput> output = MakeOutput(options, out, batches.size());
    ProgressBar bar(stderr, !options.Quiet && isatty(STDERR_FILENO) != 0);
    std::vector<FolderCounts> counts;
    RowCounts total;
    bool unreadable = false;  // or left alone: its last batch cut off, or one running elsewhere
    std::size_t started = 0;
    const auto show = [&](const Batch& batch, const BatchOutcome& outcome) {
        if (outcome.RunningElsewhere()) {
            // One line for the folder, not one for each of its files.
            Error(ReasonWords(RowReason::RunningElsewhere, {{}, {}, {}, batch.Folder, 0},
                              DriveRules{}) +
                  "; " + std::to_string(outcome.Counts().Of(RowState::Cancelled)) +
                  " not attempted");
        } else if (output) {
            output->Rows(batch.Folder, outcome);
        }
        counts.push_back({batch.Folder, outcome.Counts()});
        total += counts.back().Rows;
    };
    // Nobody reads what the next folders would be called; a rename goes on all the same, since
    // what happens to the files never depends on who reads about it.
    const auto unread = [&out, &options] { return out.Lost() && !options.Apply; };

    // A folder the walk went through for the folders below it holds no .mp3 file by design.
    const auto warn = [&](const BatchOutcome& outcome) {
        const bool walkedThrough = options.Recursive && batches.size() > 1;
        if (!options.Quiet && !(walkedThrough && outcome.FileCount() == 0)) {
            WarnAboutBatch(outcome.OfBatch().Folder, outcome, batches.size() > 1);
        }
    };

    // The folders are loaded and filled on worker threads, several at once, and reported here
    // in their order, as one worker would. With --apply every folder is loaded first, and the
    // rename run (core/RenameRun.h) then plans them all, writes their journal and carries them
    // out.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> reportEnded{false};
    const auto goOn = [&](const char* what) {
        return [&, what](std::size_t done, std::size_t all) {
            // A folder's own bar only while it is the one folder worked on.
            if (std::this_thread::get_id() == caller) {
                bar.Show(what, done, all);
            }
            return !Interrupted() && !reportEnded.load(std::memory_order_relaxed);
        };
    };
    const ProgressCallback load = goOn("loading");
    const ProgressCallback readTags = goOn("reading tags");
    const ProgressCallback toRenameNow = goOn("renaming");
    std::vector<PreparedBatch> prepared(batches.size());
    std::mutex storeMutex;
    std::atomic<std::size_t> reported{0};
    const auto prepare = [&](std::size_t index) {
        // A reader slower than the workers would have them hold every folder's rows at once.
        while (index >= reported.load() + kPreparedAhead && !reportEnded && !Interrupted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PreparedBatch& batch = prepared[index];
        if (reportEnded || Interrupted()) {
            batch.Ready.store(true, std::memory_order_release);
            return;  // the run ends before this folder: nothing of it is touched
        }
        if (store != nullptr) {
            std::lock_guard lock(storeMutex);
            batch.CutOff =
                !store->Unfinished(AbsolutePath(batches[index].Folder), batch.Problems).empty();
        }
        if (!batch.CutOff) {
            batch.Outcome.emplace(
                PrepareBatch(fileSystem, batches[index], options, load, readTags, toRenameNow));
        }
        batch.Ready.store(true, std::memory_order_release);
    };
    std::vector<BatchOutcome> toRename;
    // False once the run goes no further.
    const auto report = [&](PreparedBatch& batch) {
        ReportSetAside(batch.Problems);
        const Batch& of = batches[reported];
        if (batch.CutOff) {
            SayCutOff(of.Folder);
            unreadable = true;
            ++started;
            return true;
        }
        if (!batch.Outcome) {
            return false;  // left alone for a stop
        }
        for (const std::string& note : batch.Outcome->Notes()) {
            Error(note);
        }
        BatchOutcome& outcome = *batch.Outcome;
        if (unread() || (outcome.Loaded() && !outcome.Started() && !outcome.ToRename())) {
            return false;  // stopped before its first file, or unread
        }
        // A folder to rename has its new names once the run has planned it.
        if (outcome.Loaded() && !outcome.ToRename()) {
            warn(outcome);
        }
        if (!outcome.Loaded()) {
            ++started;
            Error(LoadOutcomeWords(LoadOutcome::CannotRead, of.Folder, 0));
            unreadable = true;
        } else if (outcome.ToRename()) {
            toRename.push_back(std::move(outcome));
        } else {
            ++started;
            show(of, outcome);
        }
        batch.Outcome.reset();
        return true;
    };
    const auto reportReady = [&] {
        while (!reportEnded && reported < prepared.size() &&
               prepared[reported].Ready.load(std::memory_order_acquire)) {
            bar.Clear();
            if (!report(prepared[reported])) {
                reportEnded = true;
                break;
            }
            ++reported;
        }
        if (!reportEnded && reported < prepared.size()) {
            bar.Show("loading", reported, prepared.size(), "folders");
        }
    };
    bar.StartBatch();
    ForEachFolder(
        batches.size(), options.Jobs, [&] { return reportEnded || Interrupted() || unread(); },
        prepare, reportReady);
    bar.Clear();
    // Files a folder prepared past the end of the report gave back are still told of.
    for (std::size_t index = reported + (reportEnded ? 1 : 0); index < prepared.size(); ++index) {
        if (prepared[index].Ready && prepared[index].Outcome) {
            for (const std::string& note : prepared[index].Outcome->Notes()) {
                Error(note);
            }
        }
    }
    if (!toRename.empty() && !Interrupted()) {
        std::vector<RenameModel*> folders;
        folders.reserve(toRename.size());
        for (BatchOutcome& outcome : toRename) {
            folders.push_back(&outcome.Model());
        }
        RunSteps steps;
        steps.Jobs = options.Jobs;
        steps.Stop = [] { return Interrupted(); };
        steps.Progress = [&bar](std::size_t done, std::size_t all) {
            bar.Show("renaming", done, all);
            return !Interrupted();
        };
        bar.StartBatch();
        steps.Done = [&](std::size_t index) {
            bar.Clear();
            ++started;
            toRename[index].RunGaveOutcome();
            unreadable = unreadable || toRename[index].RunningElsewhere();
            warn(toRename[index]);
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
    const bool outputFailed = OutputFailed(out);
    if (stopped) {
        Error(StopMessage(total, options.Apply, batches.size() - started));
        return kSignalStatusBase + InterruptSignal();
    }
    if (outputFailed) {
        return 1;
    }
    return unreadable || RowsFailed(total) ? 1 : 0;
}
