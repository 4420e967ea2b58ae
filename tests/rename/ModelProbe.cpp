// Runs Load, Preview and Rename on one folder and prints what each said (a row's reason as the
// number of its RowReason, why a load could not read as the number of its ListingFailure), for
// tests that run it as another user:
// mp3vantrel-model-probe [--first FOLDER] FOLDER [OLD=NEW ...].
// Each OLD=NEW gives the row of OLD the new name NEW (through the title column).

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RenameModel.h"
#include "fileops/FileSystem.h"

namespace {

const char* StateName(RowState state) {
    switch (state) {
        case RowState::Ready:
            return "Ready";
        case RowState::Unchanged:
            return "Unchanged";
        case RowState::Conflict:
            return "Conflict";
        case RowState::Renamed:
            return "Renamed";
        case RowState::Failed:
            return "Failed";
        case RowState::Cancelled:
            return "Cancelled";
        case RowState::LeftOut:
            return "LeftOut";
    }
    return "?";
}

void PrintReports(const RenameModel& model, const char* action) {
    for (std::size_t index = 0; index < model.Reports().size(); ++index) {
        std::cout << action << " " << model.ResultLine(index) << ": "
                  << StateName(model.Reports()[index].State) << " reason "
                  << static_cast<int>(model.Reports()[index].Reason) << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    RenameModel model(PlatformFileSystem());
    if (arguments.size() >= 2 && arguments[0] == "--first") {
        model.FolderPath = std::string(arguments[1]);
        model.LoadFiles();
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.empty()) {
        std::cerr << "usage: [--first FOLDER] FOLDER [OLD=NEW ...]\n";
        return 2;
    }
    model.FolderPath = std::string(arguments[0]);
    model.LoadFiles();
    const std::optional<ListingFailure> failure = model.LoadFailure();
    std::cout << "load failure: "
              << (failure ? std::to_string(static_cast<int>(*failure)) : std::string("none"))
              << "\n";
    std::cout << "files: " << model.FileCount() << "\n";
    for (int row = 1; row <= model.FileCount(); ++row) {
        std::cout << "row: " << model.Table().Cell(FileTable::OldFile, row) << "\n";
    }

    model.Options.Template = "%title%";
    model.Options.c0 = model.Options.c1 = model.Options.c2 = model.Options.c5 = false;
    for (int row = 1; row <= model.FileCount(); ++row) {
        const std::string& oldName = model.Table().Cell(FileTable::OldFile, row);
        model.Table().SetCell(FileTable::Title, row, oldName);
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            const std::string_view pair = arguments[i];
            const std::size_t equals = pair.find('=');
            if (pair.substr(0, equals) == oldName) {
                model.Table().SetCell(FileTable::Title, row, std::string(pair.substr(equals + 1)));
            }
        }
    }
    model.Preview();
    PrintReports(model, "preview");
    model.Rename();
    PrintReports(model, "rename");
    return 0;
}
