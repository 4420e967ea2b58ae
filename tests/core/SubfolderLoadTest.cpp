// A load with sub-folders over a real tree in a temporary folder: which folders give rows, how
// they are numbered and named, and Preview, Rename and its undo over all of them, each file
// kept in its own folder.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>

#include "tests/support/AsNobody.h"
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "fileops/TemporaryName.h"
#include "tests/support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A path the program wrote, with "/" for the platform's separator, as the expectations are.
std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), PathSeparator, '/');
    return path;
}

class SubfolderLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_model.IncludeSubfolders = true;
        m_model.UseJournals(&m_store);
        m_model.Options.Template = "%track% - %title%.mp3";
        // The names as the template makes them, with no clean-up rule.
        m_model.Options.c0 = m_model.Options.c1 = m_model.Options.c2 = false;
        m_model.Options.c3 = m_model.Options.c4 = m_model.Options.c5 = false;
    }

    // A library as a collector keeps one: files at the top, an artist folder holding only
    // album folders, a folder whose name ends in ".mp3", and an empty folder.
    void MakeLibrary() {
        m_tree.AddFile("b.mp3");
        m_tree.AddFile("a.mp3");
        m_tree.AddFolder("Artist");
        m_tree.AddFolder("Artist/Album 10");
        m_tree.AddFile("Artist/Album 10/x.mp3");
        m_tree.AddFolder("Artist/Album 2");
        m_tree.AddFile("Artist/Album 2/x.mp3");
        m_tree.AddFile("Artist/Album 2/y.mp3");
        m_tree.AddFile("Artist/Album 2/cover.jpg");
        m_tree.AddFolder("Live.mp3");
        m_tree.AddFile("Live.mp3/z.mp3");
        m_tree.AddFolder("Empty");
    }

    LoadOutcome Load(const ProgressCallback& progress = {}) {
        m_model.FolderPath = m_tree.Path();
        return m_model.LoadFiles(progress);
    }

    // "folder|old|track" per row.
    Lines Rows() const {
        Lines rows;
        for (int row = 1; row <= m_model.FileCount(); ++row) {
            rows.push_back(Slashed(std::string(m_model.FolderOfRow(row))) + "|" +
                           m_model.Table().Cell(FileTable::OldFile, row) + "|" +
                           m_model.Table().Cell(FileTable::Track, row));
        }
        return rows;
    }

    void SetTitles(const Lines& titles) {
        for (std::size_t index = 0; index < titles.size(); ++index) {
            m_model.Table().SetCell(FileTable::Title, static_cast<int>(index) + 1, titles[index]);
        }
    }

    // A path below the tree as the program writes it.
    std::string InTree(const std::string& below) const {
        std::string path = below;
        std::replace(path.begin(), path.end(), '/', PathSeparator);
        return AddBackslash(m_tree.Path()) + path;
    }

    Lines NamesIn(const std::string& folder) const {
        Lines names;
        for (const auto& entry : std::filesystem::directory_iterator(m_tree.PathOf(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_tree;
    TempFolder m_state;
    std::unique_ptr<StateFolder> m_stateFolder = OpenStateFolder(m_state.Path());
    JournalStore m_store{*m_stateFolder};
    RenameModel m_model{PlatformFileSystem()};
};

TEST_F(SubfolderLoadTest, ListsEveryFolderThatHoldsMp3FilesEachNumberedOnItsOwn) {
    MakeLibrary();
#ifndef _WIN32
    // A link to one of the albums, which would list it twice.
    std::filesystem::create_directory_symlink(m_tree.PathOf("Artist/Album 2"),
                                              m_tree.PathOf("Link"));
#endif
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    // The link is not followed and the empty folders give no rows; the folder named like a
    // song is walked into, not listed as a row of the top folder.
    EXPECT_EQ(Rows(),
              (Lines{"|a.mp3|01", "|b.mp3|02", "Artist/Album 2|x.mp3|01", "Artist/Album 2|y.mp3|02",
                     "Artist/Album 10|x.mp3|01", "Live.mp3|z.mp3|01"}));
    EXPECT_TRUE(m_model.LoadedSubfolders());
    EXPECT_EQ(m_model.RowFolderCount(), 4U);
    EXPECT_EQ(m_model.RowFolders(), (Lines{m_tree.Path(), InTree("Artist/Album 2"),
                                           InTree("Artist/Album 10"), InTree("Live.mp3")}));
    EXPECT_EQ(m_model.PathOfRow(4), InTree("Artist/Album 2/y.mp3"));
    EXPECT_TRUE(m_model.UnreadableFolders().empty());
}

TEST_F(SubfolderLoadTest, WithoutItTheLoadTakesTheFolderAloneAgain) {
    MakeLibrary();
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    m_model.IncludeSubfolders = false;
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    EXPECT_FALSE(m_model.LoadedSubfolders());
    // The folder named like a song is a row again, left out as a folder.
    EXPECT_EQ(Rows(), (Lines{"|a.mp3|01", "|b.mp3|02", "|Live.mp3|03"}));
    EXPECT_EQ(m_model.KindOfRow(3), RowKind::Folder);
    EXPECT_TRUE(m_model.IsLeftOut(3));
}

TEST_F(SubfolderLoadTest, AStoppedWalkChangesNothing) {
    MakeLibrary();
    m_model.IncludeSubfolders = false;
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    m_model.IncludeSubfolders = true;
    const struct {
        const char* name;
        std::size_t stopAt;  // the call that answers false
    } cases[] = {{"while walking", 2}, {"while listing", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t calls = 0;
        EXPECT_EQ(Load([&](std::size_t, std::size_t) { return ++calls < c.stopAt; }),
                  LoadOutcome::Stopped);
        EXPECT_EQ(calls, c.stopAt);
        EXPECT_FALSE(m_model.LoadedSubfolders());
        EXPECT_EQ(Rows(), (Lines{"|a.mp3|01", "|b.mp3|02", "|Live.mp3|03"}));
    }
}

TEST_F(SubfolderLoadTest, RenamesEveryFolderInsideItselfAndUndoesThemAsOne) {
    MakeLibrary();
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    // The same new name in two folders is no conflict: each file stays in its own.
    SetTitles({"One", "Two", "One", "Two", "One", "Solo"});
    m_model.Preview();
    ASSERT_EQ(m_model.ResultLineCount(), 6U);
    // A file below the loaded folder is named with its folder, as the table shows it.
    EXPECT_EQ(m_model.ResultLine(0), "a.mp3 -> 01 - One.mp3");
    EXPECT_EQ(Slashed(m_model.ResultLine(2)), "Artist/Album 2/x.mp3 -> 01 - One.mp3");
    EXPECT_EQ(m_model.FolderOfLine(2), InTree("Artist/Album 2"));
    for (const RowOutcome& report : m_model.Reports()) {
        EXPECT_EQ(report.State, RowState::Ready);
    }

    m_model.Rename();
    for (const RowOutcome& report : m_model.Reports()) {
        EXPECT_EQ(report.State, RowState::Renamed);
    }
    EXPECT_EQ(NamesIn("."), (Lines{"01 - One.mp3", "02 - Two.mp3", "Artist", "Empty", "Live.mp3"}));
    EXPECT_EQ(NamesIn("Artist/Album 2"), (Lines{"01 - One.mp3", "02 - Two.mp3", "cover.jpg"}));
    EXPECT_EQ(NamesIn("Artist/Album 10"), (Lines{"01 - One.mp3"}));
    EXPECT_EQ(NamesIn("Live.mp3"), (Lines{"01 - Solo.mp3"}));
    EXPECT_EQ(m_tree.Content("Artist/Album 2/02 - Two.mp3"), "Artist/Album 2/y.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 4), "02 - Two.mp3");

    // One journal file for the whole batch, one section per folder.
    std::vector<JournalProblem> problems;
    const std::vector<StoredJournal> stored = m_store.AtOrBelow(m_tree.Path(), problems);
    ASSERT_EQ(stored.size(), 4U);
    for (const StoredJournal& batch : stored) {
        EXPECT_EQ(batch.FileName, stored.front().FileName);
        EXPECT_EQ(batch.Value.State, JournalState::Complete);
    }

    std::optional<UndoableRename> record = m_model.TakeLastRename();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Together.size(), 3U);
    m_model.UndoRename(*record);
    EXPECT_EQ(NamesIn("."), (Lines{"Artist", "Empty", "Live.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(NamesIn("Artist/Album 2"), (Lines{"cover.jpg", "x.mp3", "y.mp3"}));
    EXPECT_EQ(NamesIn("Artist/Album 10"), (Lines{"x.mp3"}));
    EXPECT_EQ(NamesIn("Live.mp3"), (Lines{"z.mp3"}));
    EXPECT_EQ(m_tree.Content("Artist/Album 2/y.mp3"), "Artist/Album 2/y.mp3");
    // Each row shows its file's old name again, found in its own folder's rows.
    EXPECT_EQ(Rows(),
              (Lines{"|a.mp3|01", "|b.mp3|02", "Artist/Album 2|x.mp3|01", "Artist/Album 2|y.mp3|02",
                     "Artist/Album 10|x.mp3|01", "Live.mp3|z.mp3|01"}));
    ASSERT_EQ(m_model.ResultLineCount(), 6U);
    EXPECT_EQ(Slashed(m_model.ResultLine(5)), "Live.mp3/z.mp3 <- 01 - Solo.mp3");
    EXPECT_EQ(m_model.FolderOfLine(5), InTree("Live.mp3"));
    EXPECT_EQ(m_model.FolderOfLine(0), m_tree.Path());
}

TEST_F(SubfolderLoadTest, EditsAndLeftOutRowsReachTheirFolders) {
    MakeLibrary();
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    SetTitles({"A", "B", "C", "D", "E", "F"});
    m_model.SetLeftOut(4, true);
    m_model.Rename();
    EXPECT_EQ(m_model.Reports()[3].State, RowState::LeftOut);
    EXPECT_EQ(NamesIn("Artist/Album 2"), (Lines{"01 - C.mp3", "cover.jpg", "y.mp3"}));

    // A second Rename sees the first one's names, and a new edit in one folder only.
    m_model.Table().SetCell(FileTable::Title, 5, "G");
    m_model.SetLeftOut(4, false);
    m_model.Rename();
    EXPECT_EQ(NamesIn("Artist/Album 2"), (Lines{"01 - C.mp3", "02 - D.mp3", "cover.jpg"}));
    EXPECT_EQ(NamesIn("Artist/Album 10"), (Lines{"01 - G.mp3"}));
    EXPECT_EQ(NamesIn("."), (Lines{"01 - A.mp3", "02 - B.mp3", "Artist", "Empty", "Live.mp3"}));
}

TEST_F(SubfolderLoadTest, ALoadOfTheSameTreeKeepsWhatWasTypedForEachFile) {
    MakeLibrary();
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    SetTitles({"A", "B", "C", "D", "E", "F"});
    m_tree.AddFile("Artist/Album 2/w.mp3");
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    Lines titles;
    for (int row = 1; row <= m_model.FileCount(); ++row) {
        titles.push_back(m_model.Table().Cell(FileTable::Title, row));
    }
    // x.mp3 of Album 2 keeps "C", not Album 10's "E".
    EXPECT_EQ(titles, (Lines{"A", "B", "Title", "C", "D", "E", "F"}));
}

// A song an interrupted rename left under a temporary name in an album folder is found and
// given back there, named by its path below the loaded folder.
TEST_F(SubfolderLoadTest, AHiddenFileInASubfolderIsGivenBackInIt) {
    MakeLibrary();
    const std::string hidden = TemporaryName(4711, 0);
    m_tree.AddFile("Artist/Album 2/" + hidden, "lost song");
    ASSERT_EQ(Load(), LoadOutcome::Loaded);
    EXPECT_EQ(m_model.LeftoverCount(), 1U);
    const std::vector<HiddenFile> files = m_model.HiddenFiles("song");
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(Slashed(files[0].Name), "Artist/Album 2/" + hidden);
    EXPECT_EQ(Slashed(files[0].GiveBackAs), "Artist/Album 2/song 1.mp3");
    const std::vector<std::string> given = m_model.GiveBackHiddenFiles(files, "song");
    EXPECT_EQ(Slashed(given.at(0)), "Artist/Album 2/song 1.mp3");
    EXPECT_EQ(NamesIn("Artist/Album 2"), (Lines{"cover.jpg", "song 1.mp3", "x.mp3", "y.mp3"}));
    EXPECT_EQ(m_tree.Content("Artist/Album 2/song 1.mp3"), "lost song");
}

#ifndef _WIN32
// The child answers its file count, once it has told the one folder it could not read.
TEST_F(SubfolderLoadTest, ASubfolderThatCannotBeReadIsReportedNotTakenAsEmpty) {
    MakeLibrary();
    m_tree.AddFolder("Locked");
    m_tree.AddFile("Locked/song.mp3");
    ASSERT_EQ(chmod(m_tree.PathOf("Locked").c_str(), 0), 0);
    ASSERT_EQ(chmod(m_tree.Path().c_str(), 0755), 0);
    const std::optional<int> answer = AnswerAsNobody([this] {
        RenameModel model(PlatformFileSystem());
        model.IncludeSubfolders = true;
        model.FolderPath = m_tree.Path();
        const bool loaded = model.LoadFiles() == LoadOutcome::Loaded;
        const bool toldLocked = model.UnreadableFolders() == Lines{InTree("Locked")};
        return loaded && toldLocked ? model.FileCount() : 99;
    });
    chmod(m_tree.PathOf("Locked").c_str(), 0700);
    EXPECT_EQ(answer, 6);
}
#endif

}  // namespace
