#pragma once

// What a Load did, for the window to put into words.
enum class LoadOutcome {
    Loaded,        // one row or more
    NoSuchFolder,  // nothing changed
    NotAFolder,    // nothing changed
    NoMp3Files,    // the folder is loaded with no row
    // The system refused to tell: nothing changed if the path could not even be looked at (a
    // folder on the way is closed), else the folder is loaded with no row.
    CannotRead,
};
