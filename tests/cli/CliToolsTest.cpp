// The naming tools of the command line on the drive they are for: a FAT stick through fusefat,
// which takes only ASCII, and real tagged files holding "AC/DC", a ripper's capitals and letters
// beyond ASCII. --case and the replaces rewrite the filled values, --ascii and the drive rule
// make them fit; the renames and their undo are checked on the drive itself.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/DriveImage.h"
#include "tests/support/StateHome.h"
#include "tests/support/TaggedMp3.h"

namespace {

const std::string kBeyonce = "Beyonc\xC3\xA9";
const std::string kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";  // two kanji
const std::string kRabu = "\xE3\x83\xA9\xE3\x83\x96";   // katakana "rabu"

TEST(CliTools, CaseReplaceAndPlainLettersGiveAnAsciiDriveNamesItHolds) {
    const StateHome home;
    MountedImage drive(VfatFuse);
    if (drive.MaySkip()) {
        GTEST_SKIP() << drive.WhyNotMounted();
    }
    ASSERT_EQ(drive.WhyNotMounted(), "");
    WriteTaggedMp3(drive.PathOf("a.mp3"), {"1", "AC/DC", "HIGHWAY TO HELL"}, 4, Id3Encoding::Utf8);
    WriteTaggedMp3(drive.PathOf("b.mp3"), {"2", kBeyonce, "halo"}, 4, Id3Encoding::Utf8);
    WriteTaggedMp3(drive.PathOf("c.mp3"), {"3", kTokyo, kRabu}, 4, Id3Encoding::Utf8);
    const FolderState before = StateOf(drive.Path());
    const std::vector<std::string> naming = {"--from-tags", "--template",
                                             "%track% %artist% - %title%.mp3",
                                             "--no-spaces-to-underscores"};
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), naming.begin(), naming.end());
        arguments.push_back(drive.Path());
        return RunCli(arguments);
    };

    const CliResult plain = run({});
    EXPECT_EQ(plain.Status, 1);
    const std::string notAscii =
        "  (would fail: the FAT drive (through fusefat) cannot hold letters beyond plain ASCII in "
        "a name (--ascii writes letters in plain ASCII))\n";
    EXPECT_EQ(plain.Out,
              "a.mp3 -> 01 AC/DC - HIGHWAY TO HELL.mp3  (would fail: the name holds \"/\", which "
              "would move the file into another folder)\n"
              "b.mp3 -> 02 " +
                  kBeyonce + " - halo.mp3" + notAscii + "c.mp3 -> 03 " + kTokyo + " - " + kRabu +
                  ".mp3" + notAscii + "in all, 1 folder: 0 to rename, 3 would fail\n");

    // The kanji have no reading to write: the drive rule puts the user's character in.
    const CliResult fixed =
        run({"--case", "title", "--replace-regex", "title", "^(\\w+) To (\\w+)$", "\\2 from \\1",
             "--replace-unsupported-characters", "--ascii", "--replacement", "+", "--apply"});
    EXPECT_EQ(fixed.Status, 0);
    EXPECT_EQ(fixed.Out,
              "a.mp3 -> 01 AC+DC - Hell from Highway.mp3\n"
              "b.mp3 -> 02 Beyonce - Halo.mp3\n"
              "c.mp3 -> 03 ++ - rabu.mp3\n"
              "in all, 1 folder: 3 renamed, 0 failed\n");
    EXPECT_EQ(StateOf(drive.Path()),
              (FolderState{{"01 AC+DC - Hell from Highway.mp3", before.at("a.mp3")},
                           {"02 Beyonce - Halo.mp3", before.at("b.mp3")},
                           {"03 ++ - rabu.mp3", before.at("c.mp3")}}));

    const CliResult undone = RunCli({"--undo", "--apply", drive.Path()});
    EXPECT_EQ(undone.Status, 0) << undone.Err;
    EXPECT_EQ(StateOf(drive.Path()), before);
}

}  // namespace
