/*
 * Checks what name and reason a rename plan gives when a drive's rules meet the options for
 * replacing characters and writing plain letters. The rules are built from file system names, so
 * no such drive has to be mounted. Each case fills one table row and a listing made by hand,
 * passes both to MakeRenamePlan, and compares the planned name and the reason with the expected
 * ones.
 */
#include "core/DriveValues.h"

#include <gtest/gtest.h>

#include <string>

#include "core/FileTable.h"
#include "core/RenamePlan.h"
#include "fileops/DriveRules.h"

namespace {

const DriveRules kExt4 = RulesForFileSystem("ext4", "rw", DriveFamily::Ordinary, 255, false);
const DriveRules kFat = RulesForFileSystem("vfat", "rw", DriveFamily::Ordinary, 255, false);
// Through fusefat the drive takes only ASCII, so a name that still holds é or kanji is expected to
// end in DriveTakesOnlyAscii.
const DriveRules kAsciiFat =
    RulesForFileSystem("fuse.fusefat", "rw", DriveFamily::Ordinary, 255, false);

// The values go through the drive rules before the template and the clean-up rules, so that
// those act on what the replacement left: a value ending in a refused character still loses
// the "_" before ".mp3", and "/" in a value no longer makes the name a path.
TEST(DriveValuesTest, PlanBuildsNamesFromTheReplacedValues) {
    // The two escaped bytes are é in UTF-8, a single letter that the plain spelling turns into
    // "e".
    const std::string beyonce = "Beyonc\xC3\xA9";
    const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";  // two kanji
    const struct {
        const char* name;
        DriveRules drive;
        bool replace;
        bool ascii;
        char replacement;
        std::string artist;
        std::string title;
        std::string templateText;
        // A refused row still gets its planned name: without the replacement, "AC/DC.mp3" is
        // expected together with NameRefused.
        std::string planned;
        RowReason reason;
    } cases[] = {
        {"AC/DC on an ordinary drive", kExt4, true, false, '_', "AC/DC", "T",
         "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3", "01_AC_DC_-_T__kv71.mp3",
         RowReason::None},
        {"AC/DC without the rule", kExt4, false, false, '_', "AC/DC", "T", "%artist%.mp3",
         "AC/DC.mp3", RowReason::NameRefused},
        {"a backslash too", kExt4, true, false, '_', "A\\B", "T", "%artist%.mp3", "A_B.mp3",
         RowReason::None},
        {"a character of the user's", kFat, true, false, '-', "AC/DC", "Why?",
         "%artist% %title%.mp3", "AC-DC_Why-.mp3", RowReason::None},
        {"the underscore before .mp3 goes as ticked", kFat, true, false, '_', "A", "Why?",
         "%artist%_%title%.mp3", "A_Why.mp3", RowReason::None},
        {"a value's trailing dot stays inside the name", kFat, true, false, '_', "Vol.", "T",
         "%title%_%artist%.mp3", "T_Vol..mp3", RowReason::None},
        {"a template's own colon", kFat, true, false, '_', "A", "T", "%artist%:%title%.mp3",
         "A_T.mp3", RowReason::None},
        {"plain letters", kAsciiFat, false, true, '_', beyonce, "T", "%artist%.mp3", "Beyonce.mp3",
         RowReason::None},
        {"kanji stay and are refused", kAsciiFat, false, true, '_', tokyo, "T", "%artist%.mp3",
         tokyo + ".mp3", RowReason::DriveTakesOnlyAscii},
        {"refused without plain letters", kAsciiFat, false, false, '_', beyonce, "T",
         "%artist%.mp3", beyonce + ".mp3", RowReason::DriveTakesOnlyAscii},
        // "Beyonce___.mp3", which the clean-up rules shorten
        {"plain letters, then the replacement", kAsciiFat, true, true, '_', beyonce + "/" + tokyo,
         "T", "%artist%.mp3", "Beyonce_.mp3", RowReason::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileTable table;
        table.SetCell(FileTable::OldFile, 1, "a.mp3");
        table.SetCell(FileTable::Track, 1, "01");
        table.SetCell(FileTable::Artist, 1, c.artist);
        table.SetCell(FileTable::Title, 1, c.title);
        // Options not set here keep their defaults, among them spaces to underscores: "%artist%
        // %title%" gives "AC-DC_Why-.mp3".
        NamingOptions options;
        options.Template = c.templateText;
        options.ReplaceWhatDriveCannotHold = c.replace;
        options.PlainAsciiLetters = c.ascii;
        // With '_' the title "Why?" becomes "Why_" and loses that underscore before ".mp3", giving
        // "A_Why.mp3"; a '-' in its place stays.
        options.DriveReplacement = c.replacement;
        FolderListing listing;
        listing.FolderOpened = true;
        // The row's own file is the one entry, so no other file can compete for the planned name.
        listing.Names = {"a.mp3"};
        listing.Drive = c.drive;
        const RenamePlan plan = MakeRenamePlan(table, 1, options, listing, 7);
        // Stops the test here if the plan is empty, since Rows[0] is read next.
        ASSERT_EQ(plan.Rows.size(), 1u);
        EXPECT_EQ(plan.Rows[0].NewName, c.planned);
        EXPECT_EQ(plan.Rows[0].Outcome.Reason, c.reason);
    }
}

}  // namespace
