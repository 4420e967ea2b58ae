// One cold-cache run for scripts/bench: makes a folder of tagged files, or fills its rows from
// tags as the window does (load, then the fill), or reads them with the minimal loop (the same
// listing, then the loop). Prints how many rows got an artist.
//   fill-tags make FOLDER COUNT | fill-tags program FOLDER | fill-tags loop FOLDER

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/fills/MinimalTagLoop.h"
#include "bench/fills/TagFixture.h"
#include "core/RenameModel.h"
#include "core/TableFills.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/TagReader.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fill-tags make|program|loop FOLDER [COUNT]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    if (mode == "make") {
        return argc == 4 && MakeTaggedFiles(folder, std::atoi(argv[3]), 32 * 1024) ? 0 : 1;
    }
    std::size_t filled = 0;
    if (mode == "program") {
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder;
        model.LoadFiles();
        filled = FillFromTags(model, PlatformTagReader(), {}).Count(RowFillOutcome::Filled);
    } else if (mode == "loop") {
        const std::vector<std::string> names =
            PlatformFileSystem().FindEntries(AddBackslash(folder) + "*.mp3");
        for (const TagFields& fields : ReadNeededFramesLoop(folder, names)) {
            filled += fields.Artist.empty() ? 0 : 1;
        }
    } else {
        return 2;
    }
    std::printf("%zu\n", filled);
    return 0;
}
