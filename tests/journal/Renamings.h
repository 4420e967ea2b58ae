#pragma once

#include <string>
#include <vector>

#include "core/FileTable.h"
#include "core/RenameModel.h"

// A file of a test batch and the name it is to get.
struct Renaming {
    std::string OldName;
    std::string NewName;
};

// Loads `folder` into `model` with a template of the artist alone, and gives every row named in
// `renamings` its new name as that artist, as a user typing the names would.
inline void LoadAndName(RenameModel& model, const std::string& folder,
                        const std::vector<Renaming>& renamings) {
    model.Options.Template = "%artist%";
    model.FolderPath = folder;
    model.LoadFiles();
    for (int row = 1; row <= model.FileCount(); ++row) {
        for (const Renaming& renaming : renamings) {
            if (model.Table().Cell(FileTable::OldFile, row) == renaming.OldName) {
                model.Table().SetCell(FileTable::Artist, row, renaming.NewName);
            }
        }
    }
}
