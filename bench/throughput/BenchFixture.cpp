/*
 * Makes folders of empty, numbered files for benchmarks, and keeps one shared folder per count for
 * the life of the process.
 */
#include "bench/throughput/BenchFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "core/TrackNumber.h"
#include "tests/support/TempFolder.h"

std::string FixtureFileName(int k) {
    return TrackNumberText(k) + " Untitled Track.mp3";
}

bool MakeFixtureFiles(const std::string& folder, int count) {
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return false;
    }
    bool madeAll = true;
    for (int k = 1; k <= count && madeAll; ++k) {
        // O_EXCL makes a file that already exists count as a failure, so the folder must not hold
        // these names beforehand.
        const int fileFd = openat(folderFd, FixtureFileName(k).c_str(),
                                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        madeAll = fileFd >= 0 && close(fileFd) == 0;
    }
    close(folderFd);
    return madeAll;
}

const std::string& SharedFixtureFolder(int count) {
    static std::map<int, std::unique_ptr<TempFolder>> folders;
    static const std::string none;
    std::unique_ptr<TempFolder>& folder = folders[count];
    if (!folder) {
        auto made = std::make_unique<TempFolder>(TempFolder::Place::MemoryWherePossible);
        // On failure the slot stays null, so the next call for this count tries again. The empty
        // string is static because a reference to it is returned.
        if (!MakeFixtureFiles(made->Path(), count)) {
            return none;
        }
        folder = std::move(made);
    }
    return folder->Path();
}
