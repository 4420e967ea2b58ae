/*
 * Checks WindowsFileSystem against real entries on disk: whether a path is a folder, which entries
 * a pattern finds and in what order, and how a listing reports leftovers and failures. The fixture
 * gives a test its own temporary folder, filled through the UTF-8 helpers where entries are
 * needed. The larger tests run a table of cases and put the row's name in SCOPED_TRACE, so a
 * failure names its row. A drive's current folder and the error mode belong to the whole process,
 * so the tests that change them put them back.
 */
#include "fileops/windows/WindowsFileSystem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "fileops/TemporaryName.h"
#include "tests/windows/Utf8Files.h"

namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

// "Песня" (a song) in Cyrillic and "歌" (a song) in Chinese: outside the ANSI code page 1252.
const std::string kCyrillicName = "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3";
const std::string kChineseName = "\xE6\xAD\x8C.mp3";

// Points the current folder of a drive somewhere else for as long as it lives. Windows keeps
// it in the hidden variable "=C:", which "C:" without a backslash resolves against.
class DriveCurrentFolderScope {
public:
    // For drive C the array holds "=C:" and its terminator, which is why it has four elements.
    DriveCurrentFolderScope(wchar_t drive, const std::wstring& folder)
        : m_variable{L'=', drive, L':', L'\0'} {
        wchar_t previous[MAX_PATH] = {};
        // The old value has to be read before it is overwritten below. A result of 0 means there
        // was no value to keep, and the zeroed buffer then leaves m_previous empty.
        m_hadPrevious = GetEnvironmentVariableW(m_variable, previous, MAX_PATH) != 0;
        m_previous = previous;
        SetEnvironmentVariableW(m_variable, folder.c_str());
    }
    ~DriveCurrentFolderScope() {
        // A null value deletes the variable, so a drive that had none ends with none again,
        // instead of an empty one.
        SetEnvironmentVariableW(m_variable, m_hadPrevious ? m_previous.c_str() : nullptr);
    }
    // A copy would restore the variable a second time, possibly after a later scope had set it, so
    // copying is ruled out.
    DriveCurrentFolderScope(const DriveCurrentFolderScope&) = delete;
    DriveCurrentFolderScope& operator=(const DriveCurrentFolderScope&) = delete;

private:
    wchar_t m_variable[4];
    bool m_hadPrevious = false;
    std::wstring m_previous;
};

class WindowsFileSystemTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for every test, so entries made by one test are not
    // seen by the next.
    TempFolder m_folder;
    WindowsFileSystem m_fileSystem;
};

TEST_F(WindowsFileSystemTest, DirExistsOnlyForFolders) {
    AddUtf8Folder(m_folder, "album");
    AddUtf8Folder(m_folder, kCyrillicName);
    AddUtf8File(m_folder, "track.mp3", "song");
    const std::string album = Utf8PathOf(m_folder, "album");

    // The s suffix keeps the NUL byte inside the string. Code that stopped at the NUL would see
    // only the existing album folder and answer true, which the expected false catches.
    struct {
        const char* name;
        std::string path;
        bool expected;
    } const cases[] = {
        {"folder", album, true},
        {"folder with a trailing backslash", album + "\\", true},
        {"folder with two trailing backslashes", album + "\\\\", true},
        {"folder with a slash", m_folder.Path() + "/album", true},
        {"folder named outside the code page", Utf8PathOf(m_folder, kCyrillicName), true},
        {"file", Utf8PathOf(m_folder, "track.mp3"), false},
        {"file with a trailing backslash", Utf8PathOf(m_folder, "track.mp3\\"), false},
        {"missing", Utf8PathOf(m_folder, "gone"), false},
        {"missing with a trailing backslash", Utf8PathOf(m_folder, "gone\\"), false},
        {"empty text", "", false},
        {"NUL byte after a folder's name", album + "\0\\gone"s, false},
        {"bytes that are not UTF-8", Utf8PathOf(m_folder, "\xff\xfe"), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.DirExists(row.path), row.expected);
    }
}

TEST_F(WindowsFileSystemTest, DriveRootIsAskedAboutWithItsBackslash) {
    // With a temporary folder below "C:\", drive is C, root is "C:\" and its first two characters
    // are "C:". The assertion stops the test if the path does not begin with a drive letter, as a
    // network path would not.
    const wchar_t drive = static_cast<wchar_t>(m_folder.Path().at(0));
    const std::string root = m_folder.Path().substr(0, 3);
    ASSERT_EQ(root.substr(1), ":\\");
    // "C:" alone is the drive's current folder, here one that is gone; "C:\" is still its root.
    const DriveCurrentFolderScope currentFolder(drive, std::wstring{drive} + L":\\no-such-folder");
    // If DirExists dropped the trailing backslash here, it would ask about the current folder set
    // above, which is missing, and the root would seem to be missing too.
    EXPECT_TRUE(m_fileSystem.DirExists(root));
    EXPECT_FALSE(m_fileSystem.DirExists(root.substr(0, 2)));
}

TEST_F(WindowsFileSystemTest, DirExistsRestoresTheErrorMode) {
    // A mode other than 0, so that a DirExists which merely reset the mode to the default would
    // fail the comparison.
    const UINT callersMode = SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
    const UINT before = SetErrorMode(callersMode);
    // Covers a folder that exists, one that does not and the root of a drive that may be absent.
    // The answers are ignored, as only the mode left behind matters.
    for (const std::string& path : {m_folder.Path(), Utf8PathOf(m_folder, "gone"), "Q:\\"s}) {
        SCOPED_TRACE(path);
        m_fileSystem.DirExists(path);
        EXPECT_EQ(GetErrorMode(), callersMode);
    }
    SetErrorMode(before);
}

TEST_F(WindowsFileSystemTest, FindEntriesListsEveryMatchingEntryInNaturalOrder) {
    for (const std::string& name :
         {"a.mp3"s, "b.MP3"s, "c.txt"s, "track10.mp3"s, "track2.mp3"s, "x.mp3x"s, "mp3"s,
          "hidden.mp3"s, "system.mp3"s, "read-only.mp3"s, kChineseName, kCyrillicName}) {
        AddUtf8File(m_folder, name, name);
    }
    // A folder whose name fits the pattern is expected in the listing as well, since entries are
    // not filtered by kind.
    AddUtf8Folder(m_folder, "d.mp3");
    SetFileAttributesW(Utf8Path(Utf8PathOf(m_folder, "hidden.mp3")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(Utf8Path(Utf8PathOf(m_folder, "system.mp3")).c_str(), FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesW(Utf8Path(Utf8PathOf(m_folder, "read-only.mp3")).c_str(),
                       FILE_ATTRIBUTE_READONLY);

    // The wildcard matches "x.mp3x" through its short name; the system gives the names in
    // byte order, "track10" before "track2".
    const Names everyMp3 = {"a.mp3",         "b.MP3",      "d.mp3",      "hidden.mp3",
                            "read-only.mp3", "system.mp3", "track2.mp3", "track10.mp3",
                            kCyrillicName,   kChineseName};
    struct {
        const char* name;
        std::string pattern;
        Names expected;
    } const cases[] = {
        {"every attribute and kind, exact extension, natural order, UTF-8 names",
         Utf8PathOf(m_folder, "*.mp3"), everyMp3},
        {"suffix written in capitals", Utf8PathOf(m_folder, "*.MP3"), everyMp3},
        {"another suffix", Utf8PathOf(m_folder, "*.txt"), {"c.txt"}},
        {"no match", Utf8PathOf(m_folder, "*.ogg"), {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.FindEntries(row.pattern), row.expected);
    }
    // DeleteFileW refuses a read-only file, so the attribute is cleared before the fixture's
    // folder goes away.
    SetFileAttributesW(Utf8Path(Utf8PathOf(m_folder, "read-only.mp3")).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileSystemTest, FindEntriesGivesNothingForPatternsItCannotList) {
    // This file exists, so the row without a wildcard comes out empty because of the pattern and
    // not for want of a file.
    AddUtf8File(m_folder, "a.mp3", "song");
    AddUtf8File(m_folder, "sub", "not a folder");

    struct {
        const char* name;
        std::string pattern;
    } const cases[] = {
        {"missing folder", Utf8PathOf(m_folder, "gone\\*.mp3")},
        {"file in place of the folder", Utf8PathOf(m_folder, "sub\\*.mp3")},
        {"no wildcard", Utf8PathOf(m_folder, "a.mp3")},
        {"no folder", "*.mp3"},
        {"NUL byte after a folder's name", m_folder.Path() + "\0\\*.mp3"s},
        {"bytes that are not UTF-8", Utf8PathOf(m_folder, "\xff\\*.mp3")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.FindEntries(row.pattern), Names{});
    }
}

// Load's listing: a file left under a temporary name is no row, and a folder that is not there
// says so instead of looking empty.
TEST_F(WindowsFileSystemTest, ListEntriesTellsLeftoversAndFailures) {
    AddUtf8Folder(m_folder, "music");
    AddUtf8File(m_folder, "music\\b.mp3", "song");
    // The temporary name also ends in ".mp3", as the first row's expected leftover shows. It
    // therefore fits the pattern, and only the form of the name can set it apart from a song.
    AddUtf8File(m_folder, "music\\" + TemporaryName(4711, 0), "song under a temporary name");
    AddUtf8File(m_folder, "music\\notes.txt", "notes");

    // In the first row "notes.txt" belongs to neither list, because it does not match the pattern.
    // In the last row the folder "music" does exist, yet a path without a wildcard is still
    // answered with NotFound.
    struct {
        const char* name;
        std::string pattern;
        Names names;
        Names leftovers;
        std::optional<ListingFailure> failure;
    } const cases[] = {
        {"songs and a temporary name",
         Utf8PathOf(m_folder, "music\\*.mp3"),
         {"b.mp3"},
         {".vantrel-4711-0.mp3"},
         std::nullopt},
        {"missing folder", Utf8PathOf(m_folder, "gone\\*.mp3"), {}, {}, ListingFailure::NotFound},
        {"not a pattern of ours", Utf8PathOf(m_folder, "music"), {}, {}, ListingFailure::NotFound},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const EntryListing listing = m_fileSystem.ListEntries(row.pattern);
        // Comparing all three parts also shows that a failed listing carries no names and that a
        // successful one carries no failure.
        EXPECT_EQ(listing.Names, row.names);
        EXPECT_EQ(listing.Leftovers, row.leftovers);
        EXPECT_EQ(listing.Failure, row.failure);
    }
}

}  // namespace
