#pragma once

// What a Load did, for the window to put into words.
enum class LoadOutcome {
    Loaded,        // one row or more
    NoSuchFolder,  // nothing changed
    NotAFolder,    // nothing changed
    NoMp3Files,    // the folder is loaded with no row
    // The system refused to tell or to list: nothing changed, and RenameModel::LoadFailure says
    // why.
    CannotRead,
    Stopped,  // a walk down sub-folders was stopped: nothing changed
};
