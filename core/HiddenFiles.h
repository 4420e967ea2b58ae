#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Folder;
class JournalStore;

// A file under one of the program's temporary names that no unfinished journal will give a
// name, as a rename cut off before its journal was written, or a recovery that could not end,
// leaves it: a song nobody sees. `GiveBackAs` is the name it would get: its old name where a
// journal of the folder knows it and no entry bears that name, else the first free
// "<stem> <n>.mp3".
struct HiddenFile {
    std::string Name;
    std::string GiveBackAs;
};

// Of `leftovers`, the entries of the folder at `folderPath` that an interrupted rename left
// (reservations already removed), the ones under temporary names that are no batch's now: not
// named by an unfinished journal of the folder, nor made by a process still running.
// `listedNames` are the folder's other entries, which a name given back must not be; `stem`
// is the shared words' name for a recovered file. With no store, no journal knows any name.
std::vector<HiddenFile> FindHiddenFiles(JournalStore* store, const std::string& folderPath,
                                        const std::vector<std::string>& leftovers,
                                        const std::vector<std::string>& listedNames,
                                        std::string_view stem);

// Gives each of `files` its GiveBackAs name in `folder`, never replacing an entry; where that
// name has been taken meanwhile, the next free "<stem> <n>.mp3". The name each got, or empty
// where it kept its hidden one.
std::vector<std::string> GiveBackHiddenFiles(Folder& folder, const std::vector<HiddenFile>& files,
                                             std::string_view stem);
