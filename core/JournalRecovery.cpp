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

// Where a file's old and new names are one name on its drive, the spelling the listing holds
// of the two. The drive answers a query under either, and a FUSE drive's entries the kernel
// keeps for a while answer one under a spelling that has since moved on with the file: only the
// listing tells. Unknown where the names are two, or the listing cannot be read.
enum class Spelling { Unknown, Old, New, Neither };

std::vector<Spelling> SpellingsListed(Folder& folder, const Journal& journal) {
    std::vector<Spelling> spelling(journal.Files.size(), Spelling::Unknown);
    const DriveRules drive = folder.Drive();
    std::vector<std::size_t> asked;
    std::vector<std::string> names;
    for (std::size_t index = 0; index < journal.Files.size(); ++index) {
        const JournalFile& file = journal.Files[index];
        if (AreOneNameOnDrive(drive, file.OldName, file.NewName)) {
            asked.push_back(index);
            names.push_back(file.OldName);
            names.push_back(file.NewName);
        }
    }
    if (asked.empty()) {
        return spelling;
    }
    if (const std::optional<std::vector<bool>> held = folder.ListingHoldsEach(names)) {
        for (std::size_t at = 0; at < asked.size(); ++at) {
            spelling[asked[at]] = (*held)[2 * at]       ? Spelling::Old
                                  : (*held)[2 * at + 1] ? Spelling::New
                                                        : Spelling::Neither;
        }
    }
    return spelling;
}

// The name that holds the file, looked for first where a batch leaves most files: a cut-off
// batch (to finish) left most at their old names, a finished one (to undo) at their new names.
// A file found under a name its drive takes for both is under the spelling the listing shows,
// and under neither where the listing shows neither.
NamePlace Locate(Folder& folder, const JournalFile& file, RecoveryWay way, std::int64_t batchStart,
                 Spelling spelling) {
    const NamePlace order[2][3] = {{NamePlace::Old, NamePlace::Temporary, NamePlace::New},
                                   {NamePlace::New, NamePlace::Temporary, NamePlace::Old}};
    for (const NamePlace place : order[way == RecoveryWay::Finish ? 0 : 1]) {
        if (place != NamePlace::Temporary && spelling == Spelling::Neither) {
            continue;
        }
        if ((place != NamePlace::Temporary || !file.TemporaryName.empty()) &&
            Holds(folder, NameAt(file, place), file.Identity, batchStart)) {
            if (place == NamePlace::Temporary || spelling == Spelling::Unknown) {
                return place;
            }
            return spelling == Spelling::Old ? NamePlace::Old : NamePlace::New;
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

// With `cutOff`, the batch died half way, and a reservation under the name the file goes to may
// have been cut short before its marker was written.
void MoveFile(Folder& folder, const JournalFile& file, Tracked& tracked, NamePlace to,
              std::int64_t batchStart, bool cutOff) {
    const std::string& from = NameAt(file, tracked.Now);
    const std::string& target = NameAt(file, to);
    RenameResult result = folder.RenameEntry(from, target);
    // A move onto a reservation that was cut off left the reservation where the file goes;
    // where the drive takes the two names for one, what it finds there is the file itself.
    if (result.Failure == RenameFailure::TargetExists &&
        !AreOneNameOnDrive(folder.Drive(), from, target) &&
        folder.RemoveLeftReservation(target, cutOff)) {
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
// did not reach; the reservation holds only the program's marker, or the start of it, so
// nothing is lost with it. A name the drive takes for the one the file is under is the file
// itself, and a file not found leaves only whole markers to be sure of.
void RemoveReservationsLeft(Folder& folder, const JournalFile& file, NamePlace now) {
    const DriveRules drive = folder.Drive();
    for (const NamePlace place : {NamePlace::Old, NamePlace::Temporary, NamePlace::New}) {
        const std::string& name = NameAt(file, place);
        if (place != now && !name.empty() &&
            (now == NamePlace::Nowhere || !AreOneNameOnDrive(drive, name, NameAt(file, now)))) {
            folder.RemoveLeftReservation(name, now != NamePlace::Nowhere);
        }
    }
}

}  // namespace

std::vector<FileRecovery> Recover(Folder& folder, const Journal& journal, RecoveryWay way,
                                  bool cutOff) {
    const NamePlace goal = way == RecoveryWay::Finish ? NamePlace::New : NamePlace::Old;
    std::vector<Tracked> files(journal.Files.size());
    const std::vector<Spelling> spellings = SpellingsListed(folder, journal);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const JournalFile& file = journal.Files[index];
        Tracked& tracked = files[index];
        tracked.Start = tracked.Now =
            Locate(folder, file, way, journal.StartedNanoseconds, spellings[index]);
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
            MoveFile(folder, file, tracked, to, journal.StartedNanoseconds, cutOff);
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
        // No file stays under a temporary name when it can help it: it goes back where it was
        // found, or, found there, to the name of the other end, which users see too.
        if (tracked.Now == NamePlace::Temporary) {
            const NamePlace visible = tracked.Start != NamePlace::Temporary ? tracked.Start
                                      : way == RecoveryWay::Finish          ? NamePlace::Old
                                                                            : NamePlace::New;
            const std::optional<RenameFailure> failure = tracked.Failure;
            tracked.Stopped = false;
            MoveFile(folder, file, tracked, visible, journal.StartedNanoseconds, cutOff);
            tracked.Failure = failure;
        }
        if (cutOff) {
            RemoveReservationsLeft(folder, file, tracked.Now);
        }
        FileRecovery& result = outcome[index];
        result.NameBefore = NameAt(file, tracked.Start);
        result.NameNow = NameAt(file, tracked.Now);
        // What stopped it is told by the name it is hidden under, which the user must know.
        result.Failure = tracked.Now == NamePlace::Temporary ? RenameFailure::LeftUnderTemporaryName
                                                             : tracked.Failure;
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
