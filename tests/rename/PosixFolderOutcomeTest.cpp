/*
 * Checks how names and folder paths are judged when no error is scripted, so the answers come from
 * the code's own checks and the real file system. Each name case builds a folder, renames one
 * entry and compares the result and the content; refused ones must also have made no change. The
 * last two tests cover which paths can be opened and which folder an opened one goes on acting on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/RenameOutcome.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

TEST(PosixFolderOutcomeTest, JudgesEachNameAsTheDriveDoes) {
    // 251 letters and the 4 bytes of ".mp3" make 255, the longest name common Linux file systems
    // take; the next one makes 256 and must be refused.
    const std::string longest = std::string(251, 'n') + ".mp3";
    const std::string tooLong = std::string(252, 'n') + ".mp3";
    const OutcomeCase cases[] = {
        {"other file differing in letter case only",
         [](const TempFolder& f) {
             f.AddFile("Track.mp3", "song");
             // Needs a case-sensitive temporary folder, where these are two files: a target
             // differing only in case must not be taken for the source itself.
             f.AddFile("track.mp3", "other");
         },
         "Track.mp3",
         "track.mp3",

         RenameFailure::TargetExists,
         {{"Track.mp3", "song"}, {"track.mp3", "other"}}},
        {"hard link differing in letter case only",
         [](const TempFolder& f) {
             f.AddFile("Track.mp3", "song");
             // Both names lead to one file, yet they are two entries, so matching file identity
             // must not make this pass as a change of letter case.
             AddHardLink(f, "track.mp3", "Track.mp3");
         },
         "Track.mp3",
         "track.mp3",

         RenameFailure::TargetExists,
         {{"Track.mp3", "song"}, {"track.mp3", "song"}}},
        {"new name equal to the old",
         AddSongA,
         "a.mp3",
         "a.mp3",
         std::nullopt,
         {{"a.mp3", "song"}}},
        {"name of 255 bytes", AddSongA, "a.mp3", longest, std::nullopt, {{longest, "song"}}},
        {"name of 256 bytes",
         AddSongA,
         "a.mp3",
         tooLong,

         RenameFailure::NameTooLong,
         {{"a.mp3", "song"}}},
        {"new name holding a slash",
         [](const TempFolder& f) {
             AddSongA(f);
             // With "sub" present the system could carry out this move, so the refusal has to come
             // from the check of the name.
             f.AddFolder("sub");
         },
         "a.mp3",
         "sub/b.mp3",

         RenameFailure::NewNameRefused,
         {{"a.mp3", "song"}, {"sub", "<folder>"}}},
        {"new name equal to ..",
         AddSongA,
         "a.mp3",
         "..",

         RenameFailure::NewNameRefused,
         {{"a.mp3", "song"}}},
        {"old name holding a slash",
         [](const TempFolder& f) {
             f.AddFolder("sub");
             // The source does exist under this path, so the expected reason is the slash in the
             // old name, not a missing file.
             f.AddFile("sub/a.mp3", "song");
         },
         "sub/a.mp3",
         "b.mp3",

         RenameFailure::OldNameRefused,
         {{"sub", "<folder>"}}},
        {"name of bytes that are not UTF-8",
         AddSongA,
         "a.mp3",
         "\xff\xfe b\x80.mp3",
         std::nullopt,
         {{"\xff\xfe b\x80.mp3", "song"}}},
    };
    for (const OutcomeCase& row : cases) {
        ScriptedCalls calls;
        ExpectOutcome(row, calls.Table());
        // A refused rename touches nothing, not even for a moment.
        if (row.failure) {
            // The snapshot would miss an entry made and removed again; the recorded calls would
            // not.
            EXPECT_EQ(calls.Changes, std::vector<std::string>{}) << row.name;
        }
    }
}

TEST(PosixFolderOutcomeTest, OpensOnlyFolders) {
    TempFolder folder;
    folder.AddFile("a.mp3", "song");
    folder.AddFolder("album");
    AddSymlink(folder, "album link", "album");
    const struct {
        const char* name;
        // Held as std::string so that the NUL row keeps its full length. Passed on as a C string,
        // that path would end at the NUL and open the temporary folder itself.
        std::string path;
        bool opens;
    } cases[] = {
        {"folder", folder.PathOf("album"), true},
        {"link to a folder", folder.PathOf("album link"), true},
        {"file", folder.PathOf("a.mp3"), false},
        {"missing", folder.PathOf("gone"), false},
        {"empty path", "", false},
        {"path holding a NUL byte", folder.Path() + std::string(1, '\0') + "x", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OpenPosixFolder(row.path) != nullptr, row.opens);
    }
}

// The folder is held by its descriptor: a folder put in its place meanwhile gets no rename.
TEST(PosixFolderOutcomeTest, RenamesStayInTheFolderOpenedWhenItsPathIsReplaced) {
    TempFolder parent;
    parent.AddFolder("album");
    parent.AddFile("album/a.mp3", "song");
    const std::unique_ptr<Folder> opened = OpenPosixFolder(parent.PathOf("album"));
    ASSERT_NE(opened, nullptr);
    // Moving the folder leaves the open descriptor pointing to it under its new path.
    ASSERT_EQ(std::rename(parent.PathOf("album").c_str(), parent.PathOf("moved").c_str()), 0);
    parent.AddFolder("album");
    // The same file name at the old path is the trap: a rename that looked the path up again would
    // succeed too, but on the impostor.
    parent.AddFile("album/a.mp3", "impostor");

    EXPECT_TRUE(opened->RenameEntry("a.mp3", "b.mp3").Renamed());

    EXPECT_EQ(SnapshotOf(parent.PathOf("moved")), (Entries{{"b.mp3", "song"}}));
    EXPECT_EQ(SnapshotOf(parent.PathOf("album")), (Entries{{"a.mp3", "impostor"}}));
}

}  // namespace
