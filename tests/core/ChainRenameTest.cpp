// Rename carrying out chains and cycles on a real folder, and what it does when a move fails
// or a file appears in its way on the way through.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fileops/TemporaryName.h"
#include "tests/core/LoadedModelTest.h"

namespace {

class ChainRenameTest : public LoadedModelTest {
protected:
    // Makes each file holding its own name, loads the folder and gives row i the new name
    // "<artists[i]>.mp3".
    void Load(const Lines& names, const Lines& artists) {
        LoadedModelTest::Load(names);
        m_model.Options.Template = "%artist%.mp3";
        SetArtists(artists);
    }

    // "name=content" for every entry.
    Lines Disk() const {
        Lines entries;
        for (const std::string& name : m_folder.Names()) {
            entries.push_back(name + "=" + m_folder.Content(name));
        }
        return entries;
    }
};

TEST_F(ChainRenameTest, RenamesASwapAChainAndAThreeCycleFully) {
    Load({"01.mp3", "02.mp3", "03.mp3", "a.mp3", "b.mp3", "x.mp3", "y.mp3", "z.mp3"},
         {"02", "03", "04", "b", "a", "y", "z", "x"});
    m_model.Rename();
    EXPECT_EQ(States(), std::vector<RowState>(8, RowState::Renamed));
    EXPECT_EQ(Disk(), (Lines{"02.mp3=01.mp3", "03.mp3=02.mp3", "04.mp3=03.mp3", "a.mp3=b.mp3",
                             "b.mp3=a.mp3", "x.mp3=z.mp3", "y.mp3=x.mp3", "z.mp3=y.mp3"}));
    EXPECT_EQ(OutcomeSummary(), "8 renamed, 0 failed");
    // A chain moves its last file first; a cycle hops through a temporary name.
    const Lines& moves = m_fileSystem.Renames;
    ASSERT_EQ(moves.size(), 3u + 3u + 4u);
    EXPECT_EQ(moves[0], "03.mp3 > 04.mp3");
    const std::string firstOfSwap = "a.mp3 > ";
    ASSERT_EQ(moves[3].compare(0, firstOfSwap.size(), firstOfSwap), 0);
    EXPECT_TRUE(IsTemporaryName(moves[3].substr(firstOfSwap.size())));
}

TEST_F(ChainRenameTest, AMoveThatFailsInACyclePutsBackTheMovesAlreadyMade) {
    Load({"a.mp3", "b.mp3", "c.mp3"}, {"b", "c", "a"});
    // The third move of a -> b -> c -> a (b.mp3 to c.mp3) is refused.
    m_fileSystem.BeforeRename = [](const std::string& from,
                                   const std::string&) -> std::optional<RenameFailure> {
        if (from == "b.mp3") {
            return RenameFailure::NoPermission;
        }
        return std::nullopt;
    };
    m_model.Rename();
    EXPECT_EQ(States(), std::vector<RowState>(3, RowState::Failed));
    EXPECT_EQ(Reasons(), (std::vector<RowReason>{RowReason::PutBack, RowReason::NoPermission,
                                                 RowReason::PutBack}));
    EXPECT_EQ(Disk(), (Lines{"a.mp3=a.mp3", "b.mp3=b.mp3", "c.mp3=c.mp3"}));
    const std::string firstMove = m_fileSystem.Renames.at(0);
    const std::string temporary = firstMove.substr(firstMove.find(" > ") + 3);
    EXPECT_EQ(m_fileSystem.Renames, (Lines{"a.mp3 > " + temporary, "c.mp3 > a.mp3", "b.mp3 > c.mp3",
                                           "a.mp3 > c.mp3", temporary + " > a.mp3"}));
}

TEST_F(ChainRenameTest, AFileThatAppearsInTheWayIsNeverReplaced) {
    // A chain 1 -> 2 -> new and a swap; a file appears under "new.mp3" and under the swap's
    // temporary name after the plan is made.
    Load({"1.mp3", "2.mp3", "a.mp3", "b.mp3"}, {"2", "new", "b", "a"});
    m_fileSystem.BeforeRename = [this](const std::string& from,
                                       const std::string& to) -> std::optional<RenameFailure> {
        if (from == "2.mp3" || (from == "a.mp3" && IsTemporaryName(to))) {
            m_folder.AddFile(to, "intruder");
        }
        return std::nullopt;
    };
    m_model.Rename();
    EXPECT_EQ(States(), std::vector<RowState>(4, RowState::Failed));
    EXPECT_EQ(Reasons(), (std::vector<RowReason>{RowReason::BlockedInChain, RowReason::TargetExists,
                                                 RowReason::TargetExists, RowReason::PutBack}));
    const Lines disk = Disk();
    ASSERT_EQ(disk.size(), 6u);
    EXPECT_EQ(
        Lines(disk.begin(), disk.begin() + 3),
        (Lines{disk[0].substr(0, disk[0].find('=')) + "=intruder", "1.mp3=1.mp3", "2.mp3=2.mp3"}));
    EXPECT_TRUE(IsTemporaryName(disk[0].substr(0, disk[0].find('='))));
    EXPECT_EQ(Lines(disk.begin() + 3, disk.end()),
              (Lines{"a.mp3=a.mp3", "b.mp3=b.mp3", "new.mp3=intruder"}));
}

TEST_F(ChainRenameTest, StopTakesEffectBetweenGroupsAndFinishesTheOneStarted) {
    // A swap, then two rows alone; Stop is pressed during the swap.
    Load({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, {"b", "a", "x", "y"});
    m_model.Rename([](std::size_t, std::size_t) { return false; });
    EXPECT_EQ(States(), (std::vector<RowState>{RowState::Renamed, RowState::Renamed,
                                               RowState::Cancelled, RowState::Cancelled}));
    EXPECT_EQ(Disk(), (Lines{"a.mp3=b.mp3", "b.mp3=a.mp3", "c.mp3=c.mp3", "d.mp3=d.mp3"}));
    EXPECT_EQ(OutcomeSummary(), "2 renamed, 0 failed, 2 not attempted");
}

TEST_F(ChainRenameTest, LoadLeavesOutTheProgramsTemporaryNames) {
    m_folder.AddFile(TemporaryName(99, 0), "left over");
    Load({"a.mp3", ".vantrel-x.mp3"}, {});
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 1), ".vantrel-x.mp3");
    EXPECT_EQ(m_model.Table().Cell(FileTable::OldFile, 2), "a.mp3");
}

}  // namespace
