/*
 * Renames files in a test folder through the model, undoes the renames, and checks the disk, the
 * table, the row reports and the journals after each step. RenameTo does the forward half and
 * hands back the record that UndoRename takes, so a test can keep several records or use one
 * twice. The journals are followed by the state written in their file names, which changes from
 * complete to undone. Later tests disturb the undo with a replaced file, a second batch, another
 * journal store on the same folder, and a store that can write nothing.
 */
#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/JournalStore.h"
#include "fileops/StateFolder.h"
#include "tests/core/LoadedModelTest.h"
#include "tests/support/HandJournals.h"

namespace {

// A journal folder on a drive that takes no more files.
class FullStateFolder : public StateFolder {
public:
    // Every write and rename reports failure and the listing stays empty, so a store over this
    // folder never has a journal file to name.
    bool WriteNewInBlocks(const std::string&, const BlockSource&) override { return false; }
    bool Rename(const std::string&, const std::string&) override { return false; }
    bool RenameWithoutSync(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return false; }
    std::vector<std::string> Names() const override { return {}; }
    std::optional<std::string> Read(const std::string&, std::size_t) const override { return {}; }
    // A hold is still handed out and no name counts as held, so it is the writing that fails here
    // and not the claim on a name.
    std::unique_ptr<StateHold> Hold(const std::string&) override {
        return std::make_unique<StateHold>();
    }
    bool IsHeld(const std::string&) const override { return false; }
};

// The journals get a temporary folder of their own, which keeps them out of the listings of the
// music folder that the tests compare.
class UndoRenameTest : public LoadedModelTest {
protected:
    void SetUp() override {
        // The new name depends on the artist cell alone: the artist "x" gives x.mp3.
        m_model.Options.Template = "%artist%.mp3";
        m_model.UseJournals(&m_store);
    }
    // As the store lists them, without the file of held names.
    Lines JournalNames() const {
        Lines names = m_stateFolder->Names();
        // Sorting makes the expected lists independent of the order in which the folder lists its
        // files.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Cuts each name after its second dot, so "1.2.complete.journal" would give
    // "complete.journal". A name with fewer than two dots comes back whole, because npos + 1 wraps
    // to 0. The states follow the order of the sorted file names.
    Lines JournalStates() const {
        Lines states;
        for (const std::string& name : JournalNames()) {
            states.push_back(name.substr(name.find('.', name.find('.') + 1) + 1));
        }
        return states;
    }
    UndoableRename RenameTo(const Lines& artists) {
        SetArtists(artists);
        m_model.Rename();
        std::optional<UndoableRename> record = m_model.TakeLastRename();
        // ASSERT_TRUE cannot stand in a function that returns a value, so a missing record is
        // reported here and an empty one returned.
        EXPECT_TRUE(record);
        return record ? std::move(*record) : UndoableRename{};
    }

    // The order of these three members matters: the state folder opens the path of m_state, and
    // the store keeps to the folder. They are destroyed in reverse.
    TempFolder m_state;
    std::unique_ptr<StateFolder> m_stateFolder = OpenStateFolder(m_state.Path());
    JournalStore m_store{*m_stateFolder};
};

TEST_F(UndoRenameTest, PutsEveryOldNameBackAndMarksTheJournalUndone) {
    Load({"a.mp3", "b.mp3", "c.mp3"});
    // Occupies the name the third row will ask for, so that row is refused while the first two are
    // renamed.
    m_folder.AddFile("keep.mp3");
    UndoableRename record = RenameTo({"x", "y", "keep"});
    EXPECT_EQ(m_folder.Names(), (Lines{"c.mp3", "keep.mp3", "x.mp3", "y.mp3"}));
    EXPECT_EQ(JournalStates(), (Lines{"complete.journal"}));
    EXPECT_EQ(record.Batch.FileName, JournalNames().at(0));

    m_model.UndoRename(record);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "b.mp3", "c.mp3", "keep.mp3"}));
    // Each file's content is its first name, which shows that the right file came back and not
    // just the right name.
    EXPECT_EQ(m_folder.Content("a.mp3"), "a.mp3");
    EXPECT_EQ(m_folder.Content("b.mp3"), "b.mp3");
    EXPECT_EQ(m_folder.Content("keep.mp3"), "keep.mp3");
    // The row the plan refused never moved, so the journal and the undo leave it out.
    // Each line names the file by the name it got back.
    EXPECT_EQ(ResultLines(m_model), (Lines{"a.mp3 <- x.mp3", "b.mp3 <- y.mp3"}));
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::Renamed}));
    EXPECT_TRUE(m_model.LinesAreUndo());
    EXPECT_EQ(JournalStates(), (Lines{"undone.journal"}));
    // The table follows the disk: the new names after the rename, the old ones after its undo.
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "a.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 3), "c.mp3");

    // Undoing the same record again moves nothing and reports no rows.
    m_model.UndoRename(record);
    EXPECT_TRUE(ResultLines(m_model).empty());
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "b.mp3", "c.mp3", "keep.mp3"}));
}

TEST_F(UndoRenameTest, ChangesOnlyTheCellsOfRowsShowingAMovedName) {
    Load({"a.mp3", "b.mp3"});
    UndoableRename record = RenameTo({"x", "y"});
    m_model.LoadFiles();  // the table now shows x.mp3 and y.mp3
    // The name y.mp3 still exists but now belongs to a different file. The undo has to notice
    // that, fail this row and leave the file alone, while the first row still goes back to a.mp3.
    m_folder.ReplaceFile("y.mp3", "another song");

    m_model.UndoRename(record);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "a.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 2), "y.mp3");
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::Failed}));
    EXPECT_EQ(m_model.Reports()[1].Reason, RowReason::ReplacedMeanwhile);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "y.mp3"}));
    EXPECT_EQ(m_folder.Content("y.mp3"), "another song");
}

TEST_F(UndoRenameTest, UndoesSeveralBatchesNewestFirst) {
    Load({"a.mp3"});
    UndoableRename first = RenameTo({"x"});
    m_model.LoadFiles();
    UndoableRename second = RenameTo({"y"});
    EXPECT_EQ(m_folder.Names(), (Lines{"y.mp3"}));

    // The order matters: the file went from a to x to y, so the first record's x.mp3 exists again
    // only after the second is undone.
    m_model.UndoRename(second);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "x.mp3");
    m_model.UndoRename(first);
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), "a.mp3");
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3"}));
    EXPECT_EQ(m_folder.Content("a.mp3"), "a.mp3");
    EXPECT_EQ(JournalStates(), (Lines{"undone.journal", "undone.journal"}));
}

// Another window's batch runs in the folder: the undo moves nothing until that batch's process
// has let go, and the rename can still be undone then.
TEST_F(UndoRenameTest, MovesNothingWhileAnotherBatchRunsInTheFolder) {
    Load({"a.mp3", "b.mp3"});
    UndoableRename record = RenameTo({"x", "y"});
    {
        // A second state folder and store on the same path play the other window. They live as
        // long as this block, which sets when the other batch lets go.
        const std::unique_ptr<StateFolder> otherState = OpenStateFolder(m_state.Path());
        JournalStore otherWindow(*otherState);
        Journal running;
        running.Folder = m_folder.Path();
        // The running batch names x.mp3, but it is never carried out here; its journal alone has
        // to stop the undo.
        running.Files = {{"x.mp3", "z.mp3", "", {}}};
        running.Steps = {{0, false}};
        ASSERT_TRUE(StoreByHand(otherWindow, running));

        m_model.UndoRename(record);
        EXPECT_EQ(m_folder.Names(), (Lines{"x.mp3", "y.mp3"}));
        // Both rows fail although the running batch names x.mp3 alone, so the whole folder is
        // blocked and not single files.
        EXPECT_EQ(States(), (std::vector<RowState>{RowState::Failed, RowState::Failed}));
        EXPECT_EQ(Reasons(), (std::vector<RowReason>(2, RowReason::RunningElsewhere)));
        EXPECT_EQ(JournalStates(), (Lines{"complete.journal", "pending.journal"}));
    }
    // The refused undo left the journal complete and the record usable, so the same call now
    // succeeds.
    m_model.UndoRename(record);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3", "b.mp3"}));
    EXPECT_EQ(m_folder.Content("a.mp3"), "a.mp3");
}

TEST_F(UndoRenameTest, WithoutAJournalTheRenameRunsAndUndoesInMemory) {
    FullStateFolder full;
    JournalStore store(full);
    m_model.UseJournals(&store);
    Load({"a.mp3"});
    UndoableRename record = RenameTo({"x"});
    EXPECT_EQ(m_folder.Names(), (Lines{"x.mp3"}));
    // An empty file name means that no journal was stored; the undo then works from the record in
    // memory.
    EXPECT_TRUE(record.Batch.FileName.empty());
    m_model.UndoRename(record);
    EXPECT_EQ(m_folder.Names(), (Lines{"a.mp3"}));
}

}  // namespace
