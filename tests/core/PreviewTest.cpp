/*
 * Checks what Preview reports about a loaded folder before anything is renamed: result lines, the
 * state, reason and link of the rows, and the summary. The tests load files, then set cells and
 * options, then call Preview, which works from the values as they are at that moment. File rows in
 * the table start at 1 while Reports starts at 0. The last test uses its own folders and models on
 * the platform's file system.
 */
#include "tests/core/LoadedModelTest.h"

namespace {

using PreviewTest = LoadedModelTest;

TEST_F(PreviewTest, RightAfterStartListsNothingEvenWithTypedRows) {
    m_model.Table().SetCell(FileTable::OldFile, 1, "typed.mp3");
    m_model.Preview();
    EXPECT_EQ(m_model.FileCount(), 0);
    EXPECT_TRUE(ResultLines(m_model).empty());
}

TEST_F(PreviewTest, ListsRowsUpToFileCountOnly) {
    Load({"a.mp3", "b.mp3"});
    // Makes the table longer than the two loaded files, so row 3 would be listed if Preview went
    // by the row count.
    m_model.Table().SetRowCount(9);
    m_model.Table().SetCell(FileTable::OldFile, 3, "beyond.mp3");
    m_model.Table().SetCell(FileTable::Artist, 1, "Some Artist");
    m_model.Table().SetCell(FileTable::Title, 1, "First Song");
    m_model.Table().SetCell(FileTable::Remix, 2, "Club Mix");
    m_model.Preview();
    // The track numbers and row 2's "Artist" and "Title" are not set here; freshly loaded rows
    // give them.
    EXPECT_EQ(ResultLines(m_model), (Lines{"a.mp3 -> 01_Some_Artist_-_First_Song__kv71.mp3",
                                           "b.mp3 -> 02_Artist_-_Title__Club_Mix_kv71.mp3"}));
}

TEST_F(PreviewTest, EmptyOldFileCellStartsTheLineWithTheArrow) {
    Load({"a.mp3"});
    m_model.Table().SetCell(FileTable::OldFile, 1, "");
    m_model.Preview();
    EXPECT_EQ(ResultLines(m_model), (Lines{" -> 01_Artist_-_Title__kv71.mp3"}));
}

TEST_F(PreviewTest, RepeatsIdenticallyAndLeavesTableAndDiskAlone) {
    Load({"a.mp3", "b.mp3"});
    m_model.Preview();
    const Lines first = ResultLines(m_model);
    m_model.Preview();
    EXPECT_EQ(ResultLines(m_model), first);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "a.mp3");
    EXPECT_EQ(m_model.Table().RowCount(), 3);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "b.mp3"}));
}

TEST_F(PreviewTest, RelistsUnderChangedSettings) {
    Load({"a.mp3"});
    m_model.Preview();
    m_model.Options.Template = "%artist% - %title% (%remix%).mp3";
    // Does not show in the expected name, because the new template has no group tag placeholder.
    m_model.Options.GroupId = "rqm";
    m_model.Options.c4 = true;
    m_model.Preview();
    EXPECT_EQ(ResultLines(m_model), (Lines{"a.mp3 -> artist_-_title.mp3"}));
}

TEST_F(PreviewTest, MarksEveryRowARenameWouldRefuseOrFailOn) {
    // Rows in order: a fresh name; a name that another file already has; the same new name as
    // the first row; a name that would leave the folder; the row's own name; the old name of
    // the first row, free once that row has moved its file.
    Load({"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "6.mp3"});
    // Added after Load, so it is on disk without a row of its own. No row's rename can free its
    // name, which is why row 2 gets TargetHeld.
    m_folder.AddFile("taken.mp3");
    SetArtists({"fresh", "taken", "fresh", "../up", "5", "1"});
    m_model.Options.Template = "%artist%.mp3";
    m_model.Preview();

    EXPECT_EQ(States(),
              (std::vector<RowState>{RowState::Ready, RowState::Conflict, RowState::Conflict,
                                     RowState::Conflict, RowState::Unchanged, RowState::Ready}));
    EXPECT_EQ(Reasons(), (std::vector<RowReason>{
                             RowReason::None, RowReason::TargetHeld, RowReason::DuplicateNewName,
                             RowReason::NameRefused, RowReason::None, RowReason::None}));
    EXPECT_EQ(m_model.Reports()[5].Link, RowLink::Chain);
    // Rows 1 and 6 are ready and both count as chained, since 6 takes the name that 1 gives up;
    // row 5 is unchanged; rows 2, 3 and 4 would fail.
    EXPECT_EQ(PlanSummary(), "2 to rename, 2 of them in a chain, 1 unchanged, 3 would fail");
    EXPECT_EQ(m_folder.Names(),
              (Lines{"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "6.mp3", "taken.mp3"}));
}

TEST_F(PreviewTest, CountsChainsAndSwapsInTheSummary) {
    // 1 -> 2 -> 3 -> new (a chain of three), a <-> b (a swap), x -> y -> z -> x (a cycle).
    Load({"1.mp3", "2.mp3", "3.mp3", "a.mp3", "b.mp3", "x.mp3", "y.mp3", "z.mp3"});
    SetArtists({"2", "3", "new", "b", "a", "y", "z", "x"});
    m_model.Options.Template = "%artist%.mp3";
    m_model.Preview();
    // Seven of the eight new names exist on disk now, but their files all move away, so no row is
    // in conflict.
    EXPECT_EQ(States(), std::vector<RowState>(8, RowState::Ready));
    // A swap of two and a cycle of three share RowLink::Cycle: 2 + 3 gives the 5 in the summary.
    EXPECT_EQ(Links(), (std::vector<RowLink>{RowLink::Chain, RowLink::Chain, RowLink::Chain,
                                             RowLink::Cycle, RowLink::Cycle, RowLink::Cycle,
                                             RowLink::Cycle, RowLink::Cycle}));
    EXPECT_EQ(PlanSummary(), "8 to rename, 3 of them in a chain, 5 in a swap, 0 would fail");
}

TEST_F(PreviewTest, ALaterRowsFileBlocksAnEarlierRowsName) {
    Load({"a.mp3", "b.mp3"});
    // Both rows get the name "b.mp3". Row 2 has it already and stays, so its file never makes room
    // for row 1.
    m_model.Options.Template = "b.mp3";
    m_model.Preview();
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Conflict, RowState::Unchanged}));
}

}  // namespace

TEST(PreviewLetterCaseTest, TellsTheRowsOwnFileFromAnother) {
    const struct {
        const char* name;
        Lines files;
        RowState expected;
    } cases[] = {
        {"only the own file", {"Song.mp3"}, RowState::Ready},
#ifdef _WIN32
        // Windows ignores letter case: "song.mp3" opens the file "Song.mp3" again.
        {"a second file in the new letter case", {"Song.mp3", "song.mp3"}, RowState::Ready},
#else
        {"a second file in the new letter case", {"Song.mp3", "song.mp3"}, RowState::Conflict},
#endif
        {"a second file in a third letter case", {"Song.mp3", "SONG.mp3"}, RowState::Ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file of one case can hold a name in the next.
        TempFolder folder;
        for (const std::string& file : c.files) {
            folder.AddFile(file);
        }
        RenameModel model(PlatformFileSystem());
        model.FolderPath = folder.Path();
        model.LoadFiles();
        // Only row 1 matters: it is made the row of "Song.mp3" whatever the listing order.
        model.Table().SetCell(FileTable::OldFile, 1, "Song.mp3");
        model.Options.Template = "song.mp3";
        model.Preview();
        // Ends the test before the index below could reach into an empty list.
        ASSERT_FALSE(model.Reports().empty());
        EXPECT_EQ(model.Reports()[0].State, c.expected);
    }
}
