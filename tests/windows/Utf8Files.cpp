/*
 * Makes files and folders in a temporary folder and reads them back, with each name passed through
 * the UTF-8 path helpers.
 */
#include "tests/windows/Utf8Files.h"

#include <fstream>
#include <iterator>

#include "tests/support/Utf8Path.h"

std::string Utf8PathOf(const TempFolder& folder, const std::string& name) {
    return folder.Path() + "\\" + name;
}

void AddUtf8File(const TempFolder& folder, const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written before
    // the function returns. Binary mode keeps "\n" from becoming "\r\n" on Windows.
    std::ofstream(Utf8Path(Utf8PathOf(folder, name)), std::ios::binary) << content;
}

void AddUtf8Folder(const TempFolder& folder, const std::string& name) {
    std::filesystem::create_directory(Utf8Path(Utf8PathOf(folder, name)));
}

std::map<std::string, std::string> Utf8Snapshot(const TempFolder& folder) {
    std::map<std::string, std::string> entries;
    // Lists the top level only; what a sub-folder holds is not read.
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder.Path()))) {
        std::string content = "<folder>";
        if (!entry.is_directory()) {
            std::ifstream file(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        entries.emplace(Utf8Of(entry.path().filename()), std::move(content));
    }
    return entries;
}
