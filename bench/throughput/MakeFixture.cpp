// make-fixture FOLDER COUNT
//
// Makes FOLDER (which must not exist yet) and fills it with COUNT empty files named as the
// benchmarks name theirs: "01 Untitled Track.mp3" and onwards, track texts as the program
// counts them. scripts/bench uses it to remake the folder before every timed run.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/throughput/BenchFixture.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long count = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
    if (argc != 3 || *end != '\0' || count < 0 || count > 10'000'000) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT\n", argv[0]);
        return 2;
    }
    if (mkdir(argv[1], 0755) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    if (!MakeFixtureFiles(argv[1], static_cast<int>(count))) {
        std::fprintf(stderr, "%s: could not fill %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
