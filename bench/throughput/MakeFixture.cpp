// make-fixture FOLDER COUNT [FOLDERS]
//
// Makes FOLDER (which must not exist yet) and fills it with COUNT empty files named as the
// benchmarks name theirs: "01 Untitled Track.mp3" and onwards, track texts as the program
// counts them. With FOLDERS, FOLDER instead holds that many subfolders "1", "2", ... each
// filled so. scripts/bench uses it to remake the fixture before every timed run.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/throughput/BenchFixture.h"

namespace {

// The argument as a number from 0 to 10,000,000, or -1.
long CountOf(const char* text) {
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    return *end != '\0' || count < 0 || count > 10'000'000 ? -1 : count;
}

bool MakeFilledFolder(const std::string& folder, long count) {
    if (mkdir(folder.c_str(), 0755) != 0) {
        std::perror(folder.c_str());
        return false;
    }
    if (!MakeFixtureFiles(folder, static_cast<int>(count))) {
        std::fprintf(stderr, "could not fill %s\n", folder.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc == 3 || argc == 4 ? CountOf(argv[2]) : -1;
    const long folders = argc == 4 ? CountOf(argv[3]) : 0;
    if (count < 0 || folders < 0) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT [FOLDERS]\n", argv[0]);
        return 2;
    }
    if (argc == 3) {
        return MakeFilledFolder(argv[1], count) ? 0 : 1;
    }
    if (mkdir(argv[1], 0755) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    for (long folder = 1; folder <= folders; ++folder) {
        if (!MakeFilledFolder(std::string(argv[1]) + "/" + std::to_string(folder), count)) {
            return 1;
        }
    }
    return 0;
}
