// Sequences of actions as users produce them, on real folders: a slip of the path between two
// previews, a smaller folder after a larger one, Rename pressed twice, an "Old File" cell
// edited by hand, the folder vanishing between Load files and Rename, and symbolic links among
// the files.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "tests/soak/RowStatePrinter.h"
#include "tests/support/ResultLines.h"
#include "tests/support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Every entry under `folder`, sorted, one line each: "path/" for a folder, "path -> target"
// for a symbolic link (never followed) and "path = content" for a file.
Lines TreeOf(const std::string& folder) {
    Lines entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink()) {
            entries.push_back(path + " -> " + std::filesystem::read_symlink(entry).string());
        } else if (entry.is_directory()) {
            entries.push_back(path + "/");
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            entries.push_back(path + " = " + std::string(std::istreambuf_iterator<char>(file), {}));
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<RowState> StatesOf(const RenameModel& model) {
    std::vector<RowState> states;
    for (const RowOutcome& report : model.Reports()) {
        states.push_back(report.State);
    }
    return states;
}

std::vector<RowReason> ReasonsOf(const RenameModel& model) {
    std::vector<RowReason> reasons;
    for (const RowOutcome& report : model.Reports()) {
        reasons.push_back(report.Reason);
    }
    return reasons;
}

TEST(UserSequences, SlipSmallerFolderAndRenameTwice) {
    TempFolder twelve;
    for (const char* name : {"t01.mp3", "t02.mp3", "t03.mp3", "t04.mp3", "t05.mp3", "t06.mp3",
                             "t07.mp3", "t08.mp3", "t09.mp3", "t10.mp3", "t11.mp3", "t12.mp3"}) {
        twelve.AddFile(name);
    }
    TempFolder five;
    for (const char* name : {"f1.mp3", "f2.mp3", "f3.mp3", "f4.mp3", "f5.mp3"}) {
        five.AddFile(name);
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = twelve.Path();
    model.LoadFiles();
    model.Table().SetCell(FileTable::Remix, 9, "Mix 9");
    model.Preview();
    const Lines twelveLines = ResultLines(model);
    ASSERT_EQ(twelveLines.size(), 12U);
    EXPECT_EQ(twelveLines[8], "t09.mp3 -> 09_Artist_-_Title__Mix_9_kv71.mp3");

    // A folder that does not exist changes nothing that Preview shows.
    model.FolderPath = twelve.PathOf("no such folder");
    model.LoadFiles();
    model.Preview();
    EXPECT_EQ(ResultLines(model), twelveLines);

    model.FolderPath = five.Path();
    model.LoadFiles();
    model.Preview();
    const Lines fiveLines = {
        "f1.mp3 -> 01_Artist_-_Title__kv71.mp3", "f2.mp3 -> 02_Artist_-_Title__kv71.mp3",
        "f3.mp3 -> 03_Artist_-_Title__kv71.mp3", "f4.mp3 -> 04_Artist_-_Title__kv71.mp3",
        "f5.mp3 -> 05_Artist_-_Title__kv71.mp3"};
    EXPECT_EQ(ResultLines(model), fiveLines);
    EXPECT_EQ(model.Table().RowCount(), 6);
    EXPECT_EQ(model.Table().Cell(FileTable::OldFile, 9), "t09.mp3");
    EXPECT_EQ(model.Table().Cell(FileTable::Remix, 9), "Mix 9");
    EXPECT_EQ(model.Table().Cell(FileTable::OldFile, 12), "t12.mp3");

    model.Rename();
    EXPECT_EQ(ResultLines(model), fiveLines);
    EXPECT_EQ(StatesOf(model), std::vector<RowState>(5, RowState::Renamed));
    const Lines renamed = {"01_Artist_-_Title__kv71.mp3", "02_Artist_-_Title__kv71.mp3",
                           "03_Artist_-_Title__kv71.mp3", "04_Artist_-_Title__kv71.mp3",
                           "05_Artist_-_Title__kv71.mp3"};
    EXPECT_EQ(five.Names(), renamed);
    EXPECT_EQ(twelve.Names().size(), 12U);

    // The table shows the new names, so a second Rename finds every file and changes nothing.
    model.Rename();
    Lines unchanged;
    for (const std::string& name : renamed) {
        unchanged.push_back(name + " -> " + name);
    }
    EXPECT_EQ(ResultLines(model), unchanged);
    EXPECT_EQ(StatesOf(model), std::vector<RowState>(5, RowState::Unchanged));
    EXPECT_EQ(five.Names(), renamed);
    EXPECT_EQ(five.Content("01_Artist_-_Title__kv71.mp3"), "f1.mp3");
}

// The "Old File" cells can be edited. A row whose cell names no file fails in Rename, and so
// cannot take a name from a later row: Preview must say the same before anything is renamed.
TEST(UserSequences, PreviewForeseesAnOldFileCellThatNamesNoFile) {
    TempFolder folder;
    folder.AddFile("a.mp3");
    folder.AddFile("b.mp3");
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder.Path();
    model.LoadFiles();
    model.Table().SetCell(FileTable::OldFile, 1, "gone.mp3");
    model.Options.Template = "%title%.mp3";

    model.Preview();
    const std::vector<RowState> foreseen = StatesOf(model);
    model.Rename();

    EXPECT_EQ(StatesOf(model), (std::vector<RowState>{RowState::Failed, RowState::Renamed}));
    EXPECT_EQ(foreseen, (std::vector<RowState>{RowState::Conflict, RowState::Ready}));
    EXPECT_EQ(folder.Names(), (Lines{"Title.mp3", "a.mp3"}));
}

struct FolderMishap {
    const char* name;
    std::function<void(const TempFolder& parent)> happen;
    Lines treeAfterRename;  // under the parent of the loaded folder
};

const FolderMishap kFolderMishaps[] = {
    {"folder deleted",
     [](const TempFolder& parent) { std::filesystem::remove_all(parent.PathOf("album")); },
     {}},
    {"folder replaced by a file",
     [](const TempFolder& parent) {
         std::filesystem::remove_all(parent.PathOf("album"));
         parent.AddFile("album", "a file now");
     },
     {"album = a file now"}},
    {"folder moved away",
     [](const TempFolder& parent) {
         std::filesystem::rename(parent.PathOf("album"), parent.PathOf("moved"));
     },
     {"moved/", "moved/a.mp3 = a", "moved/b.mp3 = b"}},
};

// Nothing is renamed anywhere else, every row says why it failed, and nothing crashes.
TEST(UserSequences, FolderGoneBetweenLoadAndRename) {
    for (const FolderMishap& mishap : kFolderMishaps) {
        SCOPED_TRACE(mishap.name);
        TempFolder parent;
        parent.AddFolder("album");
        parent.AddFile("album/a.mp3", "a");
        parent.AddFile("album/b.mp3", "b");
        RenameModel model(PlatformFileSystem());
        model.FolderPath = parent.PathOf("album");
        model.LoadFiles();
        ASSERT_EQ(model.FileCount(), 2);

        mishap.happen(parent);
        model.Rename();

        EXPECT_EQ(ResultLines(model), (Lines{"a.mp3 -> 01_Artist_-_Title__kv71.mp3",
                                             "b.mp3 -> 02_Artist_-_Title__kv71.mp3"}));
        EXPECT_EQ(StatesOf(model), std::vector<RowState>(2, RowState::Failed));
        EXPECT_EQ(ReasonsOf(model), std::vector<RowReason>(2, RowReason::FolderGone));
        EXPECT_EQ(TreeOf(parent.Path()), mishap.treeAfterRename);
    }
}

struct LinkCase {
    const char* name;
    std::function<void(const TempFolder& parent)> makeTarget;
    const char* target;     // as the link holds it, relative to the loaded folder
    Lines treeAfterRename;  // under the parent of the loaded folder
};

const LinkCase kLinkCases[] = {
    {"link to a file outside the folder",
     [](const TempFolder& parent) { parent.AddFile("song.bin", "the song"); },
     "../song.bin",
     {"album/", "album/01_Artist_-_Title__kv71.mp3 -> ../song.bin", "song.bin = the song"}},
    {"dangling link",
     [](const TempFolder&) {},
     "../gone.bin",
     {"album/", "album/01_Artist_-_Title__kv71.mp3 -> ../gone.bin"}},
    {"link to a folder",
     [](const TempFolder& parent) {
         parent.AddFolder("elsewhere");
         parent.AddFile("elsewhere/inner.mp3", "inner");
     },
     "../elsewhere",
     {"album/", "album/01_Artist_-_Title__kv71.mp3 -> ../elsewhere", "elsewhere/",
      "elsewhere/inner.mp3 = inner"}},
};

// A symbolic link called "x.mp3" is one of the files: the link gets the new name and still
// points where it pointed; what it points to keeps its name and content.
TEST(UserSequences, SymbolicLinkIsRenamedNotItsTarget) {
    for (const LinkCase& link : kLinkCases) {
        SCOPED_TRACE(link.name);
        TempFolder parent;
        parent.AddFolder("album");
        link.makeTarget(parent);
        std::filesystem::create_symlink(link.target, parent.PathOf("album/x.mp3"));
        RenameModel model(PlatformFileSystem());
        model.FolderPath = parent.PathOf("album");
        model.LoadFiles();
        ASSERT_EQ(model.FileCount(), 1);

        model.Rename();

        EXPECT_EQ(StatesOf(model), (std::vector<RowState>{RowState::Renamed}));
        EXPECT_EQ(TreeOf(parent.Path()), link.treeAfterRename);
    }
}

}  // namespace
