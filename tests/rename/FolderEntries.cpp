/*
 * Reads one folder level into a map that tests compare whole, and makes the links they need.
 * Subfolders are recorded but not entered, and directory order does not matter because the map
 * sorts by name.
 */
#include "tests/rename/FolderEntries.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

Entries SnapshotOf(const std::string& folderPath) {
    Entries entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderPath)) {
        const std::string name = entry.path().filename().string();
        // Links are sorted out first because is_directory and ifstream both follow them: a link to
        // a folder would otherwise be recorded as "<folder>", and a dangling one as an empty file.
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "<folder>";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            entries[name].assign(std::istreambuf_iterator<char>(file), {});
        }
    }
    return entries;
}

Entries SnapshotWithoutFuseHidden(const std::string& folderPath) {
    Entries entries = SnapshotOf(folderPath);
    std::erase_if(entries,
                  [](const auto& entry) { return entry.first.rfind(".fuse_hidden", 0) == 0; });
    return entries;
}

void AddSymlink(const TempFolder& folder, const std::string& name, const std::string& target) {
    fs::create_symlink(target, folder.PathOf(name));
}

void AddHardLink(const TempFolder& folder, const std::string& name, const std::string& existing) {
    fs::create_hard_link(folder.PathOf(existing), folder.PathOf(name));
}
