/*
 * Words the messages about files that an interrupted rename left under a temporary name. Those
 * about a single file start with its path, joined by PathOf; the one about a journal names only
 * the folder.
 */
#include "words/RecoveryWords.h"

#include "fileops/PathText.h"

namespace {

// Adds no separator of its own between folder and name, and leaves that to AddBackslash.
std::string PathOf(const HiddenFile& file, std::string_view folder) {
    return AddBackslash(folder) + file.Name;
}

}  // namespace

std::string HiddenFileWords(const HiddenFile& file, std::string_view folder) {
    return PathOf(file, folder) +
           " is a file an interrupted rename left under a temporary name; given back, it gets "
           "the name " +
           file.GiveBackAs;
}

std::string GivenBackWords(const HiddenFile& file, std::string_view folder,
                           std::string_view given) {
    // An empty name is the sign that giving back failed. In both messages the path is the
    // temporary one, since it is built from file.Name and not from the name given.
    if (given.empty()) {
        return PathOf(file, folder) +
               " is a file an interrupted rename left under a temporary name; it could not be "
               "given back a name: rename it yourself";
    }
    return PathOf(file, folder) +
           " was under a temporary name an interrupted rename left it with; it was given back "
           "the name " +
           std::string(given);
}

std::string JournalStaysOpenWords(std::string_view folder) {
    std::string words = "the journal of ";
    words += folder;
    words +=
        " stays open: a file is still under a temporary name, because the name it needs "
        "is taken; free that name, then finish or roll back the rename again";
    return words;
}
