// Rows the user leaves out of a batch, and rows that are not plain files, on a real folder.

#include "tests/core/LoadedModelTest.h"

namespace {

class LeaveOutTest : public LoadedModelTest {
protected:
    // The artist alone makes the new name, so SetArtists decides each row's target: "w" in row 1
    // plans "w.mp3".
    void SetUp() override { m_model.Options.Template = "%artist%.mp3"; }
};

TEST_F(LeaveOutTest, PreviewAndRenameSkipLeftOutRowsAndKeepTheirLines) {
    Load({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    SetArtists({"w", "x", "y", "z"});
    m_model.SetLeftOut(2, true);
    m_model.SetLeftOut(4, true);
    m_model.SetLeftOut(3, true);
    // Taking the mark back returns row 3 to the batch, which leaves rows 2 and 4.
    m_model.SetLeftOut(3, false);
    EXPECT_EQ(LeftOutRows(), (std::vector<int>{2, 4}));

    m_model.Preview();
    const std::vector<RowState> expected = {RowState::Ready, RowState::LeftOut, RowState::Ready,
                                            RowState::LeftOut};
    EXPECT_EQ(States(), expected);
    EXPECT_EQ(ResultLines(m_model),
              (Lines{"a.mp3 -> w.mp3", "b.mp3 -> x.mp3", "c.mp3 -> y.mp3", "d.mp3 -> z.mp3"}));
    // A left-out row counts neither as a rename nor as a failure, though its line with the planned
    // name is still shown.
    EXPECT_EQ(PlanSummary(), "2 to rename, 0 would fail, 2 left out");

    m_model.Rename();
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::LeftOut,
                                               RowState::Renamed, RowState::LeftOut}));
    EXPECT_EQ(m_folder.Names(), (Lines{"b.mp3", "d.mp3", "w.mp3", "y.mp3"}));
    // Each file is made holding its own name, so the content proves that this is the untouched
    // file and not another one renamed onto it.
    EXPECT_EQ(m_folder.Content("b.mp3"), "b.mp3");
    EXPECT_EQ(OutcomeSummary(), "2 renamed, 0 failed, 2 left out");
}

TEST_F(LeaveOutTest, LeftOutRowFreesNoNameAndTakesNone) {
    // Row 1 would take row 2's name after row 2 moved away; row 2 is left out, so it stays.
    Load({"a.mp3", "b.mp3"});
    SetArtists({"b", "c"});
    m_model.SetLeftOut(2, true);
    m_model.Preview();
    // a.mp3 wants "b.mp3", whose holder is not moving. Were row 2 in the batch, the two would form
    // the chain a -> b -> c; with it left out, row 1 is a conflict.
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Conflict, RowState::LeftOut}));
    m_model.Rename();
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "b.mp3"}));
    EXPECT_EQ(m_folder.Content("b.mp3"), "b.mp3");
}

TEST_F(LeaveOutTest, RowsOutsideTheBatchCannotBeLeftOut) {
    Load({"a.mp3"});
    // Row 0 is the heading and the one file is row 1, so these values lie just outside the batch
    // and further off on both sides. Marking them is ignored, and asking about them answers false.
    for (int row : {-1, 0, 2, 9}) {
        SCOPED_TRACE(row);
        m_model.SetLeftOut(row, true);
        EXPECT_FALSE(m_model.IsLeftOut(row));
    }
    EXPECT_TRUE(LeftOutRows().empty());
}

TEST_F(LeaveOutTest, FoldersAndHiddenEntriesAreMarkedAndStillRenamed) {
    m_folder.AddFolder("album.mp3");
    m_folder.AddFolder(".cache.mp3");
    m_folder.AddFile(".hidden.mp3");
    m_folder.AddFile("song.mp3");
    m_model.FolderPath = m_folder.Path();
    ASSERT_EQ(m_model.LoadFiles(), LoadOutcome::Loaded);
    // Loading goes by the ".mp3" ending, so the two folders get rows as well.
    ASSERT_EQ(m_model.FileCount(), 4);
    // The listing's natural order: the dotted names first.
    const std::vector<RowKind> beforePreview = {RowKind::Hidden, RowKind::Hidden, RowKind::File,
                                                RowKind::File};
    const std::vector<RowKind> afterPreview = {RowKind::Folder, RowKind::Hidden, RowKind::Folder,
                                               RowKind::File};
    // Before a preview the dot alone shows: ".cache.mp3" counts as Hidden and "album.mp3" as File.
    // Preview finds out what each entry is, and being a folder then outranks being hidden.
    std::vector<RowKind> kinds;
    for (int row = 1; row <= 4; ++row) {
        kinds.push_back(m_model.KindOfRow(row));
    }
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), ".cache.mp3");
    EXPECT_EQ(kinds, beforePreview);

    // In row order, for .cache.mp3, .hidden.mp3, album.mp3 and song.mp3.
    SetArtists({"c", "h", "a", "s"});
    m_model.Preview();
    kinds.clear();
    for (int row = 1; row <= 4; ++row) {
        kinds.push_back(m_model.KindOfRow(row));
    }
    EXPECT_EQ(kinds, afterPreview);
    m_model.Rename();
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "c.mp3", "h.mp3", "s.mp3"}));
}

}  // namespace
