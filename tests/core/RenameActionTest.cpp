#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/core/LoadedModelTest.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/Utf8Path.h"

namespace {

class RenameActionTest : public LoadedModelTest {
protected:
    // Makes the artist cell the whole new name, so SetArtists({"x"}) means "x.mp3" for row 1.
    // Tests that need another template set it after this has run.
    void SetUp() override { m_model.Options.Template = "%artist%.mp3"; }
};

TEST_F(RenameActionTest, WithNothingLoadedOnlyEmptiesTheList) {
    m_model.Rename();
    EXPECT_TRUE(ResultLines(m_model).empty());
    EXPECT_TRUE(m_model.Reports().empty());
}

TEST_F(RenameActionTest, RenamesEveryRowAndListsWhatPreviewListed) {
    Load({"track1.mp3", "track2.mp3"});
    m_model.Options.Template = "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3";
    m_model.Table().SetCell(FileTable::Artist, 1, "Some Artist");
    m_model.Table().SetCell(FileTable::Title, 1, "First Song");
    m_model.Preview();
    const Lines previewed = ResultLines(m_model);

    m_model.Rename();
    EXPECT_EQ(ResultLines(m_model), previewed);
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::Renamed}));
    EXPECT_EQ(m_folder.Names(),
              (Lines{"01_Some_Artist_-_First_Song__kv71.mp3", "02_Artist_-_Title__kv71.mp3"}));
    EXPECT_EQ(m_folder.Content("01_Some_Artist_-_First_Song__kv71.mp3"), "track1.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "01_Some_Artist_-_First_Song__kv71.mp3");
    EXPECT_EQ(OutcomeSummary(), "2 renamed, 0 failed");
}

// The table follows the disk: the renamed rows show their files' new names, a failed row its
// old one, so that a second Rename finds every file where it is and changes nothing.
TEST_F(RenameActionTest, SecondRenameFindsEveryFileAndChangesNothing) {
    Load({"a.mp3", "b.mp3", "c.mp3"});
    m_folder.AddFile("taken.mp3", "keep");
    SetArtists({"x", "taken", "y"});
    m_model.Rename();
    EXPECT_EQ(States(),
              (std::vector<RowState>{RowState::Renamed, RowState::Failed, RowState::Renamed}));
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "x.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 2), "b.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 3), "y.mp3");

    SetArtists({"x", "b", "y"});
    m_model.Rename();
    EXPECT_EQ(ResultLines(m_model), (Lines{"x.mp3 -> x.mp3", "b.mp3 -> b.mp3", "y.mp3 -> y.mp3"}));
    EXPECT_EQ(States(), std::vector<RowState>(3, RowState::Unchanged));
    EXPECT_EQ(m_folder.Names(), (Lines{"b.mp3", "taken.mp3", "x.mp3", "y.mp3"}));
    EXPECT_EQ(m_folder.Content("x.mp3"), "a.mp3");
}

TEST_F(RenameActionTest, NeverReplacesAFile) {
    // Two rows with one new name; a row taking the name of a file that stays.
    Load({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    SetArtists({"same", "same", "d", "d"});
    m_model.Rename();
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::Failed,
                                               RowState::Failed, RowState::Unchanged}));
    EXPECT_EQ(Reasons(), (std::vector<RowReason>{RowReason::None, RowReason::DuplicateNewName,
                                                 RowReason::TargetHeld, RowReason::None}));
    EXPECT_EQ(m_folder.Names(), (Lines{"b.mp3", "c.mp3", "d.mp3", "same.mp3"}));
    EXPECT_EQ(m_folder.Content("same.mp3"), "a.mp3");
    EXPECT_EQ(m_folder.Content("c.mp3"), "c.mp3");
    EXPECT_EQ(m_folder.Content("d.mp3"), "d.mp3");
    EXPECT_EQ(OutcomeSummary(), "1 renamed, 1 unchanged, 2 failed");
}

TEST_F(RenameActionTest, SameNameMakesNoChangeAndCountsAsUnchanged) {
    Load({"keep.mp3"});
    SetArtists({"keep"});
    m_model.Rename();
    EXPECT_EQ(ResultLines(m_model), (Lines{"keep.mp3 -> keep.mp3"}));
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Unchanged}));
    EXPECT_EQ(OutcomeSummary(), "0 renamed, 1 unchanged, 0 failed");
}

// Names that already match the template, and one file moved away since the load: its row is
// the one that cannot go through, in Preview and in Rename alike.
TEST_F(RenameActionTest, AFileMovedAwayIsMissingEvenWhenItsNameWouldStay) {
    Load({"a.mp3", "b.mp3", "c.mp3"});
    SetArtists({"a", "b", "x"});
    std::filesystem::rename(Utf8Path(m_folder.PathOf("b.mp3")),
                            Utf8Path(m_folder.PathOf("moved.away")));

    m_model.Preview();
    EXPECT_EQ(States(),
              (std::vector<RowState>{RowState::Unchanged, RowState::Conflict, RowState::Ready}));
    EXPECT_EQ(m_model.Reports()[1].Reason, RowReason::OldFileMissing);
    EXPECT_EQ(PlanSummary(), "1 to rename, 1 unchanged, 1 would fail");

    m_model.Rename();
    EXPECT_EQ(States(),
              (std::vector<RowState>{RowState::Unchanged, RowState::Failed, RowState::Renamed}));
    EXPECT_EQ(m_model.Reports()[1].Reason, RowReason::OldFileMissing);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "moved.away", "x.mp3"}));
}

TEST_F(RenameActionTest, NameLeavingTheFolderIsRefused) {
    m_folder.AddFolder("01_A");
    Load({"a.mp3", "b.mp3"});
    SetArtists({"01_A/B", ".."});
    m_model.Options.Template = "%artist%";
    m_model.Rename();
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Failed, RowState::Failed}));
    EXPECT_EQ(Reasons(), (std::vector<RowReason>{RowReason::NameRefused, RowReason::NameRefused}));
    EXPECT_EQ(m_folder.Names(), (Lines{"01_A", "a.mp3", "b.mp3"}));
    EXPECT_TRUE(std::filesystem::is_empty(Utf8Path(m_folder.PathOf("01_A"))));
}

TEST_F(RenameActionTest, WorksInTheLoadedFolderNotANewlyTypedOne) {
    Load({"a.mp3"});
    SetArtists({"x"});
    TempFolder other;
    // Both folders hold an "a.mp3", so a rename in the wrong one would succeed and show in its
    // names.
    other.AddFile("a.mp3");
    m_model.FolderPath = other.Path();
    m_model.Rename();
    EXPECT_EQ(m_folder.Names(), (Lines{"x.mp3"}));
    EXPECT_EQ(other.Names(), (Lines{"a.mp3"}));
}

TEST_F(RenameActionTest, FolderGoneBeforeRenameFailsEveryRow) {
    Load({"a.mp3"});
    SetArtists({"x"});
    std::filesystem::remove_all(Utf8Path(m_folder.Path()));
    m_model.Rename();
    ASSERT_EQ(States(), (std::vector<RowState>{RowState::Failed}));
    EXPECT_EQ(m_model.Reports()[0].Reason, RowReason::FolderGone);
}

// A run plans every folder before it moves anything and opens each again for its moves: a
// folder put in the planned one's place meanwhile, with files of the same names, is left alone,
// and so is the planned one, now elsewhere.
TEST_F(RenameActionTest, PlannedRenameTouchesNoFolderPutInThePlannedOnesPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders give no stamp to tell them apart";
#endif
    Load({"a.mp3", "b.mp3"});
    SetArtists({"x", "y"});
    m_model.PlanRename();
    const std::string moved = m_folder.Path() + ".moved";
    std::filesystem::rename(Utf8Path(m_folder.Path()), Utf8Path(moved));
    std::filesystem::create_directory(Utf8Path(m_folder.Path()));
    for (const char* name : {"a.mp3", "b.mp3"}) {
        m_folder.AddFile(name, std::string("another ") + name);
    }

    m_model.CarryOutPlannedRename();

    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Failed, RowState::Failed}));
    EXPECT_EQ(m_model.Reports()[0].Reason, RowReason::FolderGone);
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(m_folder.Content("a.mp3"), "another a.mp3");
    std::vector<std::string> planned;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(moved))) {
        planned.push_back(Utf8Of(entry.path().filename()));
    }
    std::sort(planned.begin(), planned.end());
    EXPECT_EQ(planned, (std::vector<std::string>{"a.mp3", "b.mp3"}));
    std::filesystem::remove_all(Utf8Path(moved));
}

// A Rename after a load plans from the load's listing while the folder keeps its stamp. A file
// that appears meanwhile under a new name changes the stamp, so the plan lists afresh and
// refuses the row; where the stamp hides it, the move itself finds the name taken. Either way
// the file that appeared keeps its name and its contents.
TEST(RenameAfterLoadTest, NeverReplacesAFileThatAppearedUnderANewName) {
    const struct {
        const char* name;
        bool stampHidesTheFile;
        RowReason expected;
    } cases[] = {
        {"the stamp shows the new file", false, RowReason::TargetHeld},
        {"the stamp hides the new file", true, RowReason::TargetExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.AddFile("a.mp3");
        folder.AddFile("b.mp3");
        FakeFileSystem fileSystem;
        RenameModel model(fileSystem);
        model.FolderPath = folder.Path();
        model.Options.Template = "%artist%.mp3";
        model.LoadFiles();
        model.Table().SetCell(FileTable::Artist, 1, "x");
        model.Table().SetCell(FileTable::Artist, 2, "y");
        const std::optional<FolderStamp> atLoad =
            PlatformFileSystem().OpenFolder(folder.Path())->Stamp();
        if (!atLoad) {
            GTEST_SKIP() << "the temporary folder's drive gives no stamp";
        }
        folder.AddFile("x.mp3", "appeared after the load");
        if (c.stampHidesTheFile) {
            fileSystem.StampOf = [atLoad](const Folder&) { return atLoad; };
        } else {
            // Kernels before 6.13 move a folder's time in clock ticks, which a test outruns.
            const std::filesystem::path path = Utf8Path(folder.Path());
            std::filesystem::last_write_time(
                path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
        }

        model.Rename();
        ASSERT_EQ(model.Reports().size(), 2u);
        EXPECT_EQ(model.Reports()[0].State, RowState::Failed);
        EXPECT_EQ(model.Reports()[0].Reason, c.expected);
        EXPECT_EQ(model.Reports()[1].State, RowState::Renamed);
        EXPECT_EQ(folder.Names(), (Lines{"a.mp3", "x.mp3", "y.mp3"}));
        EXPECT_EQ(folder.Content("x.mp3"), "appeared after the load");
        EXPECT_EQ(folder.Content("a.mp3"), "a.mp3");
        EXPECT_EQ(folder.Content("y.mp3"), "b.mp3");
    }
}

TEST_F(RenameActionTest, CancelStopsAfterTheCurrentRowAndKeepsDoneRows) {
    Load({"a.mp3", "b.mp3", "c.mp3"});
    SetArtists({"x", "y", "z"});
    m_model.Rename([](std::size_t done, std::size_t) { return done < 2; });
    EXPECT_EQ(States(),
              (std::vector<RowState>{RowState::Renamed, RowState::Renamed, RowState::Cancelled}));
    EXPECT_EQ(ResultLines(m_model).size(), 3u);
    EXPECT_EQ(m_folder.Names(), (Lines{"c.mp3", "x.mp3", "y.mp3"}));
    EXPECT_EQ(OutcomeSummary(), "2 renamed, 0 failed, 1 not attempted");
}

}  // namespace
