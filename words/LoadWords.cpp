/*
 * Builds the one line that tells how loading a folder ended, with the folder or the number of
 * files put in where the outcome calls for it.
 */
#include "words/LoadWords.h"

namespace {

// Copies the words first and appends the folder, as two string views cannot be added with +.
std::string Joined(std::string_view words, std::string_view folder) {
    std::string joined(words);
    joined += folder;
    return joined;
}

}  // namespace

std::string LoadOutcomeWords(LoadOutcome outcome, std::string_view folder, int fileCount) {
    switch (outcome) {
        case LoadOutcome::Loaded:
            // Only exactly 1 takes the singular; 0 would read "0 files loaded".
            return std::to_string(fileCount) + (fileCount == 1 ? " file loaded" : " files loaded");
        case LoadOutcome::NoSuchFolder:
            return Joined("no such folder: ", folder);
        case LoadOutcome::NotAFolder:
            return Joined("not a folder: ", folder);
        case LoadOutcome::NoMp3Files:
            return Joined("no .mp3 files in ", folder);
        case LoadOutcome::CannotRead:
            return Joined("cannot read the folder ", folder);
        case LoadOutcome::Stopped:
            return Joined("stopped; nothing was loaded from ", folder);
    }
    return {};
}
