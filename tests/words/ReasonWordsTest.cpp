/*
 * Checks the sentences a user reads about a row: ReasonWords for why it was not renamed as
 * planned, LinkWords for how it goes through together with others. The first test runs over the
 * reasons and looks only at which names the words hold; the later ones compare whole sentences for
 * the cases where the words depend on more than the reason, such as the new name, the drive or a
 * name that is not known. Most work on a copy of the shared subject and change the one field their
 * case is about.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "fileops/DriveRules.h"
#include "words/ReasonWords.h"

namespace {

using namespace std::string_literals;

// Four names no reason's words hold by chance, so that each one found is the one given.
const ReasonSubject kSubject{"old.mp3", "new.mp3", "other.mp3", "/music", ':'};

// One bit for each name, so that a row can expect several: Old | Other is 1 | 4 = 5. The enum is
// unscoped so that its values combine and convert to unsigned without casts.
enum Names : unsigned {
    None = 0,
    Old = 1,
    New = 2,
    Other = 4,
    Folder = 8,
};

// Every reason has words, and they name exactly the names that reason is about: a row whose
// words speak of the wrong file sends the user to the wrong one.
TEST(ReasonWordsTest, EveryReasonNamesWhatItIsAbout) {
    // The names column is exact in both directions: a name left out of it must not appear in the
    // words, just as one listed must.
    const struct {
        RowReason reason;
        unsigned names;
    } cases[] = {
        {RowReason::DuplicateNewName, New},
        {RowReason::DuplicateOldName, Old},
        {RowReason::TargetHeld, New},
        {RowReason::OldFileMissing, Old},
        {RowReason::NameRefused, New},  // no platform's rules refuse "new.mp3": the words name it
        {RowReason::TooLongToBuild, None},
        {RowReason::FolderGone, Folder},
        {RowReason::RunningElsewhere, Folder},
        {RowReason::DriveCannotHoldCharacter, None},
        {RowReason::DriveCannotHoldControlCharacter, None},
        {RowReason::NameEndsInDot, None},
        {RowReason::NameEndsInSpace, None},
        {RowReason::NameNotUtf8, None},
        {RowReason::DriveTakesOnlyAscii, None},
        {RowReason::TooLongForDrive, None},
        {RowReason::Stopped, None},
        {RowReason::BlockedInChain, New},
        {RowReason::PutBack, None},
        {RowReason::ReplacedMeanwhile, Old},
        {RowReason::TargetExists, New},
        {RowReason::SourceMissing, Old},
        {RowReason::NameRefusedByDrive, New},
        {RowReason::NameTooLong, None},
        {RowReason::NoPermission, Folder},
        {RowReason::ReadOnlyDrive, None},
        {RowReason::NoSpace, None},
        {RowReason::InUse, Old},
        {RowReason::KeptBothNames, Old | Other},
        {RowReason::LeftUnderTemporaryName, Old | Other},
        {RowReason::FolderWouldBeEmptied, Old},
        {RowReason::IoError, Old},
        {RowReason::DriveGone, None},
        {RowReason::OtherFailure, Old},
    };
    // This holds while None is 0 and OtherFailure comes last: its value is then the number of
    // reasons after None. A new reason belongs before OtherFailure, where it raises that value and
    // stops the build until it has a row here.
    static_assert(std::size(cases) == static_cast<std::size_t>(RowReason::OtherFailure),
                  "one row for every reason but None");
    // The words for OtherFailure serve as the mark of a reason without words of its own. They are
    // built from the same subject and drive as the rows' words, so equal text can only mean the
    // same sentence.
    const std::string generic = ReasonWords(RowReason::OtherFailure, kSubject, DriveRules{});
    for (const auto& c : cases) {
        const std::string words = ReasonWords(c.reason, kSubject, DriveRules{});
        SCOPED_TRACE(words);
        // Ends the test at the first reason without words, since the checks below would have
        // nothing to search.
        ASSERT_FALSE(words.empty());
        // OtherFailure is the generic sentence itself and would always equal it.
        if (c.reason != RowReason::OtherFailure) {
            EXPECT_NE(words, generic) << "a reason fell through to the system's refusal";
        }
        const std::pair<Names, std::string_view> names[] = {{Old, kSubject.OldName},
                                                            {New, kSubject.NewName},
                                                            {Other, kSubject.OtherName},
                                                            {Folder, kSubject.Folder}};
        for (const auto& [name, text] : names) {
            // Found and expected must agree. For KeptBothNames the names are 5, and 5 & New is 0,
            // so "new.mp3" in its words is a failure. The inner parentheses are needed because !=
            // binds tighter than &.
            EXPECT_EQ(words.find(text) != std::string::npos, (c.names & name) != 0) << text;
        }
    }
    // None stays out of the table because its words are rightly empty, which the loop would
    // reject.
    EXPECT_EQ(ReasonWords(RowReason::None, kSubject, DriveRules{}), "");
}

// The table above expects KeptBothNames to speak of the old and the other name and not of the new
// one. With the other name empty, the new name takes its place in the sentence.
TEST(ReasonWordsTest, AFileKeptUnderBothNamesNamesTheNewOneWhenNoOtherIsKnown) {
    ReasonSubject subject = kSubject;
    subject.OtherName = {};
    EXPECT_EQ(ReasonWords(RowReason::KeptBothNames, subject, DriveRules{}),
              "old.mp3 now also bears the name new.mp3; remove one by hand");
}

// A refused name is said as the platform's rules refuse it, naming the name where it helps.
TEST(ReasonWordsTest, ARefusedNameSaysWhatIsWrongWithIt) {
    // The reason is the same in each row, so the differing sentences come from the new name alone.
    // The rows inside the #ifdef are built only on Windows, whose rules refuse more names.
    const struct {
        const char* name;
        // A std::string, not a char pointer, so that the NUL row keeps all 7 of its bytes; read as
        // a C string it would end after "a" and no longer hold what the row is about.
        std::string newName;
        const char* expected;
    } cases[] = {
        {"empty", "", "the new name is empty"},
        {"parent folder", "..", "the name .. would leave the folder"},
        {"slash", "a/b.mp3", "the name holds \"/\", which would move the file into another folder"},
        {"NUL byte", "a\0b.mp3"s, "the name holds a NUL byte"},
#ifdef _WIN32
        {"backslash", "a\\b.mp3",
         "the name holds \"\\\", which would move the file into another folder"},
        {"colon", "a:b.mp3",
         "the name holds \":\", which Windows reads as a drive or a hidden part of a file"},
        {"device", "con.mp3", "the name con.mp3 stands for a device on Windows"},
        {"trailing dot", "a.mp3.", "Windows would drop the dot or space at the end of a.mp3."},
        {"not UTF-8", "\xff.mp3", "the name is not valid UTF-8 text"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReasonSubject subject = kSubject;
        subject.NewName = c.newName;
        EXPECT_EQ(ReasonWords(RowReason::NameRefused, subject, DriveRules{}), c.expected);
    }
}

// A drive's refusal names the drive as the user knows it and what it cannot hold.
TEST(ReasonWordsTest, ADrivesRefusalNamesTheDriveAndWhatItCannotHold) {
    // A drive is described by its file system type together with the family its boot sector shows,
    // and the words follow from both: "fuseblk" is said as exFAT in one row and as NTFS in
    // another, while "vfat" is FAT with an Ordinary boot sector.
    const struct {
        const char* name;
        const char* type;
        DriveFamily bootSector;
        RowReason reason;
        // Only the rows for DriveCannotHoldCharacter speak of it; the others pass '\0'. A double
        // quote is itself set in single quotes in the words, so that it can be told from the marks
        // around it.
        char character;
        const char* expected;
    } cases[] = {
        {"colon on FAT", "vfat", DriveFamily::Ordinary, RowReason::DriveCannotHoldCharacter, ':',
         "the FAT drive cannot hold \":\" in a name"},
        {"quote on exFAT", "fuseblk", DriveFamily::Exfat, RowReason::DriveCannotHoldCharacter, '"',
         "the exFAT drive cannot hold '\"' in a name"},
        {"control character", "exfat", DriveFamily::Ordinary,
         RowReason::DriveCannotHoldControlCharacter, '\0',
         "the exFAT drive cannot hold a control character in a name"},
        {"dot at the end", "vfat", DriveFamily::Ordinary, RowReason::NameEndsInDot, '\0',
         "the FAT drive cannot hold a name that ends in a dot"},
        {"space at the end", "fuseblk", DriveFamily::Exfat, RowReason::NameEndsInSpace, '\0',
         "the exFAT drive cannot hold a name that ends in a space"},
        {"letters on fusefat", "fuse.fusefat", DriveFamily::Ordinary,
         RowReason::DriveTakesOnlyAscii, '\0',
         "the FAT drive (through fusefat) cannot hold letters beyond plain ASCII in a name"},
        {"not UTF-8", "fuseblk", DriveFamily::Exfat, RowReason::NameNotUtf8, '\0',
         "the exFAT drive holds only names in UTF-8 text; this one has other bytes"},
        {"too long in units", "vfat", DriveFamily::Ordinary, RowReason::TooLongForDrive, '\0',
         "the name is longer than the 255 characters the FAT drive can hold"},
        {"too long in bytes", "ext4", DriveFamily::Ordinary, RowReason::TooLongForDrive, '\0',
         "the name is longer than the 255 bytes the drive can hold"},
        {"folder on NTFS", "fuseblk", DriveFamily::Ntfs, RowReason::FolderWouldBeEmptied, '\0',
         "the NTFS drive would lose what the folder old.mp3 holds if it were renamed; rename it "
         "on another system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets the same limit of 255, yet its unit differs with the file system: the
        // words say characters for vfat and bytes for ext4.
        const DriveRules drive = RulesForFileSystem(c.type, "rw", c.bootSector, 255, false);
        ReasonSubject subject = kSubject;
        subject.Character = c.character;
        EXPECT_EQ(ReasonWords(c.reason, subject, drive), c.expected);
    }
}

// Link and state must both fit before anything is said. A chain is explained for a Ready row but
// not for a Failed one, which did not go through, and a row that stands alone has nothing to
// explain.
TEST(ReasonWordsTest, OnlyARowThatGoesThroughWithOthersSaysHow) {
    const struct {
        RowState state;
        RowLink link;
        std::string_view expected;
    } cases[] = {
        {RowState::Ready, RowLink::Chain,
         "in a chain: renamed once the file holding its new name has moved on"},
        {RowState::Renamed, RowLink::Cycle, "in a swap: renamed by way of a temporary name"},
        {RowState::Ready, RowLink::Alone, ""},
        {RowState::Failed, RowLink::Chain, ""},
        {RowState::Conflict, RowLink::Cycle, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LinkWords(c.state, c.link), c.expected);
    }
}

}  // namespace
