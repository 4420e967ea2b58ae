/*
 * Makes a uniquely named folder in the first parent directory that accepts one, and removes it
 * with its contents on destruction. The public constructors only choose the list of parents and
 * delegate to the private one, which does the work or throws. File methods take names relative to
 * the folder and convert the UTF-8 paths at each call to std::filesystem.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

#include "tests/support/Utf8Path.h"

namespace {

std::vector<std::filesystem::path> ParentsFor(TempFolder::Place place) {
    std::vector<std::filesystem::path> parents = {std::filesystem::temp_directory_path()};
    if (place == TempFolder::Place::MemoryWherePossible) {
        // Put first, so that the temporary directory is used only if /dev/shm is missing or
        // refuses.
        parents.insert(parents.begin(), "/dev/shm");
    }
    return parents;
}

}  // namespace

TempFolder::TempFolder(Place place) : TempFolder(ParentsFor(place)) {}

TempFolder::TempFolder(const std::string& parent)
    : TempFolder(std::vector<std::filesystem::path>{Utf8Path(parent)}) {}

TempFolder::TempFolder(const std::vector<std::filesystem::path>& parents) {
    // create_directory answers false for a name that exists already, so a clash just tries
    // again; a parent that refuses the folder leaves the next one to try.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (const std::filesystem::path& parent : parents) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = parent / ("vantrel-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                m_path = Utf8Of(candidate);
                m_inMemory = parent == "/dev/shm";
                return;
            }
            // False without an error is a name clash, worth another number; an error would come
            // back on each attempt, so this parent is given up.
            if (error) {
                break;
            }
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    // Errors are swallowed, because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(Utf8Path(m_path), ignored);
}

void TempFolder::AddFile(const std::string& name, const std::string& content) const {
    std::ofstream(Utf8Path(PathOf(name)), std::ios::binary) << content;
}

void TempFolder::ReplaceFile(const std::string& name, const std::string& content) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Removed first, since writing over the old file would keep the same file with new content.
    std::filesystem::remove(Utf8Path(PathOf(name)));
    AddFile(name, content);
}

void TempFolder::AddFolder(const std::string& name) const {
    std::filesystem::create_directory(Utf8Path(PathOf(name)));
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(m_path))) {
        names.push_back(Utf8Of(entry.path().filename()));
    }
    // The directory iterator gives no set order, so tests could not compare its names directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempFolder::Content(const std::string& name) const {
    std::ifstream file(Utf8Path(PathOf(name)), std::ios::binary);
    if (!file) {
        return "<missing>";
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
