/*
 * Loads real temporary folders into a RenameModel and checks the table, the file count, the loaded
 * folder and the reported outcome. A test sets FolderPath, calls LoadFiles and reads the model;
 * many load twice, because what a load keeps depends on the one before. A path that cannot be
 * opened as a folder leaves the earlier load in place. A folder that opens takes over, but the
 * table may still hold rows or hidden texts of the last one, so the file count tells how many rows
 * are current.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>

#include "tests/support/AsNobody.h"
#endif

#include <optional>
#include <utility>

#include "core/RenameModel.h"
#include "core/TrackNumber.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "tests/support/ResultLines.h"
#include "tests/support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Below 100 a number is padded to two digits; from 100 on it gets one zero in front whatever its
// length, so 100 gives "0100" and 1000 gives "01000". The cases sit on both sides of each change.
TEST(TrackNumberTextTest, GivesTwoDigitsOrALeadingZero) {
    const struct {
        int k;
        const char* expected;
    } cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {99, "99"}, {100, "0100"}, {1000, "01000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(TrackNumberText(c.k), c.expected);
    }
}

// GoogleTest builds this anew for each test, so each starts with an empty folder and a model that
// has loaded nothing.
class LoadFilesTest : public ::testing::Test {
protected:
    static void Fill(const TempFolder& folder, int count) {
        for (int i = 1; i <= count; ++i) {
            // The numbers are not padded, so the row order depends on natural sorting: by plain
            // text song100.mp3 would come third, right after song10.mp3, and not in row 100.
            folder.AddFile("song" + std::to_string(i) + ".mp3");
        }
    }

    // Drops the outcome of the load; tests that check it call LoadFiles themselves.
    void Load(const TempFolder& folder) {
        m_model.FolderPath = folder.Path();
        m_model.LoadFiles();
    }

    Lines Column(int column) const {
        Lines cells;
        // Row 0 holds the headings. The loop runs to the table's row count and not to FileCount,
        // so a row too many would show up in the comparison.
        for (int row = 1; row < m_model.Table().RowCount(); ++row) {
            cells.push_back(m_model.Table().Cell(column, row));
        }
        return cells;
    }

    TempFolder m_folder;
    RenameModel m_model{PlatformFileSystem()};
};

TEST_F(LoadFilesTest, WritesOneRowPerMp3EntryWithTheDefaults) {
    m_folder.AddFile("a.mp3");
    m_folder.AddFile("b.MP3");
    m_folder.AddFile("c.txt");
    m_model.DefaultArtist = "Someone";
    m_model.DefaultTitle = "Something";
    Load(m_folder);

    EXPECT_EQ(m_model.FileCount(), 2);
    EXPECT_EQ(m_model.Table().RowCount(), 3);
    // The ending is matched whatever its case, and the name keeps the spelling it has on disk.
    EXPECT_EQ(Column(FileTable::OldFile), (Lines{"a.mp3", "b.MP3"}));
    EXPECT_EQ(Column(FileTable::Track), (Lines{"01", "02"}));
    EXPECT_EQ(Column(FileTable::Artist), (Lines{"Someone", "Someone"}));
    EXPECT_EQ(Column(FileTable::Title), (Lines{"Something", "Something"}));
    EXPECT_EQ(Column(FileTable::Remix), (Lines{"", ""}));
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 0), "Old File");
}

TEST_F(LoadFilesTest, TrailingSeparatorLoadsTheSameFolder) {
    m_folder.AddFile("a.mp3");
    m_model.FolderPath = m_folder.Path() + PathSeparator;
    m_model.LoadFiles();
    EXPECT_EQ(m_model.FileCount(), 1);
    // The separator at the end is dropped from the folder the model remembers.
    EXPECT_EQ(m_model.LoadedFolder(), m_folder.Path());
}

TEST_F(LoadFilesTest, HundredFilesNumberedUpTo0100) {
    Fill(m_folder, 100);
    Load(m_folder);
    ASSERT_EQ(m_model.FileCount(), 100);
    EXPECT_EQ(m_model.Table().Cell(FileTable::Track, 99), "99");
    EXPECT_EQ(m_model.Table().Cell(FileTable::Track, 100), "0100");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 100), "song100.mp3");
}

// A remix typed or filled for a file of one folder never lands beside a file of another.
TEST_F(LoadFilesTest, AnotherFolderKeepsNoCellOfTheLastAndHiddenRowsKeepTheirTexts) {
    Fill(m_folder, 12);
    Load(m_folder);
    m_model.Table().SetCell(FileTable::Remix, 2, "Mix");
    m_model.Table().SetCell(FileTable::Artist, 2, "Typed");
    // Row 10 lies beyond the five files of the next folder, so that load does not write over it,
    // while row 2 is filled anew.
    m_model.Table().SetCell(FileTable::Artist, 10, "Tenth");

    TempFolder smaller;
    smaller.AddFile("x1.mp3");
    smaller.AddFile("x2.mp3");
    smaller.AddFile("x3.mp3");
    smaller.AddFile("x4.mp3");
    smaller.AddFile("x5.mp3");
    Load(smaller);
    EXPECT_EQ(m_model.FileCount(), 5);
    EXPECT_EQ(m_model.Table().RowCount(), 6);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 2), "x2.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 2), "Artist");
    EXPECT_EQ(m_model.Table().Cell(FileTable::Remix, 2), "");

    // Twelve files and the heading make 13 rows. Lowering the count to 6 only hid the rows below,
    // so raising it again brings their old texts back.
    m_model.Table().SetRowCount(13);
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 10), "Tenth");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 12), "song12.mp3");
}

// Loading the same folder again keeps each file's own cells with the file, whatever row it
// lands on now, while the cells that still hold the last load's values get this load's.
TEST_F(LoadFilesTest, TheSameFolderAgainKeepsWhatWasTypedWithEachFile) {
    m_folder.AddFile("a.mp3");
    m_folder.AddFile("b.mp3");
    m_folder.AddFile("c.mp3");
    Load(m_folder);
    FileTable& table = m_model.Table();
    table.SetCell(FileTable::Track, 1, "07");
    table.SetCell(FileTable::Artist, 2, "Typed");
    table.SetCell(FileTable::Remix, 3, "Dub");
    m_folder.AddFile("0.mp3");  // comes first: every file moves down a row
    m_model.DefaultTitle = "New title";
    Load(m_folder);

    EXPECT_EQ(Column(FileTable::OldFile), (Lines{"0.mp3", "a.mp3", "b.mp3", "c.mp3"}));
    // a.mp3 moved from row 1 to row 2 and took its typed "07" along. b.mp3 and c.mp3 still held
    // the "02" and "03" of the first load, so they are numbered afresh as "03" and "04".
    EXPECT_EQ(Column(FileTable::Track), (Lines{"01", "07", "03", "04"}));
    EXPECT_EQ(Column(FileTable::Artist), (Lines{"Artist", "Artist", "Typed", "Artist"}));
    EXPECT_EQ(Column(FileTable::Title), (Lines(4, "New title")));
    EXPECT_EQ(Column(FileTable::Remix), (Lines{"", "", "", "Dub"}));
}

TEST_F(LoadFilesTest, MissingFolderChangesNothing) {
    Fill(m_folder, 3);
    Load(m_folder);
    m_model.Preview();
    const Lines lines = ResultLines(m_model);

    m_model.FolderPath = m_folder.Path() + "/no-such-folder";
    m_model.LoadFiles();
    EXPECT_EQ(m_model.FileCount(), 3);
    EXPECT_EQ(m_model.Table().RowCount(), 4);
    EXPECT_EQ(m_model.LoadedFolder(), m_folder.Path());
    // FolderPath still names the missing folder here; the same lines show that the preview works
    // on the loaded folder and not on that path.
    m_model.Preview();
    EXPECT_EQ(ResultLines(m_model), lines);
}

TEST_F(LoadFilesTest, FileInsteadOfFolderChangesNothing) {
    m_folder.AddFile("a.mp3");
    Load(m_folder);
    m_model.FolderPath = m_folder.PathOf("a.mp3");
    m_model.LoadFiles();
    EXPECT_EQ(m_model.FileCount(), 1);
}

TEST_F(LoadFilesTest, EmptyFolderSetsFileCountToZeroAndKeepsTheRows) {
    Fill(m_folder, 3);
    Load(m_folder);
    TempFolder empty;
    Load(empty);
    // A folder without .mp3 files counts as opened, so the file count drops to 0, yet the table
    // keeps its heading and three old rows. Code that walks the files must go by FileCount, not by
    // RowCount.
    EXPECT_EQ(m_model.FileCount(), 0);
    EXPECT_EQ(m_model.Table().RowCount(), 4);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "song1.mp3");
}

TEST_F(LoadFilesTest, TellsWhatHappened) {
    m_folder.AddFile("a.mp3");
    m_folder.AddFile("b.mp3");
    m_folder.AddFile("notes.txt");
    m_folder.AddFolder("empty");
    const struct {
        const char* name;
        std::string path;
        LoadOutcome expected;
        int fileCount;  // after loading m_folder's two files first
    } cases[] = {
        {"folder with files", m_folder.Path(), LoadOutcome::Loaded, 2},
        {"missing", m_folder.PathOf("gone"), LoadOutcome::NoSuchFolder, 2},
        {"below a file", m_folder.PathOf("notes.txt") + "/x", LoadOutcome::NoSuchFolder, 2},
        {"a file", m_folder.PathOf("notes.txt"), LoadOutcome::NotAFolder, 2},
        {"no .mp3 entry", m_folder.PathOf("empty"), LoadOutcome::NoMp3Files, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case the same start of two files: a count of 2 afterwards means the load
        // changed nothing, and 0 means it took the new folder.
        Load(m_folder);
        m_model.FolderPath = c.path;
        EXPECT_EQ(m_model.LoadFiles(), c.expected);
        EXPECT_EQ(m_model.FileCount(), c.fileCount);
    }
}

#ifndef _WIN32
// Loads `path` in a child process that gives up root first, since root may read any folder.
// Answers the outcome and whether the folder became the loaded one, or nothing when the child
// could not answer.
std::optional<std::pair<LoadOutcome, bool>> LoadAsNobody(const std::string& path) {
    const std::optional<int> answer = AnswerAsNobody([&path] {
        RenameModel model(PlatformFileSystem());
        model.FolderPath = path;
        const LoadOutcome outcome = model.LoadFiles();
        // Packs both answers into the one number the child can give: the outcome doubled, plus 1
        // when the folder was loaded. An outcome numbered 3 with a loaded folder gives 7, which is
        // split below into 7 / 2 = 3 and 7 % 2 = 1.
        return static_cast<int>(outcome) * 2 + (model.LoadedFolder() == path ? 1 : 0);
    });
    if (!answer) {
        return std::nullopt;
    }
    return std::pair{static_cast<LoadOutcome>(*answer / 2), *answer % 2 == 1};
}

// Folders without permissions; Windows has no such mode bits.
TEST_F(LoadFilesTest, UnreadableFolderSaysSo) {
    m_folder.AddFolder("locked");
    const std::string locked = m_folder.PathOf("locked");
    // Mode 0 forbids both listing the folder and passing through it, which are the two cases
    // below.
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const struct {
        const char* name;
        std::string path;
        LoadOutcome expected;
        bool loaded;
    } cases[] = {
        // Not an empty folder: the previous table and folder stay.
        {"a folder that cannot be listed", locked, LoadOutcome::CannotRead, false},
        {"a path through it", locked + "/inner", LoadOutcome::CannotRead, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = LoadAsNobody(c.path);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->first, c.expected);
        EXPECT_EQ(answer->second, c.loaded);
    }
    // Gives the owner access again, so that the folder can be listed and removed.
    chmod(locked.c_str(), 0700);
}
#endif

TEST_F(LoadFilesTest, ClearsThePreviousFoldersLinesReportsAndMarks) {
    Fill(m_folder, 3);
    Load(m_folder);
    m_model.SetLeftOut(2, true);
    m_model.Preview();
    ASSERT_EQ(ResultLines(m_model).size(), 3u);

    // A path that names no folder leaves everything as it was.
    m_model.FolderPath = m_folder.PathOf("gone");
    m_model.LoadFiles();
    EXPECT_EQ(ResultLines(m_model).size(), 3u);
    EXPECT_TRUE(m_model.IsLeftOut(2));

    // The same folder loaded again keeps typed cells, but not the lines, reports and left-out
    // marks: these belong to the load before.
    Load(m_folder);
    EXPECT_TRUE(ResultLines(m_model).empty());
    EXPECT_TRUE(m_model.Reports().empty());
    for (int row = 1; row <= m_model.FileCount(); ++row) {
        EXPECT_FALSE(m_model.IsLeftOut(row)) << row;
    }
}

TEST_F(LoadFilesTest, LaterDefaultsApplyOnlyToTheNextLoad) {
    m_folder.AddFile("a.mp3");
    Load(m_folder);
    m_model.DefaultArtist = "Changed";
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 1), "Artist");
    Load(m_folder);
    // The cell still held the first load's default, so it takes the new one; a typed artist would
    // have stayed.
    EXPECT_EQ(m_model.Table().Cell(FileTable::Artist, 1), "Changed");
}

TEST_F(LoadFilesTest, ReportsProgressForEveryRow) {
    Fill(m_folder, 3);
    m_model.FolderPath = m_folder.Path();
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    // Answering false stops a Rename between groups, but here all three rows are still loaded and
    // reported, with the count running from 1 up to the total.
    m_model.LoadFiles([&](std::size_t done, std::size_t total) {
        calls.emplace_back(done, total);
        return false;  // a load is never cut short
    });
    EXPECT_EQ(m_model.FileCount(), 3);
    EXPECT_EQ(calls, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
}

}  // namespace
