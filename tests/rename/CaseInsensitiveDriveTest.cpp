/*
 * Renames single files on mounted drive images that ignore letter case, checking that a file can
 * take its own name in other letter case but not a name that matches another file.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/DriveImage.h"

namespace {

class CaseInsensitiveDriveTest : public testing::TestWithParam<DriveCase> {};

TEST_P(CaseInsensitiveDriveTest, RenamesLetterCaseAndRefusesOtherFiles) {
    const MountedImage drive(GetParam());
    if (drive.MaySkip()) {
        GTEST_SKIP() << GetParam().name << " not tried: " << drive.WhyNotMounted();
    }
    // A mount failure that may not be skipped gets this far and fails the test.
    ASSERT_EQ(drive.WhyNotMounted(), "");
    const struct {
        const char* name;
        Entries before;
        std::string oldName;
        std::string newName;
        std::optional<RenameFailure> failure;
        Entries after;
    } cases[] = {
        {"letter case only",
         {{"Track.mp3", "song"}},
         "Track.mp3",
         "track.mp3",
         std::nullopt,
         {{"track.mp3", "song"}}},
        {"fresh name",
         {{"Track.mp3", "song"}},
         "Track.mp3",
         "New.mp3",
         std::nullopt,
         {{"New.mp3", "song"}}},
        {"another file matching ignoring case",
         {{"a.mp3", "other"}, {"B.mp3", "song"}},
         "B.mp3",
         "A.MP3",

         RenameFailure::TargetExists,
         {{"a.mp3", "other"}, {"B.mp3", "song"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The cases share one mount, so track.mp3 left by the first would otherwise show up in the
        // second's snapshot.
        drive.Empty();
        for (const auto& [name, content] : row.before) {
            drive.AddFile(name, content);
        }
        const std::unique_ptr<Folder> opened = OpenPosixFolder(drive.Path());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry(row.oldName, row.newName);

        EXPECT_EQ(result.Failure, row.failure);
        // Opening by name would succeed under either spelling here; the listed names prove that
        // Track.mp3 became track.mp3, and that refusing A.MP3 left a.mp3 and B.mp3 with their
        // contents.
        EXPECT_EQ(SnapshotOf(drive.Path()), row.after);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDrive, CaseInsensitiveDriveTest,
                         testing::Values(VfatKernel, ExfatKernel, ExfatFuse, VfatFuse),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
