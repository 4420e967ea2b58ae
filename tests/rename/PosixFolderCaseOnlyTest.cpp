/*
 * Checks a rename that changes letter case only, on a drive that reports the file itself as an
 * existing target. Scripted renameat2 answers steer RenameEntry through up to four moves: straight
 * to the new name, to a temporary name, on to the new name and, if that fails, back to the old
 * one. The folder is then read to see which single name holds the song.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

// The folder is on a case-sensitive drive; the scripted rename answers as a case-insensitive
// drive does, which finds "Track.mp3" itself under the name "track.mp3".
TEST(PosixFolderCaseOnlyTest, GoesThroughATemporaryNameAndNeverLosesTheFile) {
    const struct {
        const char* name;
        // The error for the move from the temporary name to "track.mp3"; 0 lets the call go
        // through.
        int secondStepError;
        int moveBackError;
        std::optional<RenameFailure> failure;
        bool leftUnderTemporary;
    } cases[] = {
        {"both steps work", 0, 0, std::nullopt, false},
        {"second step fails: moved back", EACCES, 0, RenameFailure::NoPermission, false},
        {"moving back fails too", EIO, EIO, RenameFailure::LeftUnderTemporaryName, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.AddFile("Track.mp3", "song");
        ScriptedCalls calls;
        calls.RenameAt2Error = [&row](const std::string& from, const std::string& to) {
            if (from == "Track.mp3" && to == "track.mp3") {
                return EEXIST;
            }
            // Both moves that start from the temporary name come here, and the target tells them
            // apart: "track.mp3" is the second step, and the other one is the way back.
            if (IsTemporaryName(from)) {
                return to == "track.mp3" ? row.secondStepError : row.moveBackError;
            }
            return 0;
        };
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry("Track.mp3", "track.mp3");

        const Entries after = SnapshotOf(folder.Path());
        std::string temporary;
        // The temporary name is chosen during the rename, so the test finds it in the folder and
        // then compares it with the name the result reports.
        for (const auto& [name, content] : after) {
            temporary = IsTemporaryName(name) ? name : temporary;
        }
        EXPECT_EQ(result.Failure, row.failure);
        if (row.leftUnderTemporary) {
            EXPECT_EQ(result.OtherName, temporary);
            EXPECT_EQ(after, (Entries{{temporary, "song"}}));
        } else {
            EXPECT_EQ(result.OtherName, "");
            EXPECT_EQ(after, (Entries{{row.failure ? "Track.mp3" : "track.mp3", "song"}}));
        }
    }
}

}  // namespace
