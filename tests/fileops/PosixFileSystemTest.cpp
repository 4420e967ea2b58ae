/*
 * Runs PosixFileSystem against real files, folders and symbolic links in a temporary folder and
 * compares its answers with fixed tables. Each test first builds its entries through m_folder,
 * then queries m_fileSystem by full path or by a pattern of folder plus wildcard. The path queries
 * and the folder and entry listings are each tried on good input and on missing folders or files
 * in a folder's place. Most tables also hold paths with a NUL byte, which must not be cut short at
 * that byte.
 */
#include "fileops/posix/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "fileops/Leftovers.h"
#include "fileops/TemporaryName.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// The target is stored as text and not checked, so a link to a missing path is made without an
// error. The library takes the target first and the link second, the reverse of this helper's
// order.
void AddLink(const TempFolder& folder, const std::string& name, const std::string& target) {
    std::filesystem::create_symlink(target, folder.PathOf(name));
}

// GoogleTest builds a new fixture object for each test, so the entries one test adds are not there
// for the next.
class PosixFileSystemTest : public testing::Test {
protected:
    TempFolder m_folder;
    PosixFileSystem m_fileSystem;
};

TEST_F(PosixFileSystemTest, DirExistsOnlyForFolders) {
    m_folder.AddFolder("album");
    m_folder.AddFile("track.mp3");
    AddLink(m_folder, "album link", m_folder.PathOf("album"));
    AddLink(m_folder, "track link", m_folder.PathOf("track.mp3"));
    AddLink(m_folder, "dangling link", m_folder.PathOf("gone"));
    // Still the folder once resolved, but longer than the system accepts.
    std::string tooLong = m_folder.PathOf("album");
    // Each turn adds two characters that resolve to the same folder, until the text is over 5000
    // long; Linux takes at most 4096 with the closing NUL. A false answer therefore comes from the
    // length, not from a missing folder.
    while (tooLong.size() <= 5000) {
        tooLong += "/.";
    }

    // The NUL row needs the s suffix on its literal, which keeps the bytes after the NUL. Handed
    // to the system as a C string, that path would end at "album" and wrongly count as a folder.
    struct {
        const char* name;
        std::string path;
        bool expected;
    } const cases[] = {
        {"folder", m_folder.PathOf("album"), true},
        {"folder with trailing separator", m_folder.PathOf("album/"), true},
        {"symbolic link to a folder", m_folder.PathOf("album link"), true},
        {"root", "/", true},
        {"file", m_folder.PathOf("track.mp3"), false},
        {"file with trailing separator", m_folder.PathOf("track.mp3/"), false},
        {"symbolic link to a file", m_folder.PathOf("track link"), false},
        {"dangling symbolic link", m_folder.PathOf("dangling link"), false},
        {"missing", m_folder.PathOf("gone"), false},
        {"empty text", "", false},
        {"NUL byte after a folder's name", m_folder.PathOf("album") + "\0/gone"s, false},
        {"path too long", tooLong, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.DirExists(row.path), row.expected);
    }
}

// Links are followed before the kind is told, so a link to a folder is a Folder and a dangling one
// is Missing. A file itself is NotAFolder, but a path below it, such as "track.mp3/x", is Missing
// because no such entry can exist.
TEST_F(PosixFileSystemTest, KindOfPathTellsWhyAFolderCannotBeLoaded) {
    m_folder.AddFolder("album");
    m_folder.AddFile("track.mp3");
    AddLink(m_folder, "album link", m_folder.PathOf("album"));
    AddLink(m_folder, "dangling link", m_folder.PathOf("gone"));
    struct {
        const char* name;
        std::string path;
        PathKind expected;
    } const cases[] = {
        {"folder", m_folder.PathOf("album"), PathKind::Folder},
        {"symbolic link to a folder", m_folder.PathOf("album link"), PathKind::Folder},
        {"file", m_folder.PathOf("track.mp3"), PathKind::NotAFolder},
        {"missing", m_folder.PathOf("gone"), PathKind::Missing},
        {"below a file", m_folder.PathOf("track.mp3/x"), PathKind::Missing},
        {"dangling symbolic link", m_folder.PathOf("dangling link"), PathKind::Missing},
        {"NUL byte", m_folder.PathOf("album") + "\0"s, PathKind::Missing},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.KindOfPath(row.path), row.expected);
    }
}

// What a plan reads besides the names: each entry's inode number as a query of the entry
// itself gives it, and the stamp the folder opened for the batch gives while nothing changes.
TEST_F(PosixFileSystemTest, ListingsGiveTheInodesAndTheStampTheOpenedFolderGives) {
    m_folder.AddFile("a.mp3");
    m_folder.AddFile("cover.jpg");
    m_folder.AddFolder("sub");
    AddLink(m_folder, "link.mp3", m_folder.PathOf("a.mp3"));
    // lstat describes the link itself, where stat would follow "link.mp3" and give the inode of
    // "a.mp3". The check is an EXPECT because ASSERT macros cannot be used in a function that
    // returns a value.
    const auto inodeOf = [this](const std::string& name) {
        struct stat info {};
        EXPECT_EQ(lstat(m_folder.PathOf(name).c_str(), &info), 0);
        return static_cast<std::uint64_t>(info.st_ino);
    };
    // Taken once all entries exist. Adding or removing one between here and the listings below
    // could change the folder's stamp and break the comparisons.
    const std::optional<FolderStamp> opened = m_fileSystem.OpenFolder(m_folder.Path())->Stamp();
    if (!opened) {
        GTEST_SKIP() << "the temporary folder's drive gives no stamp";
    }

    const FolderEntries entries = m_fileSystem.ListFolder(m_folder.Path());
    EXPECT_EQ(entries.Stamp, opened);
    // Names and Inodes are parallel: the same index means the same entry. This has to stop the
    // test on a mismatch, or the loop could read past the end of Inodes.
    ASSERT_EQ(entries.Inodes.size(), entries.Names.size());
    for (std::size_t index = 0; index < entries.Names.size(); ++index) {
        SCOPED_TRACE(entries.Names[index]);
        EXPECT_EQ(entries.Inodes[index], inodeOf(entries.Names[index]));
    }

    // Only the matching names come with inodes. What the pattern leaves out goes to Others, and a
    // folder among it is named in Folders as well, as "sub" is.
    const EntryListing listing = m_fileSystem.ListEntries(m_folder.Path() + "/*.mp3");
    EXPECT_EQ(listing.Stamp, opened);
    EXPECT_EQ(listing.Names, (std::vector<std::string>{"a.mp3", "link.mp3"}));
    EXPECT_EQ(listing.Inodes, (std::vector<std::uint64_t>{inodeOf("a.mp3"), inodeOf("link.mp3")}));
    // A sorted copy is compared, so the test does not depend on the order of Others. Names is
    // compared as it comes, because its order is part of what is expected.
    std::vector<std::string> others = listing.Others;
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"cover.jpg", "sub"}));
    EXPECT_EQ(listing.Folders, std::vector<std::string>{"sub"});
}

// The folders have names ending in ".mp3" and one is hidden, so neither an ending nor a leading
// dot may decide what counts as a folder. A link counts by what it leads to: "album link.mp3" is a
// folder, "track link.mp3" and the dangling link are not.
TEST_F(PosixFileSystemTest, FindFoldersAndListFolderTellTheSubFoldersAndLinksToThem) {
    m_folder.AddFolder("album.mp3");
    m_folder.AddFolder(".hidden.mp3");
    m_folder.AddFile("track.mp3");
    AddLink(m_folder, "album link.mp3", m_folder.PathOf("album.mp3"));
    AddLink(m_folder, "track link.mp3", m_folder.PathOf("track.mp3"));
    AddLink(m_folder, "dangling link", m_folder.PathOf("gone"));
    // In plain byte order, to match the sorted results: "album link.mp3" precedes "album.mp3"
    // because a space (0x20) is less than a dot (0x2E).
    const std::vector<std::string> folders{".hidden.mp3", "album link.mp3", "album.mp3"};
    // A trailing separator on the folder must make no difference to either listing.
    for (const std::string& folder : {m_folder.Path(), m_folder.Path() + "/"}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> names = m_fileSystem.FindFolders(folder);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, folders);

        FolderEntries entries = m_fileSystem.ListFolder(folder);
        std::sort(entries.Names.begin(), entries.Names.end());
        EXPECT_EQ(entries.Names,
                  (std::vector<std::string>{".hidden.mp3", "album link.mp3", "album.mp3",
                                            "dangling link", "track link.mp3", "track.mp3"}));
        // Folders repeats a part of Names, so a sub-folder is expected in both lists.
        std::sort(entries.Folders.begin(), entries.Folders.end());
        EXPECT_EQ(entries.Folders, folders);
    }
    // Both calls answer with empty lists for a missing path and for a file, so a caller cannot
    // tell these from an empty folder by the lists alone.
    for (const char* notAFolder : {"gone", "track.mp3"}) {
        SCOPED_TRACE(notAFolder);
        EXPECT_TRUE(m_fileSystem.FindFolders(m_folder.PathOf(notAFolder)).empty());
        const FolderEntries entries = m_fileSystem.ListFolder(m_folder.PathOf(notAFolder));
        EXPECT_TRUE(entries.Names.empty());
        EXPECT_TRUE(entries.Folders.empty());
    }
}

// Natural order compares digits as numbers: "track2.mp3" comes before "track10.mp3", though plain
// byte order would put "track10.mp3" first.
TEST_F(PosixFileSystemTest, FindEntriesListsEveryMatchingEntryInNaturalOrder) {
    for (const char* name : {"a.mp3", "b.MP3", "c.txt", ".h.mp3", "track2.mp3", "track10.mp3",
                             "\xff\xfe.mp3", "x.mp3x", "mp3"}) {
        // Two names are near misses for "*.mp3": "x.mp3x" goes on after the suffix and "mp3" has
        // no dot. Only the "*" row expects them.
        m_folder.AddFile(name);
    }
    // A folder and a dangling link match by name just as files do; the search does not look at
    // what an entry is.
    m_folder.AddFolder("d.mp3");
    AddLink(m_folder, "e.mp3", m_folder.PathOf("gone"));

    struct {
        const char* name;
        std::string wildcard;
        std::vector<std::string> expected;
    } const cases[] = {
        {"suffix in any case, every kind of entry, bytes intact",
         "*.mp3",
         {".h.mp3", "a.mp3", "b.MP3", "d.mp3", "e.mp3", "track2.mp3", "track10.mp3",
          "\xff\xfe.mp3"}},
        {"suffix written in capitals",
         "*.MP3",
         {".h.mp3", "a.mp3", "b.MP3", "d.mp3", "e.mp3", "track2.mp3", "track10.mp3",
          "\xff\xfe.mp3"}},
        {"another suffix", "*.txt", {"c.txt"}},
        {"everything but . and ..",
         "*",
         {".h.mp3", "a.mp3", "b.MP3", "c.txt", "d.mp3", "e.mp3", "mp3", "track2.mp3", "track10.mp3",
          "x.mp3x", "\xff\xfe.mp3"}},
        {"no match", "*.ogg", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The results are compared unsorted, so a change of order fails as surely as a missing
        // name.
        EXPECT_EQ(m_fileSystem.FindEntries(m_folder.PathOf(row.wildcard)), row.expected);
    }
}

TEST_F(PosixFileSystemTest, FindEntriesGivesNothingForPatternsItCannotList) {
    m_folder.AddFile("a.mp3");
    // A file, despite its name: one row uses it where the pattern needs a folder.
    m_folder.AddFile("sub");

    struct {
        const char* name;
        // In the NUL row, a path cut at that byte would name the temporary folder itself, and
        // "a.mp3" would be found there. An empty result shows that the whole text was judged.
        std::string pattern;
    } const cases[] = {
        {"missing folder", m_folder.PathOf("gone/*.mp3")},
        {"file in place of the folder", m_folder.PathOf("sub/*.mp3")},
        {"no wildcard", m_folder.PathOf("a.mp3")},
        {"no folder", "*.mp3"},
        {"NUL byte after a folder's name", m_folder.Path() + "\0/gone/*.mp3"s},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_fileSystem.FindEntries(row.pattern), std::vector<std::string>{});
    }
}

TEST_F(PosixFileSystemTest, FindEntriesListsTheRoot) {
    // The first component of the temporary folder's path is certainly in the root.
    const std::string topFolder = m_folder.Path().substr(1, m_folder.Path().find('/', 1) - 1);
    const std::vector<std::string> names = m_fileSystem.FindEntries("/*");
    EXPECT_NE(std::find(names.begin(), names.end(), topFolder), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "."), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), ".."), names.end());
}

// Load's listing: what an interrupted rename left under a temporary name is no row, whatever
// the pattern, and a folder that cannot be listed says why instead of looking empty.
TEST_F(PosixFileSystemTest, ListEntriesTellsLeftoversAndFailures) {
    m_folder.AddFolder("music");
    m_folder.AddFile("music/b.mp3", "song");
    m_folder.AddFile("music/a.MP3", "song");
    // This name ends in ".mp3" and so matches the pattern, yet it must turn up in Leftovers and
    // not in Names.
    m_folder.AddFile("music/" + TemporaryName(4711, 0), "song under a temporary name");
    // Differs from the temporary name only by the missing leading dot, which is enough to make it
    // an ordinary row.
    m_folder.AddFile("music/vantrel-4711-0.mp3", "a user's file");
    m_folder.AddFile("music/notes.txt", "notes");
    // Only on a drive that renames by replacing is a marker a reservation; this is not one.
    m_folder.AddFile("music/held.mp3", ReservationMarker(1));
    m_folder.AddFile("file.mp3", "song");
    const struct {
        const char* name;
        std::string pattern;
        std::vector<std::string> names;
        std::vector<std::string> leftovers;
        // Empty means the folder was listed, even if nothing in it matched; otherwise it tells why
        // there was no listing.
        std::optional<ListingFailure> failure;
    } cases[] = {
        {"songs and a temporary name",
         m_folder.PathOf("music/*.mp3"),
         {"a.MP3", "b.mp3", "held.mp3", "vantrel-4711-0.mp3"},
         {".vantrel-4711-0.mp3"},
         std::nullopt},
        {"missing folder", m_folder.PathOf("gone/*.mp3"), {}, {}, ListingFailure::NotFound},
        {"a file, not a folder",
         m_folder.PathOf("file.mp3/*.mp3"),
         {},
         {},
         ListingFailure::NotAFolder},
        {"not a pattern of ours", m_folder.PathOf("music"), {}, {}, ListingFailure::NotFound},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const EntryListing listing = m_fileSystem.ListEntries(row.pattern);
        // "a.MP3" is expected before "b.mp3" although it was added later, so the order comes from
        // the listing and not from creation.
        EXPECT_EQ(listing.Names, row.names);
        EXPECT_EQ(listing.Leftovers, row.leftovers);
        EXPECT_EQ(listing.Failure, row.failure);
    }
}

}  // namespace
