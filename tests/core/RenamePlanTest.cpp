/*
 * Checks how a rename is planned from data alone: rows go into a FileTable, a hand-made
 * FolderListing stands in for the folder, and MakeRenamePlan answers with an outcome per row and
 * the moves to make, in groups. Most tests write the expected moves as one line of text, so the
 * order of the moves is checked as strictly as their names. The cases cover chains, cycles,
 * refusals, letter case, drive rules and a table of thousands of rows. The last test pins the
 * spelling of the temporary names that the expected moves rely on.
 */
#include "core/RenamePlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FileTable.h"
#include "fileops/DriveRules.h"
#include "fileops/TemporaryName.h"

namespace {

using Names = std::vector<std::string>;

// Handed to MakeRenamePlan and to TemporaryName alike. The expected temporary names match the
// plan's only while both get the same batch number.
constexpr std::uint64_t kBatch = 7;

// A row as the table holds it: the old file and the artist, which the template turns into the
// new name "<artist>.mp3".
struct Row {
    // With its extension, spelled as in the listing. A name the listing lacks makes the row's file
    // a missing one.
    std::string OldName;
    // Without an extension, as the template adds it: "b" aims the row at "b.mp3".
    std::string Artist;
};

// Plans `rows` in a folder that holds `listed`. The two are given apart on purpose: a row whose
// old name is not listed is a missing file, and a listed name without a row is a file that stays
// where it is.
RenamePlan PlanOf(const std::vector<Row>& rows, const Names& listed, const DriveRules& drive = {}) {
    FileTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The table counts its rows from 1, the vector from 0, so rows[0] lands in table row 1.
        table.SetCell(FileTable::OldFile, static_cast<int>(i) + 1, rows[i].OldName);
        table.SetCell(FileTable::Artist, static_cast<int>(i) + 1, rows[i].Artist);
    }
    NamingOptions options;
    options.Template = "%artist%.mp3";
    // An opened folder without obstacles: no reason against renames and no finder of lookalike
    // names. Tests that need either of these build a listing of their own.
    FolderListing listing{.FolderOpened = true,
                          .Names = {listed.begin(), listed.end()},
                          .Inodes = {},
                          .Device = std::nullopt,
                          .IsTakenByOther = {},
                          .Drive = drive,
                          .WhyNoRenames = std::nullopt};
    return MakeRenamePlan(table, static_cast<int>(rows.size()), options, listing, kBatch);
}

// "from>to" per move, groups split by "|".
std::string MovesOf(const RenamePlan& plan) {
    // A group is a range of plan.Moves, and a move's names are asked of the plan. A swap reads
    // "a.mp3>T b.mp3>a.mp3 T>b.mp3", with T the temporary name, and a plan without groups gives an
    // empty text.
    std::string text;
    for (const MoveGroup& group : plan.Groups) {
        if (!text.empty()) {
            text += " | ";
        }
        for (std::size_t move = group.FirstMove; move < group.FirstMove + group.MoveCount; ++move) {
            // The first move of a group needs no blank before it, since the separator between
            // groups already ends in one.
            text += move == group.FirstMove ? "" : " ";
            text.append(plan.From(plan.Moves[move])).append(">").append(plan.To(plan.Moves[move]));
        }
    }
    return text;
}

// The first temporary name a plan of this batch hands out, unless the folder already lists it;
// then the plan goes on to counter 1.
const std::string T0 = TemporaryName(kBatch, 0);

// A chain starts at the end whose target is free: for 01>02, 02>03, 03>04 the last file moves
// first, or each move would meet a file still in its way. A cycle has no free end, so its first
// row's file steps aside: with a>b, b>c, c>a the plan moves a to the temporary name, c to a, b to
// c, and then the temporary name to b. Groups follow the table order of their first rows.
TEST(RenamePlanTest, OrdersChainsAndBreaksCyclesWithOneTemporaryName) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        Names listed;
        std::string moves;
        // One per row in table order, which in a chain or cycle differs from the order of the
        // moves.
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
        {"each cycle has a temporary name of its own, in table order",
         {{"a.mp3", "b"}, {"b.mp3", "a"}, {"x.mp3", "y"}, {"c.mp3", "d"}, {"d.mp3", "c"}},
         {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "x.mp3"},
         "a.mp3>" + T0 + " b.mp3>a.mp3 " + T0 + ">b.mp3 | x.mp3>y.mp3 | c.mp3>" +
             TemporaryName(kBatch, 1) + " d.mp3>c.mp3 " + TemporaryName(kBatch, 1) + ">d.mp3",
         {RowLink::Cycle, RowLink::Cycle, RowLink::Alone, RowLink::Cycle, RowLink::Cycle}},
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
            // No case here has a refused or unchanged row, so even rows that wait on others must
            // be ready.
            EXPECT_EQ(row.Outcome.State, RowState::Ready);
            links.push_back(row.Outcome.Link);
        }
        // Comparing whole lists also catches a plan with too few or too many rows, which the loop
        // above would let pass.
        EXPECT_EQ(links, c.links);
    }
}

// A refused row's file stays and so still holds its name, which passes the refusal back along a
// chain: with c>b, b>a, a>keep and keep.mp3 listed, a is refused, then b, then c. A missing file
// holds nothing, so another row may take its name.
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
        // A moved-away file whose name already matches is not unchanged: it is missing.
        {"a missing file whose name stays",
         {{"gone.mp3", "gone"}, {"a.mp3", "a"}},
         {"a.mp3"},
         {RowReason::OldFileMissing, RowReason::None},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RenamePlan plan = PlanOf(c.rows, c.listed);
        std::vector<RowReason> reasons;
        for (const PlanRow& row : plan.Rows) {
            reasons.push_back(row.Outcome.Reason);
            // A conflict always carries a reason, and ready and unchanged rows never do.
            EXPECT_EQ(row.Outcome.State == RowState::Conflict,
                      row.Outcome.Reason != RowReason::None);
        }
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_EQ(MovesOf(plan), c.moves);
    }
}

// A large folder's names are built in parts on several threads: every row must still get its
// own names, and rows of different parts that meet (one name wanted twice, a chain, a name too
// long to build) must be judged as in table order.
TEST(RenamePlanTest, AFolderLargeEnoughToBeNamedInPartsIsJudgedInTableOrder) {
    constexpr std::size_t kRows = 5000;
    std::vector<Row> rows;
    Names listed;
    for (std::size_t i = 0; i < kRows; ++i) {
        // No new name here equals an old one, so the rows are independent of each other until the
        // three edits below tie some together.
        rows.push_back({"old-" + std::to_string(i) + ".mp3", "new-" + std::to_string(i)});
        listed.push_back(rows.back().OldName);
    }
    rows[kRows - 1].Artist = rows[1].Artist;  // wanted by a row of the first part already
    rows[2].Artist = "old-" + std::to_string(kRows - 2);  // waits on a row of the last part
    // The template's ".mp3" comes on top, which takes the name four bytes past kMaxBuildBytes.
    rows[kRows / 2].Artist.assign(kMaxBuildBytes, 'x');   // too long to build
    const RenamePlan plan = PlanOf(rows, listed);

    ASSERT_EQ(plan.Rows.size(), kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const PlanRow& row = plan.Rows[i];
        EXPECT_EQ(row.OldName, rows[i].OldName);
        if (i == kRows / 2) {
            EXPECT_EQ(row.Outcome.Reason, RowReason::TooLongToBuild);
            // There is no built name to compare for this row.
            continue;
        }
        // Holds for the refused last row too: it keeps the name it wanted, "new-1.mp3", beside its
        // reason.
        EXPECT_EQ(row.NewName, rows[i].Artist + ".mp3");
        EXPECT_EQ(row.Outcome.Reason,
                  i == kRows - 1 ? RowReason::DuplicateNewName : RowReason::None);
        // Only the two rows that meet over "old-4998.mp3" are linked. The last row lost its name
        // to row 1, but a refused duplicate is no chain.
        EXPECT_EQ(row.Outcome.Link, i == 2 || i == kRows - 2 ? RowLink::Chain : RowLink::Alone);
    }
    // The row of the last part moves out of the way first.
    const std::string moves = MovesOf(plan);
    // Looks for one group in the text of thousands. The closing " |" shows that the chain ends
    // after these two moves and that the next row starts a group of its own.
    EXPECT_NE(
        moves.find("old-" + std::to_string(kRows - 2) + ".mp3>new-" + std::to_string(kRows - 2) +
                   ".mp3 old-2.mp3>old-" + std::to_string(kRows - 2) + ".mp3 |"),
        std::string::npos);
}

TEST(RenamePlanTest, AFolderThatCannotBeOpenedRefusesEveryRow) {
    FileTable table;
    table.SetCell(FileTable::OldFile, 1, "a.mp3");
    table.SetCell(FileTable::OldFile, 2, "b.mp3");
    table.SetCell(FileTable::Artist, 2, "b");
    NamingOptions options;
    options.Template = "%artist%.mp3";
    // A default FolderListing counts as a folder that was not opened. That reason comes before any
    // judgement of the single rows.
    const RenamePlan plan = MakeRenamePlan(table, 2, options, FolderListing{}, kBatch);
    // Stops the test here on a wrong count, as the lines below index both rows.
    ASSERT_EQ(plan.Rows.size(), 2u);
    EXPECT_EQ(plan.Rows[0].Outcome.Reason, RowReason::FolderGone);
    // Its name would stay, but its file is nowhere to be found.
    EXPECT_EQ(plan.Rows[1].Outcome.Reason, RowReason::FolderGone);
    EXPECT_TRUE(plan.Moves.empty());
}

// Where the drive takes a row's new name for its old one, the row goes through a temporary name
// of the plan, which its journal then knows, rather than one the folder makes up for itself.
TEST(RenamePlanTest, ACaseOnlyRenameGoesThroughATemporaryNameWhereTheDriveIgnoresCase) {
    // The same call but for the file system's name, so the differing plans come from the kind of
    // drive alone.
    const DriveRules fat = RulesForFileSystem("vfat", "rw", DriveFamily::Ordinary, 255, false);
    const DriveRules ext4 = RulesForFileSystem("ext4", "rw", DriveFamily::Ordinary, 255, false);
    // Only a row that needs a temporary name uses up a counter: A.MP3 takes 0, x.mp3 between them
    // takes none, and B.mp3 takes 1.
    const std::string T1 = TemporaryName(kBatch, 1);
    const struct {
        const char* name;
        DriveRules drive;
        std::vector<Row> rows;
        Names listed;
        std::string moves;
    } cases[] = {
        {"letter case alone on FAT",
         fat,
         {{"A.MP3", "a"}},
         {"A.MP3"},
         "A.MP3>" + T0 + " " + T0 + ">a.mp3"},
        {"each row its own temporary name",
         fat,
         {{"A.MP3", "a"}, {"x.mp3", "y"}, {"B.mp3", "b"}},
         {"A.MP3", "B.mp3", "x.mp3"},
         "A.MP3>" + T0 + " " + T0 + ">a.mp3 | x.mp3>y.mp3 | B.mp3>" + T1 + " " + T1 + ">b.mp3"},
        {"a drive that tells case apart renames at once",
         ext4,
         {{"A.MP3", "a"}},
         {"A.MP3"},
         "A.MP3>a.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RenamePlan plan = PlanOf(c.rows, c.listed, c.drive);
        EXPECT_EQ(MovesOf(plan), c.moves);
        for (const PlanRow& row : plan.Rows) {
            EXPECT_EQ(row.Outcome.State, RowState::Ready);
            // Two moves through a temporary name still make a lone row, since no other row is
            // involved.
            EXPECT_EQ(row.Outcome.Link, RowLink::Alone);
        }
    }
}

// A drive that ignores letter case finds "B.mp3" under the new name "b.mp3": the row waits
// for the file of that name to move away, as it would for an exact match.
TEST(RenamePlanTest, ALookalikeTheDriveFindsIsWaitedOnLikeTheExactName) {
    // Built by hand because PlanOf leaves IsTakenByOther empty.
    FileTable table;
    table.SetCell(FileTable::OldFile, 1, "x.mp3");
    table.SetCell(FileTable::Artist, 1, "b");
    table.SetCell(FileTable::OldFile, 2, "B.mp3");
    table.SetCell(FileTable::Artist, 2, "z");
    NamingOptions options;
    options.Template = "%artist%.mp3";
    // The callback plays the drive: asked about "b.mp3" it says taken for x.mp3, but not for
    // B.mp3, whose own file it is. The drive rules stay at their defaults, so the wait can only
    // come from this answer.
    FolderListing listing{
        .FolderOpened = true,
        .Names = {"B.mp3", "x.mp3"},
        .Inodes = {},
        .Device = std::nullopt,
        .IsTakenByOther = [](const std::string& name,
                             const std::string& own) { return name == "b.mp3" && own != "B.mp3"; },
        .Drive = {},
        .WhyNoRenames = std::nullopt};
    const RenamePlan plan = MakeRenamePlan(table, 2, options, listing, kBatch);
    EXPECT_EQ(MovesOf(plan), "B.mp3>z.mp3 x.mp3>b.mp3");
}

// The loaded folder's drive judges every new name before any move, and with the replacement
// rule on the plan gives the name the drive can hold instead; a folder closed to renames
// refuses every row that would change.
TEST(RenamePlanTest, RefusesWhatTheDriveCannotHoldBeforeAnyMove) {
    const DriveRules fat = RulesForFileSystem("vfat", "rw", DriveFamily::Ordinary, 255, false);
    const DriveRules ext4 = RulesForFileSystem("ext4", "rw", DriveFamily::Ordinary, 255, false);
    // One byte more than the 255 given to the rules above.
    const std::string tooLong(256, 'x');
    // Windows's own rule refuses some of these names for every drive before the drive's rules
    // are asked: `onWindows` is the reason there.
    const struct {
        const char* name;
        DriveRules drive;
        // Speaks for the whole folder; empty leaves it open to renames. A row that keeps its name
        // needs no rename and stays unchanged even then.
        std::optional<RenameFailure> whyNoRenames;
        bool replace;
        std::string newName;  // what the template gives
        std::string planned;  // the plan's new name
        RowState state;
        RowReason reason;
        // The character the reason is about, as ':' on FAT, or 0 where the reason names none. A
        // control character is reported by its reason alone.
        char character;
        RowReason onWindows;
    } cases[] = {
        // clang-format off
        {"colon on FAT", fat, {}, false, "q:x.mp3", "q:x.mp3", RowState::Conflict,
         RowReason::DriveCannotHoldCharacter, ':', RowReason::NameRefused},
        {"control character", fat, {}, false, "a\x01.mp3", "a\x01.mp3", RowState::Conflict,
         RowReason::DriveCannotHoldControlCharacter, 0, RowReason::DriveCannotHoldControlCharacter},
        {"dot at the end", fat, {}, false, "dot.", "dot.", RowState::Conflict,
         RowReason::NameEndsInDot, 0, RowReason::NameRefused},
        {"space at the end", fat, {}, false, "sp ", "sp ", RowState::Conflict,
         RowReason::NameEndsInSpace, 0, RowReason::NameRefused},
        {"not UTF-8", fat, {}, false, "\xE9.mp3", "\xE9.mp3", RowState::Conflict,
         RowReason::NameNotUtf8, 0, RowReason::NameRefused},
        {"too long", fat, {}, false, tooLong, tooLong, RowState::Conflict,
         RowReason::TooLongForDrive, 0, RowReason::TooLongForDrive},
        {"letters FAT holds", fat, {}, false, "Caf\xC3\xA9.mp3", "Caf\xC3\xA9.mp3",
         RowState::Ready, RowReason::None, 0, RowReason::None},
        {"colon where the drive holds it", ext4, {}, false, "q:x.mp3", "q:x.mp3",
         RowState::Ready, RowReason::None, 0, RowReason::NameRefused},
        {"replaced characters", fat, {}, true, "q:x?.mp3", "q_x_.mp3", RowState::Ready,
         RowReason::None, 0, RowReason::None},
        {"replaced dot at the end", fat, {}, true, "dot.", "dot_", RowState::Ready,
         RowReason::None, 0, RowReason::None},
        {"too long even replaced", fat, {}, true, tooLong, tooLong, RowState::Conflict,
         RowReason::TooLongForDrive, 0, RowReason::TooLongForDrive},
        {"read-only drive", ext4, RenameFailure::ReadOnlyDrive, false, "b.mp3", "b.mp3",
         RowState::Conflict, RowReason::ReadOnlyDrive, 0, RowReason::ReadOnlyDrive},
        {"folder the user may not change", ext4, RenameFailure::NoPermission, false, "b.mp3",
         "b.mp3", RowState::Conflict, RowReason::NoPermission, 0, RowReason::NoPermission},
        {"unchanged on a read-only drive", ext4, RenameFailure::ReadOnlyDrive, false, "a.mp3",
         "a.mp3", RowState::Unchanged, RowReason::None, 0, RowReason::None},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not through PlanOf, whose template would add ".mp3" and so hide a dot or blank at the
        // end of a name. Here the artist is the whole new name.
        FileTable table;
        table.SetCell(FileTable::OldFile, 1, "a.mp3");
        table.SetCell(FileTable::Artist, 1, c.newName);
        NamingOptions options;
        options.Template = "%artist%";
        options.c0 = options.c1 = options.c2 = options.c3 = options.c4 = options.c5 = false;
        // With replacement on, "q:x?.mp3" is planned as "q_x_.mp3" and passes. A name that is too
        // long stays as it is and is still refused.
        options.ReplaceWhatDriveCannotHold = c.replace;
        const FolderListing listing{.FolderOpened = true,
                                    .Names = {"a.mp3"},
                                    .Inodes = {},
                                    .Device = std::nullopt,
                                    .IsTakenByOther = {},
                                    .Drive = c.drive,
                                    .WhyNoRenames = c.whyNoRenames};
        const RenamePlan plan = MakeRenamePlan(table, 1, options, listing, kBatch);
        ASSERT_EQ(plan.Rows.size(), 1u);
#ifdef _WIN32
        const RowReason reason = c.onWindows;
#else
        const RowReason reason = c.reason;
#endif
        // The table's state holds only where no reason applies, which keeps ready and unchanged
        // apart. A colon on ext4 is ready elsewhere but a conflict on Windows.
        const RowState state = reason == RowReason::None ? c.state : RowState::Conflict;
        // The planned name is kept for refused rows as well.
        EXPECT_EQ(plan.Rows[0].NewName, c.planned);
        EXPECT_EQ(plan.Rows[0].Outcome.State, state);
        EXPECT_EQ(plan.Rows[0].Outcome.Reason, reason);
        // Where Windows gives another reason than the drive would, no character comes with it: the
        // colon on FAT is then a plain NameRefused.
        EXPECT_EQ(plan.Rows[0].Character, reason == c.reason ? c.character : '\0');
        // Unchanged and refused rows both leave the plan without a move.
        EXPECT_EQ(plan.Moves.size(), state == RowState::Ready ? 1u : 0u);
    }
}

TEST(TemporaryNameTest, IsHiddenShortAndRecognisable) {
    // The largest 64-bit value for both numbers gives the longest name there can be: 9 + 20 + 1 +
    // 20 + 4 = 54 characters.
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
        // Each refused text differs from a real temporary name in one part, so the leading dot,
        // both numbers and the extension all have to be there.
        EXPECT_EQ(IsTemporaryName(c.text), c.expected);
    }
}

}  // namespace
