// rename-folder [--no-preview] FOLDER TEMPLATE
//
// A developer's tool for timing a whole job: loads FOLDER, previews and renames it with
// TEMPLATE and every other input at its starting value, through the same model calls the
// window makes for Load files, Preview and Rename, a progress callback included (one that
// never stops the action, where the window has its progress dialog). --no-preview leaves
// Preview out, as a user does who presses Rename right after Load files. Prints the outcome
// line; exits 1 when the folder could not be loaded or a row was not renamed.

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "core/RenameModel.h"
#include "fileops/FileSystem.h"

int main(int argc, char** argv) {
    const bool preview = argc < 2 || std::string_view(argv[1]) != "--no-preview";
    char** const arguments = preview ? argv + 1 : argv + 2;
    if (arguments + 2 != argv + argc) {
        std::fprintf(stderr, "usage: %s [--no-preview] FOLDER TEMPLATE\n", argv[0]);
        return 2;
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = arguments[0];
    model.Options.Template = arguments[1];

    const ProgressCallback progress = [](std::size_t, std::size_t) { return true; };
    model.LoadFiles(progress);
    if (model.LoadedFolder().empty()) {
        std::fprintf(stderr, "%s: cannot load %s\n", argv[0], arguments[0]);
        return 1;
    }
    if (preview) {
        model.Preview();
    }
    model.Rename(progress);

    std::printf("%s\n", model.Summary().c_str());
    for (const RowReport& report : model.Reports()) {
        if (report.State != RowState::Renamed && report.State != RowState::Unchanged) {
            return 1;
        }
    }
    return 0;
}
