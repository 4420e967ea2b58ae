// On a drive that cannot hold every name (exFAT through FUSE, an image file), a row whose new
// name holds such a character would fail, and --replace-unsupported-characters lets it through.

#include <string>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/DriveImage.h"

namespace {

TEST(CliDrive, TheReplacementRuleGivesAnExfatDriveANameItHolds) {
    MountedImage drive(ExfatFuse);
    if (drive.MaySkip()) {
        GTEST_SKIP() << drive.WhyNotMounted();
    }
    ASSERT_EQ(drive.WhyNotMounted(), "");
    drive.AddFile("a.mp3", "a");
    const std::string naming = "--template=%artist%.mp3";

    const CliResult refused = RunCli({naming, "--artist=AC:DC", "--apply", drive.Path()});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out,
              "a.mp3 -> AC:DC.mp3  (failed: the exFAT drive cannot hold \":\" in a name "
              "(--replace-unsupported-characters replaces it))\n"
              "in all, 1 folder: 0 renamed, 1 failed\n");
    EXPECT_EQ(StateOf(drive.Path()), (FolderState{{"a.mp3", "a"}}));

    const CliResult replaced = RunCli(
        {naming, "--artist=AC:DC", "--replace-unsupported-characters", "--apply", drive.Path()});
    EXPECT_EQ(replaced.Status, 0);
    EXPECT_EQ(replaced.Out,
              "a.mp3 -> AC_DC.mp3\n"
              "in all, 1 folder: 1 renamed, 0 failed\n");
    EXPECT_EQ(StateOf(drive.Path()), (FolderState{{"AC_DC.mp3", "a"}}));
}

}  // namespace
