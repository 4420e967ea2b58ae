/*
 * Checks how a drive's rules are chosen and applied to file names. Tables of examples go through
 * RulesOf, which turns a file system type, mount options and a boot sector family into DriveRules,
 * and then to CheckNameOnDrive for a verdict or to ReplaceCharactersDriveCannotHold for a
 * corrected name. A further table reads the family from raw sector bytes. The last test ties the
 * checker and the replacer together on random names, so the two have to agree about which
 * characters a drive holds.
 */
#include "fileops/DriveRules.h"
#include "tests/support/TestSeed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace {

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// 128 of these are 256 bytes but only 128 units, so they exceed a limit of 255 only where bytes
// are counted.
const std::string Eacute = "\xC3\xA9";         // é, two bytes, one UTF-16 unit
// 128 of these are 128 letters but 256 units, so they show whether units are counted rather than
// letters.
const std::string Emoji = "\xF0\x9F\x8E\xB5";  // 🎵, four bytes, two UTF-16 units

// Fixes the name limit at 255 and the drive as writable; a test that needs another limit or a
// read-only drive calls RulesForFileSystem itself.
DriveRules RulesOf(const char* type, const char* options,
                   DriveFamily bootSector = DriveFamily::Ordinary) {
    return RulesForFileSystem(type, options, bootSector, 255, false);
}

// What each drive does with each kind of name, as measured on the drives themselves: the FAT
// family refuses the Windows punctuation, control characters, a dot or space at the end and
// bytes that are not UTF-8, and counts UTF-16 units; the FUSE drivers add their own refusals.
TEST(DriveRulesTest, JudgesEachNameAsTheDriveHoldsIt) {
    const struct {
        const char* name;
        const char* type;
        // Options have to be matched as whole words between commas: windows_names turns the
        // Windows refusals on for NTFS, while no_windows_names must leave a colon allowed.
        const char* options;
        // Decides where the type alone cannot: under fuseblk a colon fits with Ntfs but is refused
        // with Ordinary.
        DriveFamily bootSector;
        std::string fileName;
        // The rows hold both sides of the limit of 255. On vfat, 127 emoji and one letter make 2 *
        // 127 + 1 = 255 units and fit, while 128 emoji make 256 and are too long.
        NameVerdict verdict;
        // The first refused character from the left: "a?b:c." has to report the question mark,
        // although a colon and a trailing dot follow. Rows with another verdict hold 0, which is
        // not compared.
        char character;
    } cases[] = {
        {"ext4 takes a colon", "ext4", "rw,relatime", DriveFamily::Ordinary, "a:b.mp3",
         NameVerdict::Fits, 0},
        {"ext4 takes other bytes", "ext4", "rw", DriveFamily::Ordinary, "\xE9.mp3",
         NameVerdict::Fits, 0},
        {"ext4 takes a trailing dot", "ext4", "rw", DriveFamily::Ordinary, "a.", NameVerdict::Fits,
         0},
        {"ext4 counts bytes", "ext4", "rw", DriveFamily::Ordinary, Repeated(Eacute, 128),
         NameVerdict::TooLong, 0},
        {"vfat colon", "vfat", "rw", DriveFamily::Ordinary, "q:*?.mp3",
         NameVerdict::CharacterNotHeld, ':'},
        {"vfat star", "vfat", "rw", DriveFamily::Ordinary, "a*b.mp3", NameVerdict::CharacterNotHeld,
         '*'},
        {"vfat quote", "vfat", "rw", DriveFamily::Ordinary, "a\"b", NameVerdict::CharacterNotHeld,
         '"'},
        {"vfat backslash", "vfat", "rw", DriveFamily::Ordinary, "a\\b",
         NameVerdict::CharacterNotHeld, '\\'},
        {"vfat pipe", "vfat", "rw", DriveFamily::Ordinary, "a|b", NameVerdict::CharacterNotHeld,
         '|'},
        {"vfat angle", "vfat", "rw", DriveFamily::Ordinary, "a<b>", NameVerdict::CharacterNotHeld,
         '<'},
        {"vfat control character", "vfat", "rw", DriveFamily::Ordinary, "a\x01.mp3",
         NameVerdict::ControlCharacter, 0},
        {"vfat trailing dot", "vfat", "rw", DriveFamily::Ordinary, "a.mp3.", NameVerdict::EndsInDot,
         0},
        {"vfat trailing space", "vfat", "rw", DriveFamily::Ordinary, "a.mp3 ",
         NameVerdict::EndsInSpace, 0},
        {"vfat leading space and inner dots", "vfat", "rw", DriveFamily::Ordinary, " a..b.mp3",
         NameVerdict::Fits, 0},
        {"vfat 8.3 punctuation is fine in a long name", "vfat", "rw", DriveFamily::Ordinary,
         "a+b,c;d=e[f].mp3", NameVerdict::Fits, 0},
        {"vfat Latin-1 byte", "vfat", "rw", DriveFamily::Ordinary, "\xE9.mp3", NameVerdict::NotUtf8,
         0},
        {"vfat UTF-8", "vfat", "rw", DriveFamily::Ordinary, Eacute + ".mp3", NameVerdict::Fits, 0},
        {"vfat 255 units in 510 bytes", "vfat", "rw", DriveFamily::Ordinary, Repeated(Eacute, 255),
         NameVerdict::Fits, 0},
        {"vfat 256 units", "vfat", "rw", DriveFamily::Ordinary, Repeated(Eacute, 256),
         NameVerdict::TooLong, 0},
        {"vfat surrogate pairs count twice", "vfat", "rw", DriveFamily::Ordinary,
         Repeated(Emoji, 128), NameVerdict::TooLong, 0},
        {"vfat 127 surrogate pairs and one unit", "vfat", "rw", DriveFamily::Ordinary,
         Repeated(Emoji, 127) + "a", NameVerdict::Fits, 0},
        {"msdos is FAT too", "msdos", "rw", DriveFamily::Ordinary, "a:b",
         NameVerdict::CharacterNotHeld, ':'},
        {"kernel exfat colon", "exfat", "rw", DriveFamily::Ordinary, "a:b",
         NameVerdict::CharacterNotHeld, ':'},
        {"fusefat refuses a UTF-8 letter", "fuse.fusefat", "rw,user_id=0", DriveFamily::Ordinary,
         Eacute + ".mp3", NameVerdict::NotAscii, 0},
        {"fusefat refuses a Latin-1 byte as beyond ASCII", "fuse.fusefat", "rw",
         DriveFamily::Ordinary, "\xE9.mp3", NameVerdict::NotAscii, 0},
        {"fusefat takes a trailing dot, we do not", "fuse.fusefat", "rw", DriveFamily::Ordinary,
         "a.", NameVerdict::EndsInDot, 0},
        {"fusefat 256 bytes", "fuse.fusefat", "rw", DriveFamily::Ordinary, std::string(256, 'x'),
         NameVerdict::TooLong, 0},
        {"fusefat 255 bytes", "fuse.fusefat", "rw", DriveFamily::Ordinary, std::string(255, 'x'),
         NameVerdict::Fits, 0},
        {"exfat-fuse by its boot sector: Latin-1 byte", "fuseblk", "rw,allow_other",
         DriveFamily::Exfat, "\xE9.mp3", NameVerdict::NotUtf8, 0},
        {"exfat-fuse takes a trailing space, we do not", "fuseblk", "rw", DriveFamily::Exfat, "a ",
         NameVerdict::EndsInSpace, 0},
        {"exfat-fuse 255 units", "fuseblk", "rw", DriveFamily::Exfat, Repeated(Eacute, 255),
         NameVerdict::Fits, 0},
        {"exfat-fuse by its type", "fuse.exfat", "rw", DriveFamily::Ordinary, "a?",
         NameVerdict::CharacterNotHeld, '?'},
        {"ntfs-3g takes a colon", "fuseblk", "rw,allow_other", DriveFamily::Ntfs, "a:b.mp3",
         NameVerdict::Fits, 0},
        {"ntfs-3g takes a trailing dot", "fuseblk", "rw", DriveFamily::Ntfs, "a.",
         NameVerdict::Fits, 0},
        {"ntfs-3g with windows_names", "fuseblk", "rw,windows_names,allow_other", DriveFamily::Ntfs,
         "a:b.mp3", NameVerdict::CharacterNotHeld, ':'},
        {"ntfs3 with windows_names", "ntfs3", "rw,relatime,uid=0,windows_names",
         DriveFamily::Ordinary, "a.", NameVerdict::EndsInDot, 0},
        {"an option that only contains the word", "ntfs3", "rw,no_windows_names",
         DriveFamily::Ordinary, "a:b", NameVerdict::Fits, 0},
        {"ntfs needs UTF-8", "ntfs3", "rw", DriveFamily::Ordinary, "\xE9", NameVerdict::NotUtf8, 0},
        {"ntfs-3g on an image file", "fuse", "rw,allow_other", DriveFamily::Ntfs, "\xE9",
         NameVerdict::NotUtf8, 0},
        {"sshfs is plain fuse", "fuse", "rw", DriveFamily::Ordinary, "a:b.", NameVerdict::Fits, 0},
        {"unknown FUSE block drive keeps to Windows names", "fuseblk", "rw", DriveFamily::Ordinary,
         "a:b", NameVerdict::CharacterNotHeld, ':'},
        {"overlong UTF-8 form", "vfat", "rw", DriveFamily::Ordinary, "\xC0\xAF",
         NameVerdict::NotUtf8, 0},
        {"UTF-8 surrogate", "vfat", "rw", DriveFamily::Ordinary, "\xED\xA0\x80",
         NameVerdict::NotUtf8, 0},
        {"UTF-8 cut short", "vfat", "rw", DriveFamily::Ordinary, "a\xE2\x82", NameVerdict::NotUtf8,
         0},
        {"the first refusal in the name is named", "vfat", "rw", DriveFamily::Ordinary, "a?b:c.",
         NameVerdict::CharacterNotHeld, '?'},
    };
    for (const auto& row : cases) {
        // All rows share the assertions below, so this trace is what tells which row failed.
        SCOPED_TRACE(row.name);
        const NameCheck check =
            CheckNameOnDrive(RulesOf(row.type, row.options, row.bootSector), row.fileName);
        EXPECT_EQ(check.Verdict, row.verdict);
        if (row.verdict == NameVerdict::CharacterNotHeld) {
            EXPECT_EQ(check.Character, row.character);
        }
    }
}

TEST(DriveRulesTest, KnowsLetterCaseAndReadOnlyDrives) {
    EXPECT_TRUE(RulesOf("vfat", "rw").IgnoresCase);
    // This mount and the next have the same type and options; only the boot sector family
    // separates exFAT, which ignores case, from NTFS, which here does not.
    EXPECT_TRUE(RulesOf("fuseblk", "rw", DriveFamily::Exfat).IgnoresCase);
    EXPECT_FALSE(RulesOf("fuseblk", "rw", DriveFamily::Ntfs).IgnoresCase);
    EXPECT_FALSE(RulesOf("ext4", "rw").IgnoresCase);
    EXPECT_TRUE(RulesForFileSystem("ext4", "ro", DriveFamily::Ordinary, 255, true).ReadOnly);
    // 1024 differs from the 255 used elsewhere, so this fails if the given limit is swapped for a
    // fixed one.
    EXPECT_EQ(RulesForFileSystem("nfs4", "rw", DriveFamily::Ordinary, 1024, false).MaxNameLength,
              1024u);
}

TEST(DriveRulesTest, ReplacesOnlyWhatTheDriveCannotHold) {
    // Replacing is narrower than judging: the length and a dot or space at the end are left alone,
    // so a result can still be refused and needs its own check. On fusefat a letter beyond ASCII
    // becomes one underscore, not one per byte: the two letters in that row take 2 + 4 = 6 bytes
    // and give two underscores.
    const struct {
        const char* name;
        const char* type;
        DriveFamily bootSector;
        std::string fileName;
        std::string expected;
    } cases[] = {
        {"punctuation", "vfat", DriveFamily::Ordinary, "q:*?.mp3", "q___.mp3"},
        {"a trailing dot is left to the name", "vfat", DriveFamily::Ordinary, "Live at Club.",
         "Live at Club."},
        {"a trailing space too", "fuseblk", DriveFamily::Exfat, "a ", "a "},
        {"control character", "vfat", DriveFamily::Ordinary, "a\tb", "a_b"},
        {"UTF-8 kept on FAT", "vfat", DriveFamily::Ordinary, "Caf" + Eacute + ".mp3",
         "Caf" + Eacute + ".mp3"},
        {"Latin-1 byte", "vfat", DriveFamily::Ordinary, "Caf\xE9.mp3", "Caf_.mp3"},
        {"one _ per letter on fusefat", "fuse.fusefat", DriveFamily::Ordinary,
         "Caf" + Eacute + Emoji + ".mp3", "Caf__.mp3"},
        {"ext4 keeps everything", "ext4", DriveFamily::Ordinary, "a:b.", "a:b."},
        {"ntfs-3g keeps a colon", "fuseblk", DriveFamily::Ntfs, "a:b", "a:b"},
        {"too long stays too long", "vfat", DriveFamily::Ordinary, std::string(300, 'x'),
         std::string(300, 'x')},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const DriveRules rules = RulesOf(row.type, "rw", row.bootSector);
        EXPECT_EQ(ReplaceCharactersDriveCannotHold(rules, row.fileName), row.expected);
    }
}

// The first sector as mkfs writes it: the OEM name at byte 3, the FAT type at 54 or 82.
TEST(DriveRulesTest, TellsTheFamilyFromTheBootSector) {
    const auto sectorWith = [](std::size_t at, const std::string& text) {
        std::string sector(512, '\0');
        // Overwrites in place rather than inserting, so the sector stays 512 bytes long and the
        // text lies exactly at its offset.
        sector.replace(at, text.size(), text);
        return sector;
    };
    // The row cut short has 6 bytes: the name starts at byte 3 and only "NTF" of it is there, so
    // the length has to be minded before comparing, and the answer falls back to Ordinary.
    const struct {
        const char* name;
        std::string sector;
        DriveFamily expected;
    } cases[] = {
        {"exFAT", sectorWith(3, "EXFAT   "), DriveFamily::Exfat},
        {"NTFS", sectorWith(3, "NTFS    "), DriveFamily::Ntfs},
        {"FAT16", sectorWith(54, "FAT16   "), DriveFamily::Fat},
        {"FAT12", sectorWith(54, "FAT12   "), DriveFamily::Fat},
        {"FAT32", sectorWith(82, "FAT32   "), DriveFamily::Fat},
        {"ext4", std::string(512, '\0'), DriveFamily::Ordinary},
        {"cut short", "\xEB\x76\x90NTF", DriveFamily::Ordinary},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FamilyFromBootSector(row.sector), row.expected);
    }
}

// Whatever the name, the replacement leaves one whose characters the same drive holds, and
// replacing again changes nothing. Names are drawn from the pieces the rules judge.
TEST(DriveRulesTest, ReplacementAlwaysGivesANameTheDriveHolds) {
    const std::uint64_t seed = TestSeed("VANTREL_PROPERTY_SEED", 20261222);
    // Pieces can join across their borders: \xC3 followed by \x80 is one valid two-byte letter,
    // though neither is UTF-8 alone. The two longer broken forms stand for a surrogate and for
    // 0x110000, one past the highest code point.
    const std::string pieces[] = {"a",
                                  "Z",
                                  "0",
                                  ".",
                                  " ",
                                  ":",
                                  "*",
                                  "?",
                                  "\"",
                                  "<",
                                  "|",
                                  "\\",
                                  "\x01",
                                  "\x1F",
                                  "\x7F",
                                  Eacute,
                                  Emoji,
                                  "\xE9",
                                  "\x80",
                                  "\xC3",
                                  "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80",
                                  ".mp3"};
    // The three fuseblk mounts differ in family or options, so they reach their rules by different
    // routes.
    const DriveRules drives[] = {
        RulesOf("vfat", "rw"),
        RulesOf("fuse.fusefat", "rw"),
        RulesOf("fuseblk", "rw", DriveFamily::Exfat),
        RulesOf("fuseblk", "rw,windows_names", DriveFamily::Ntfs),
        RulesOf("fuseblk", "rw"),
        RulesOf("ext4", "rw"),
    };
    std::mt19937_64 random(seed);
    // The bounds are inclusive, hence the - 1. How a distribution maps the engine's output is left
    // to the library, so the same seed can give other names with another one.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    // At most 12 pieces of at most 4 bytes make 48 bytes, so the length limits are left to the
    // tables above.
    std::uniform_int_distribution<int> length(1, 12);
    for (int round = 0; round < 20000; ++round) {
        std::string name;
        for (int n = length(random); n > 0; --n) {
            name += pieces[piece(random)];
        }
        for (const DriveRules& rules : drives) {
            const std::string replaced = ReplaceCharactersDriveCannotHold(rules, name);
            const NameVerdict verdict = CheckNameOnDrive(rules, replaced).Verdict;
            // Besides Fits, these are the verdicts on what the replacement leaves alone; another
            // one means that it missed a character. ASSERT ends the test at the first failure,
            // where 20,000 names on six drives could otherwise print 120,000, and the message
            // holds the name needed to repeat it.
            ASSERT_TRUE(verdict == NameVerdict::Fits || verdict == NameVerdict::TooLong ||
                        verdict == NameVerdict::EndsInDot || verdict == NameVerdict::EndsInSpace)
                << testing::PrintToString(name) << " became " << testing::PrintToString(replaced);
            // Holds only if the drive takes the underscore itself and the replacement leaves no
            // broken sequence behind.
            ASSERT_EQ(ReplaceCharactersDriveCannotHold(rules, replaced), replaced)
                << testing::PrintToString(name);
            // Without this, a replacer that turned every byte into an underscore would pass both
            // checks above.
            if (CheckNameOnDrive(rules, name).Verdict == NameVerdict::Fits) {
                ASSERT_EQ(replaced, name) << "a name the drive holds was changed";
            }
        }
    }
}

}  // namespace
