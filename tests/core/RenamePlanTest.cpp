#include "core/RenamePlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileTable.h"
#include "fileops/TemporaryName.h"

namespace {

using Names = std::vector<std::string>;

constexpr std::uint64_t kBatch = 7;

// A row as the table holds it: the old file and the artist, which the template turns into the
// new name "<artist>.mp3".
struct Row {
    std::string OldName;
    std::string Artist;
};

RenamePlan PlanOf(const std::vector<Row>& rows, const Names& listed) {
    FileTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.SetCell(FileTable::OldFile, static_cast<int>(i) + 1, rows[i].OldName);
        table.SetCell(FileTable::Artist, static_cast<int>(i) + 1, rows[i].Artist);
    }
    NamingOptions options;
    options.Template = "%artist%.mp3";
    FolderListing listing{.FolderOpened = true, .Names = listed, .IsTakenByOther = {}};
    return MakeRenamePlan(table, static_cast<int>(rows.size()), options, listing, kBatch);
}

// "from>to" per move, groups split by "|".
std::string MovesOf(const RenamePlan& plan) {
    std::string text;
    for (const MoveGroup& group : plan.Groups) {
        if (!text.empty()) {
            text += " | ";
        }
        for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount; ++move) {
            text += move == group.FirstMove ? "" : " ";
            text += plan.From(plan.Moves[move]) + ">" + plan.To(plan.Moves[move]);
        }
    }
    return text;
}

const std::string T0 = TemporaryName(kBatch, 0);

TEST(RenamePlanTest, OrdersChainsAndBreaksCyclesWithOneTemporaryName) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        Names listed;
        std::string moves;
        std::vector<RowLink> links;
    } cases[] = {
        {"plain rows keep table order",
         {{"a.mp3", "x"}, {"b.mp3", "y"}},
         {"a.mp3", "b.mp3"},
         "a.mp3>x.mp3 | b.mp3>y.mp3",
         {RowLink::Alone, RowLink::Alone}},
        {"renumbering after an inserted track moves the last first",
         {{"01.mp3", "02"}, {"02.mp3", "03"}, {"03.mp3", "04"}},
         {"01.mp3", "02.mp3", "03.mp3"},
         "03.mp3>04.mp3 02.mp3>03.mp3 01.mp3>02.mp3",
         {RowLink::Chain, RowLink::Chain, RowLink::Chain}},
        {"swap",
         {{"a.mp3", "b"}, {"b.mp3", "a"}},
         {"a.mp3", "b.mp3"},
         "a.mp3>" + T0 + " b.mp3>a.mp3 " + T0 + ">b.mp3",
         {RowLink::Cycle, RowLink::Cycle}},
        {"three-cycle",
         {{"a.mp3", "b"}, {"b.mp3", "c"}, {"c.mp3", "a"}},
         {"a.mp3", "b.mp3", "c.mp3"},
         "a.mp3>" + T0 + " c.mp3>a.mp3 b.mp3>c.mp3 " + T0 + ">b.mp3",
         {RowLink::Cycle, RowLink::Cycle, RowLink::Cycle}},
        {"a chain leading into a name a later row frees",
         {{"x.mp3", "a"}, {"a.mp3", "new"}},
         {"a.mp3", "x.mp3"},
         "a.mp3>new.mp3 x.mp3>a.mp3",
         {RowLink::Chain, RowLink::Chain}},
        {"a temporary name that is listed is skipped",
         {{"a.mp3", "b"}, {"b.mp3", "a"}},
         {"a.mp3", "b.mp3", T0},
         "a.mp3>" + TemporaryName(kBatch, 1) + " b.mp3>a.mp3 " + TemporaryName(kBatch, 1) +
             ">b.mp3",
         {RowLink::Cycle, RowLink::Cycle}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RenamePlan plan = PlanOf(c.rows, c.listed);
        EXPECT_EQ(MovesOf(plan), c.moves);
        std::vector<RowLink> links;
        for (const PlanRow& row : plan.Rows) {
            EXPECT_EQ(row.State, RowState::Ready);
            links.push_back(row.Link);
        }
        EXPECT_EQ(links, c.links);
    }
}

TEST(RenamePlanTest, RefusesInTableOrderAndWhatDependsOnARefusedRow) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        Names listed;
        std::vector<RowReason> reasons;  // None: the row goes through or is unchanged
        std::string moves;
    } cases[] = {
        {"target held by a file that is no row",
         {{"a.mp3", "keep"}},
         {"a.mp3", "keep.mp3"},
         {RowReason::TargetHeld},
         ""},
        {"target held by an unchanged row",
         {{"a.mp3", "b"}, {"b.mp3", "b"}},
         {"a.mp3", "b.mp3"},
         {RowReason::TargetHeld, RowReason::None},
         ""},
        {"two rows want one name: the first wins",
         {{"a.mp3", "x"}, {"b.mp3", "x"}},
         {"a.mp3", "b.mp3"},
         {RowReason::None, RowReason::DuplicateNewName},
         "a.mp3>x.mp3"},
        {"two rows name one file: the first wins",
         {{"a.mp3", "x"}, {"a.mp3", "y"}},
         {"a.mp3"},
         {RowReason::None, RowReason::DuplicateOldName},
         "a.mp3>x.mp3"},
        {"a refused row's file stays, and the chain behind it with it",
         {{"c.mp3", "b"}, {"b.mp3", "a"}, {"a.mp3", "keep"}},
         {"a.mp3", "b.mp3", "c.mp3", "keep.mp3"},
         {RowReason::TargetHeld, RowReason::TargetHeld, RowReason::TargetHeld},
         ""},
        {"old file missing takes no name",
         {{"gone.mp3", "x"}, {"a.mp3", "gone"}},
         {"a.mp3"},
         {RowReason::OldFileMissing, RowReason::None},
         "a.mp3>gone.mp3"},
        {"name leaving the folder", {{"a.mp3", "../up"}}, {"a.mp3"}, {RowReason::NameRefused}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RenamePlan plan = PlanOf(c.rows, c.listed);
        std::vector<RowReason> reasons;
        for (const PlanRow& row : plan.Rows) {
            reasons.push_back(row.Reason);
            EXPECT_EQ(row.State == RowState::Conflict, row.Reason != RowReason::None);
        }
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_EQ(MovesOf(plan), c.moves);
    }
}

TEST(RenamePlanTest, AFolderThatCannotBeOpenedRefusesEveryRowThatWouldMove) {
    FileTable table;
    table.SetCell(FileTable::OldFile, 1, "a.mp3");
    table.SetCell(FileTable::OldFile, 2, "b.mp3");
    table.SetCell(FileTable::Artist, 2, "b");
    NamingOptions options;
    options.Template = "%artist%.mp3";
    const RenamePlan plan = MakeRenamePlan(table, 2, options, FolderListing{}, kBatch);
    ASSERT_EQ(plan.Rows.size(), 2u);
    EXPECT_EQ(plan.Rows[0].Reason, RowReason::FolderGone);
    EXPECT_EQ(plan.Rows[1].State, RowState::Unchanged);
    EXPECT_TRUE(plan.Moves.empty());
}

// A drive that ignores letter case finds "B.mp3" under the new name "b.mp3": the row waits
// for the file of that name to move away, as it would for an exact match.
TEST(RenamePlanTest, ALookalikeTheDriveFindsIsWaitedOnLikeTheExactName) {
    FileTable table;
    table.SetCell(FileTable::OldFile, 1, "x.mp3");
    table.SetCell(FileTable::Artist, 1, "b");
    table.SetCell(FileTable::OldFile, 2, "B.mp3");
    table.SetCell(FileTable::Artist, 2, "z");
    NamingOptions options;
    options.Template = "%artist%.mp3";
    FolderListing listing{.FolderOpened = true,
                          .Names = {"B.mp3", "x.mp3"},
                          .IsTakenByOther = [](const std::string& name, const std::string& own) {
                              return name == "b.mp3" && own != "B.mp3";
                          }};
    const RenamePlan plan = MakeRenamePlan(table, 2, options, listing, kBatch);
    EXPECT_EQ(MovesOf(plan), "B.mp3>z.mp3 x.mp3>b.mp3");
}

TEST(TemporaryNameTest, IsHiddenShortAndRecognisable) {
    const std::string name = TemporaryName(18446744073709551615u, 18446744073709551615u);
    EXPECT_EQ(name, ".vantrel-18446744073709551615-18446744073709551615.mp3");
    EXPECT_LT(name.size(), 64u);
    const struct {
        const char* name;
        std::string text;
        bool expected;
    } cases[] = {
        {"ours", TemporaryName(12, 3), true},
        {"no counter", ".vantrel-12.mp3", false},
        {"letters for digits", ".vantrel-ab-3.mp3", false},
        {"another extension", ".vantrel-12-3.tmp", false},
        {"a file named like us", "vantrel-12-3.mp3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTemporaryName(c.text), c.expected);
    }
}

}  // namespace
