/*
 * Converts between a flat folder on disk and a map from entry name to content, so that a test can
 * lay out a folder and later compare the whole of it with one value. Subfolders are neither
 * entered nor filled. WithFolder puts the test's real folder path into argument texts written with
 * a placeholder.
 */
#include "tests/cli/CliTestFolders.h"

#include <filesystem>
#include <fstream>
#include <iterator>

FolderState StateOf(const std::string& folder) {
    FolderState state;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Asked before is_directory(), which follows links: a link to a folder would otherwise be
        // recorded as "<folder>".
        if (entry.is_symlink()) {
            state[name] = "<link>";
        } else if (entry.is_directory()) {
            state[name] = "<folder>";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            state[name] = {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        }
    }
    return state;
}

// `folder` has to exist already, as neither call below makes missing parents.
void MakeState(const std::string& folder, const FolderState& state) {
    for (const auto& [name, content] : state) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (content == "<folder>") {
            std::filesystem::create_directory(path);
        } else {
            // Binary like the reading in StateOf, so that line ends come back byte for byte on
            // Windows too.
            std::ofstream(path, std::ios::binary) << content;
        }
    }
}

std::string WithFolder(std::string text, const std::string& folder) {
    // The search goes on behind the inserted text, so an "@" inside `folder` is not replaced
    // again: "@/a" with folder "x@y" gives "x@y/a" and the loop ends.
    for (std::size_t at = text.find('@'); at != std::string::npos;
         at = text.find('@', at + folder.size())) {
        text.replace(at, 1, folder);
    }
    return text;
}

std::vector<std::string> WithFolder(const std::vector<std::string>& arguments,
                                    const std::string& folder) {
    std::vector<std::string> result;
    for (const std::string& argument : arguments) {
        result.push_back(WithFolder(argument, folder));
    }
    return result;
}
