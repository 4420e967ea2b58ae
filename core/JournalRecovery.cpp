#include "core/JournalRecovery.h"

#include <cstddef>
#include <optional>

#include "fileops/FileSystem.h"

namespace {

bool Holds(Folder& folder, const std::string& name, const FileIdentity& identity,
           std::int64_t batchStart) {
    const std::optional<FileIdentity> found = folder.Identify(name);
    return found && IsSameFile(identity, *found, folder.Rule(), batchStart);
}

// The name that holds the file, looked for first where a batch leaves most files: a cut-off
// batch (to finish) left most at their old names, a finished one (to undo) at their new names.
NamePlace Locate(Folder& folder, const JournalFile& file, RecoveryWay way,
                 std::int64_t batchStart) {
    const NamePlace order[2][3] = {{NamePlace::Old, NamePlace::Temporary, NamePlace::New},
                                   {NamePlace::New, NamePlace::Temporary, NamePlace::Old}};
    for (const NamePlace place : order[way == RecoveryWay::Finish ? 0 : 1]) {
        if ((place != NamePlace::Temporary || !file.TemporaryName.empty()) &&
            Holds(folder, NameAt(file, place), file.Identity, batchStart)) {
            return place;
        }
    }
    return NamePlace::Nowhere;
}

struct Tracked {
    NamePlace Start = NamePlace::Nowhere;
    NamePlace Now = NamePlace::Nowhere;
    bool Stopped = false;
    bool Replaced = false;  // not found, and another file has the name it had
    std::optional<RenameFailure> Failure;
};

void MoveFile(Folder& folder, const JournalFile& file, Tracked& tracked, NamePlace to,
              std::int64_t batchStart) {
    const std::string& from = NameAt(file, tracked.Now);
    const std::string& target = NameAt(file, to);
    RenameResult result = folder.RenameEntry(from, target);
    // A move onto a reservation that was cut off left the reservation where the file goes.
    if (result.Failure == RenameFailure::TargetExists && folder.RemoveLeftReservation(target)) {
        result = folder.RenameEntry(from, target);
    }
    // A move through a hard link that was cut off left the file under both names: it has
    // arrived, and the name it comes from goes, as the move would have removed it.
    if (!result.Renamed() && Holds(folder, target, file.Identity, batchStart)) {
        folder.RemoveSecondLink(from, target);
        result = {};
    }
    if (result.Renamed()) {
        tracked.Now = to;
        return;
    }
    tracked.Stopped = true;
    tracked.Failure = result.Failure;
}

// A batch cut off while it renamed onto reservations may have left one under a name the file
// did not reach; the reservation holds only the program's marker, so nothing is lost with it.
void RemoveReservationsLeft(Folder& folder, const JournalFile& file, NamePlace now) {
    for (const NamePlace place : {NamePlace::Old, NamePlace::Temporary, NamePlace::New}) {
        if (place != now && !NameAt(file, place).empty()) {
            folder.RemoveLeftReservation(NameAt(file, place));
        }
    }
}

}  // namespace

std::vector<FileRecovery> Recover(Folder& folder, const Journal& journal, RecoveryWay way,
                                  bool cutOff) {
    const NamePlace goal = way == RecoveryWay::Finish ? NamePlace::New : NamePlace::Old;
    std::vector<Tracked> files(journal.Files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        const JournalFile& file = journal.Files[index];
        Tracked& tracked = files[index];
        tracked.Start = tracked.Now = Locate(folder, file, way, journal.StartedNanoseconds);
        if (tracked.Start == NamePlace::Nowhere) {
            // The name it had when the batch ended, or when it began for a batch to finish.
            tracked.Replaced =
                folder.Identify(way == RecoveryWay::Finish ? file.OldName : file.NewName)
                    .has_value();
        }
    }

    const auto run = [&](const JournalStep& step) {
        const JournalFile& file = journal.Files[step.File];
        Tracked& tracked = files[step.File];
        const MoveKind kind = KindOfStep(step, file);
        const NamePlace from = way == RecoveryWay::Finish ? FromPlace(kind) : ToPlace(kind);
        const NamePlace to = way == RecoveryWay::Finish ? ToPlace(kind) : FromPlace(kind);
        if (!tracked.Stopped && tracked.Now == from) {
            MoveFile(folder, file, tracked, to, journal.StartedNanoseconds);
        }
    };
    if (way == RecoveryWay::Finish) {
        for (const JournalStep& step : journal.Steps) {
            run(step);
        }
    } else {
        for (auto step = journal.Steps.rbegin(); step != journal.Steps.rend(); ++step) {
            run(*step);
        }
    }

    std::vector<FileRecovery> outcome(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        const JournalFile& file = journal.Files[index];
        Tracked& tracked = files[index];
        // No file stays under a temporary name when it can help it.
        if (tracked.Now == NamePlace::Temporary && tracked.Start != NamePlace::Temporary) {
            const std::optional<RenameFailure> failure = tracked.Failure;
            tracked.Stopped = false;
            MoveFile(folder, file, tracked, tracked.Start, journal.StartedNanoseconds);
            tracked.Failure = failure;
        }
        if (cutOff) {
            RemoveReservationsLeft(folder, file, tracked.Now);
        }
        FileRecovery& result = outcome[index];
        result.NameBefore = NameAt(file, tracked.Start);
        result.NameNow = NameAt(file, tracked.Now);
        result.Failure = tracked.Failure;
        if (tracked.Start == NamePlace::Nowhere) {
            result.Fate = tracked.Replaced ? FileFate::Replaced : FileFate::Missing;
        } else if (tracked.Now != goal) {
            result.Fate = FileFate::NotMoved;
        } else {
            result.Fate = tracked.Start == goal ? FileFate::AlreadyThere : FileFate::Moved;
        }
    }
    return outcome;
}
