/*
 * Checks IsTakenByOther, which tells whether a new name belongs to an entry other than the row's
 * own file. Each table row fills a fresh folder, asks once about "Track.mp3", and compares the
 * answer and the number of metadata queries. The folder's entries must be the same before and
 * after, since asking may change nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

// The capital T lets rows ask for "track.mp3", a name that differs in letter case alone.
void AddTrack(const TempFolder& folder) {
    folder.AddFile("Track.mp3", "song");
}

// Preview asks this once per row, so the number of metadata queries is part of the answer.
// A name differing from the own one in letter case alone also reads the listing.
TEST(PosixFolderTakenTest, FindsOnlyEntriesOtherThanTheRowsOwnFile) {
    // A hard link counts as taken although it is the same file underneath, so file identity alone
    // cannot decide. In the case-insensitive row a query for "track.mp3" is answered with
    // "Track.mp3", and the name is free. The own name and ".." are settled with 0 queries.
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        std::string newName;
        std::map<std::string, std::string> statFindsAs;
        bool taken;
        int queries;
    } cases[] = {
        {"free name", AddTrack, "b.mp3", {}, false, 1},
        {"own name", AddTrack, "Track.mp3", {}, false, 0},
        {"another file",
         [](const TempFolder& f) {
             AddTrack(f);
             f.AddFile("b.mp3", "other");
         },
         "b.mp3",
         {},
         true,
         1},
        {"hard link to the own file",
         [](const TempFolder& f) {
             AddTrack(f);
             AddHardLink(f, "b.mp3", "Track.mp3");
         },
         "b.mp3",
         {},
         true,
         1},
        {"dangling symbolic link",
         [](const TempFolder& f) {
             AddTrack(f);
             AddSymlink(f, "b.mp3", "gone");
         },
         "b.mp3",
         {},
         true,
         1},
        {"letter case only, free on a case-sensitive drive", AddTrack, "track.mp3", {}, false, 1},
        {"letter case only, another file on a case-sensitive drive",
         [](const TempFolder& f) {
             AddTrack(f);
             f.AddFile("track.mp3", "other");
         },
         "track.mp3",
         {},
         true,
         1},
        {"letter case only, the own file on a case-insensitive drive",
         AddTrack,
         "track.mp3",
         {{"track.mp3", "Track.mp3"}},
         false,
         1},
        {"name leaving the folder", AddTrack, "..", {}, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        row.setUp(folder);
        ScriptedCalls calls;
        // Lets a case-sensitive test drive act like one that ignores case; rows with an empty map
        // leave the lookups as they are.
        calls.StatFindsAs = row.statFindsAs;
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
        ASSERT_NE(opened, nullptr);
        const auto before = SnapshotOf(folder.Path());

        EXPECT_EQ(opened->IsTakenByOther(row.newName, "Track.mp3"), row.taken);

        EXPECT_EQ(calls.StatCount, row.queries);
        EXPECT_EQ(SnapshotOf(folder.Path()), before);
    }
}

}  // namespace
