/*
 * Checks the Folder that OpenWindowsFolder returns, using real entries on disk: what a rename
 * reports and leaves behind, what an open folder blocks, and which names count as taken. The
 * rename table describes a folder before and after, and its rows run in a new temporary folder
 * that is then compared through Utf8Snapshot. A refused rename must therefore leave the entries as
 * they were, besides giving the right failure. The other tests cover what needs a second handle or
 * a second look at the folder.
 */
#include "fileops/windows/WindowsFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "fileops/windows/OwnedHandle.h"
#include "tests/windows/Utf8Files.h"

namespace {

using Entries = std::map<std::string, std::string>;

const std::string kCyrillicName = "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3";  // "Песня"
const std::string kChineseName = "\xE6\xAD\x8C.mp3";                               // "歌"
const std::string kUpperUmlaut = "\xC3\x84.mp3";                                   // "Ä.mp3"
const std::string kLowerUmlaut = "\xC3\xA4.mp3";                                   // "ä.mp3"

std::unique_ptr<Folder> Open(const TempFolder& folder) {
    return OpenWindowsFolder(folder.Path());
}

// A file held open as another program would hold it: reading shared, deleting and renaming not.
OwnedHandle HoldOpen(const std::string& path) {
    // A rename opens the file with DELETE access. This handle does not share that, so Windows
    // answers with a sharing violation for as long as it is open.
    return OwnedHandle(CreateFileW(Utf8Path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
}

// The before and after maps use the form Utf8Snapshot returns, with "<folder>" as the content of a
// folder, so the result can be compared without conversion.
struct OutcomeCase {
    const char* name;
    Entries before;
    std::string oldName;
    std::string newName;
    // No value means that the rename has to succeed.
    std::optional<RenameFailure> failure;
    Entries after;
};

TEST(WindowsFolderTest, RenamesWithOneCallThatNeverReplaces) {
    // Where two files collide their contents differ, "song" and "other", so a replaced file shows
    // up even if the names look right. Letter case cuts both ways: "b.mp3" is taken when another
    // file is called "B.MP3", but "Track.mp3" may become "track.mp3" because both names mean the
    // same file. A question mark is not allowed in a Windows file name, while "con" is a device
    // name even with an extension, and the two are reported as different failures.
    const OutcomeCase cases[] = {
        {"plain rename", {{"a.mp3", "song"}}, "a.mp3", "b.mp3", std::nullopt, {{"b.mp3", "song"}}},
        {"new name equal to the old",
         {{"a.mp3", "song"}},
         "a.mp3",
         "a.mp3",
         std::nullopt,
         {{"a.mp3", "song"}}},
        {"new name taken by another file",
         {{"a.mp3", "song"}, {"b.mp3", "other"}},
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "other"}}},
        {"new name taken by another file in another letter case",
         {{"a.mp3", "song"}, {"B.MP3", "other"}},
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"B.MP3", "other"}}},
        {"new name taken by a folder",
         {{"a.mp3", "song"}, {"b.mp3", "<folder>"}},
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "<folder>"}}},
        {"old file gone",
         {{"b.mp3", "other"}},
         "a.mp3",
         "c.mp3",

         RenameFailure::SourceMissing,
         {{"b.mp3", "other"}}},
        {"name no Windows drive holds, refused before any call",
         {{"a.mp3", "song"}},
         "a.mp3",
         "what?.mp3",

         RenameFailure::NameRefusedByDrive,
         {{"a.mp3", "song"}}},
        {"device name refused before any call",
         {{"a.mp3", "song"}},
         "a.mp3",
         "con.mp3",

         RenameFailure::NewNameRefused,
         {{"a.mp3", "song"}}},
        {"old name leading into a sub-folder",
         {{"sub", "<folder>"}},
         "sub\\a.mp3",
         "b.mp3",

         RenameFailure::OldNameRefused,
         {{"sub", "<folder>"}}},
        {"letter case only",
         {{"Track.mp3", "song"}},
         "Track.mp3",
         "track.mp3",
         std::nullopt,
         {{"track.mp3", "song"}}},
        {"letter case only, outside ASCII",
         {{kUpperUmlaut, "song"}},
         kUpperUmlaut,
         kLowerUmlaut,
         std::nullopt,
         {{kLowerUmlaut, "song"}}},
        {"to a name outside the code page",
         {{"a.mp3", "song"}},
         "a.mp3",
         kCyrillicName,
         std::nullopt,
         {{kCyrillicName, "song"}}},
        {"from a name outside the code page",
         {{kChineseName, "song"}},
         kChineseName,
         "b.mp3",
         std::nullopt,
         {{"b.mp3", "song"}}},
    };
    for (const OutcomeCase& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        for (const auto& [name, content] : row.before) {
            if (content == "<folder>") {
                AddUtf8Folder(folder, name);
            } else {
                AddUtf8File(folder, name, content);
            }
        }
        const std::unique_ptr<Folder> opened = Open(folder);
        // Stops the test here, since the call below would go through a null pointer.
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry(row.oldName, row.newName);

        EXPECT_EQ(result.Failure, row.failure);
        // The map compares names byte by byte, so a rename of letter case that changed nothing on
        // disk would fail here.
        EXPECT_EQ(Utf8Snapshot(folder), row.after);
    }
}

TEST(WindowsFolderTest, FileHeldByAnotherProgramIsInUse) {
    TempFolder folder;
    AddUtf8File(folder, "a.mp3", "song");
    // Needs a name to stay alive through the rename; a temporary would be gone before it. Declared
    // after the folder, it is also destroyed first.
    const OwnedHandle held = HoldOpen(Utf8PathOf(folder, "a.mp3"));
    ASSERT_TRUE(held.IsOpen());

    const RenameResult result = Open(folder)->RenameEntry("a.mp3", "b.mp3");

    EXPECT_EQ(result.Failure, RenameFailure::InUse);
    // The snapshot can read the file although it is still held, because the holder shares reading.
    EXPECT_EQ(Utf8Snapshot(folder), (Entries{{"a.mp3", "song"}}));
}

TEST(WindowsFolderTest, FolderCannotBeMovedAwayWhileABatchHoldsIt) {
    TempFolder parent;
    AddUtf8Folder(parent, "album");
    const std::wstring album = Utf8Path(Utf8PathOf(parent, "album"));
    const std::wstring moved = Utf8Path(Utf8PathOf(parent, "moved"));
    {
        // The inner block limits the life of the batch, so the folder is held for the two attempts
        // below and released before the last one.
        const std::unique_ptr<Folder> batch = OpenWindowsFolder(Utf8PathOf(parent, "album"));
        ASSERT_NE(batch, nullptr);
        // Both calls return 0 on failure. The album is empty and would otherwise be free to move
        // or remove, so the open batch is what stands in the way.
        EXPECT_EQ(MoveFileExW(album.c_str(), moved.c_str(), 0), 0);
        EXPECT_EQ(RemoveDirectoryW(album.c_str()), 0);
    }
    // The same move now succeeds, which shows that the earlier refusal did not come from the
    // paths.
    EXPECT_NE(MoveFileExW(album.c_str(), moved.c_str(), 0), 0);
}

TEST(WindowsFolderTest, OpenFolderNeedsAnExistingFolder) {
    TempFolder folder;
    AddUtf8File(folder, "a.mp3", "song");
    // An empty path has to give null as well, and not stand for the current folder.
    for (const std::string& path :
         {Utf8PathOf(folder, "gone"), Utf8PathOf(folder, "a.mp3"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenWindowsFolder(path), nullptr);
    }
}

TEST(WindowsFolderTest, IsTakenByOtherFindsNamesInAnyLetterCaseButTheRowsOwn) {
    TempFolder folder;
    for (const std::string& name :
         {std::string("own.mp3"), std::string("Other.mp3"), kUpperUmlaut}) {
        AddUtf8File(folder, name, name);
    }
    const std::unique_ptr<Folder> opened = Open(folder);
    ASSERT_NE(opened, nullptr);

    // ownName is the file that is to get newName. "OWN.mp3" does find a file on disk, but it is
    // the row's own, so it is not a collision, while "other.mp3" finds "Other.mp3" and is one. The
    // umlaut row asks the same beyond ASCII, where folding only A to Z would not match the two
    // names. A device name such as "nul.mp3" can be answered by the system without any such entry
    // in the folder, so it must not count as taken.
    const struct {
        const char* name;
        std::string newName;
        std::string ownName;
        bool expected;
    } cases[] = {
        {"free name", "free.mp3", "own.mp3", false},
        {"another file", "Other.mp3", "own.mp3", true},
        {"another file in another letter case", "other.mp3", "own.mp3", true},
        {"the row's own file in another letter case", "OWN.mp3", "own.mp3", false},
        {"the row's own file, outside ASCII", kLowerUmlaut, kUpperUmlaut, false},
        {"a device name takes no entry", "nul.mp3", "own.mp3", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(opened->IsTakenByOther(row.newName, row.ownName), row.expected);
    }
}

}  // namespace
