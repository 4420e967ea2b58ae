#pragma once

// Bringing the files of one journal to its new or its old names, from what the disk shows of
// each; the journal's states and holds are core/BatchJournal.h's.

#include <optional>
#include <string>
#include <vector>

#include "core/Journal.h"
#include "fileops/RenameFailure.h"

class Folder;

enum class RecoveryWay {
    Finish,    // every file to its new name
    RollBack,  // every file to its old name
};

// What became of one file of the journal.
enum class FileFate {
    Moved,         // it now has the name it was to get
    AlreadyThere,  // it had that name already
    Missing,       // none of its names holds it any more: renamed elsewhere or deleted
    Replaced,      // its name holds another file now
    NotMoved,      // a move failed, most often because the name it needs holds another file
    FolderGone,    // the journal's folder cannot be opened
};

struct FileRecovery {
    FileFate Fate = FileFate::AlreadyThere;
    std::string NameBefore;                // where it was found; empty when it was not
    std::string NameNow;                   // where it is now; empty when it was not found
    std::optional<RenameFailure> Failure;  // the folder's answer when a move failed
};

// Brings every file of `journal` to its new (Finish) or old (RollBack) name inside `folder`,
// which is the journal's folder opened for the batch. Where each file is now is read from the
// disk: the name among its old, temporary and new ones that holds a file the folder's identity
// rule finds to be the same. The journal's steps are then made forward (Finish) or backward
// (RollBack) from there, each through the folder's no-replace rename, so chains and cycles need
// no new name and a run cut off at any moment can be run again. A file stopped half way, at its
// temporary name, goes back to where it was found. When `cutOff`, the batch or its undo died
// half way, and a reservation it left under one of a file's names is removed too. One entry per
// journal file, in its order. A file that cannot reach the name it is to get, and is found under
// its temporary name, gets the other end's name; one that can get neither is NotMoved, with
// LeftUnderTemporaryName and that name as its NameNow.
std::vector<FileRecovery> Recover(Folder& folder, const Journal& journal, RecoveryWay way,
                                  bool cutOff = false);
