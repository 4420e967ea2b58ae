/*
 * Checks the helpers that add or remove one separator at the end of a path, tell a whole path from
 * a relative one, and make a relative one whole. Each table has its own rows for Windows and for
 * other systems, because the separator and the form of a root differ between them.
 */
#include "fileops/PathText.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    const char* path;
    // A path that already ends in a separator gets no second one. An empty path stays empty,
    // because a lone separator would turn no folder at all into the root.
    const char* withSeparator;
    // At most one separator comes off, so "/music/album//" still ends in one. "/" is kept, since
    // nothing of the root would be left without it. On Windows "C:\" does become "C:", which means
    // the drive's current folder until a separator is put back.
    const char* withoutSeparator;
};

// Both helpers on the same inputs: each row is one path and what each helper makes of it.
constexpr PathCase kPathCases[] = {
    {"empty text", "", "", ""},
#ifdef _WIN32
    {"no trailing separator", "C:\\TEMP", "C:\\TEMP\\", "C:\\TEMP"},
    {"one trailing separator", "C:\\TEMP\\", "C:\\TEMP\\", "C:\\TEMP"},
    {"two trailing separators lose only one", "C:\\TEMP\\\\", "C:\\TEMP\\\\", "C:\\TEMP\\"},
    {"relative name", "album", "album\\", "album"},
    {"drive root loses its backslash", "C:\\", "C:\\", "C:"},
    {"slash is an ordinary character", "album/", "album/\\", "album/"},
#else
    {"no trailing separator", "/music/album", "/music/album/", "/music/album"},
    {"one trailing separator", "/music/album/", "/music/album/", "/music/album"},
    {"two trailing separators lose only one", "/music/album//", "/music/album//", "/music/album/"},
    {"relative name", "album", "album/", "album"},
    {"root stays the root", "/", "/", "/"},
    {"double root becomes the root", "//", "//", "/"},
    {"backslash is an ordinary character", "album\\", "album\\/", "album\\"},
#endif
};

TEST(PathTextTest, AddsAndRemovesOneTrailingSeparator) {
    for (const PathCase& row : kPathCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AddBackslash(row.path), row.withSeparator);
        EXPECT_EQ(RemoveBackslash(row.path), row.withoutSeparator);
    }
}

// A folder the user typed, as a whole path from the current folder worked out from the text;
// on Windows the system works it out, and only the test of a whole path is the program's.
TEST(PathTextTest, MakesAPathWholeFromItsTextAlone) {
    const struct {
        const char* name;
        // The folder a relative path is joined to: "/home/u/music" with "../other/a" loses "music"
        // and gives "/home/u/other/a". A whole path does not use it.
        const char* current;
        const char* path;
        bool absolute;  // as typed
        const char* whole;
    } rows[] = {
        {"empty text", "/home/u", "", false, ""},
#ifdef _WIN32
        {"relative name", "C:\\Users\\u", "album", false, "C:\\Users\\u\\album"},
        {"slashes as separators", "C:\\u", "a/b/../c", false, "C:\\u\\a\\c"},
        {"dot dot stops at the drive's root", "C:\\", "..\\..\\a", false, "C:\\a"},
        {"the drive's root", "C:\\u", "D:\\", true, "D:\\"},
        {"a share's root is never climbed", "C:\\", "\\\\srv\\share\\x\\..\\..\\y", true,
         "\\\\srv\\share\\y"},
#else
        {"relative name", "/home/u", "album", false, "/home/u/album"},
        {"dots and doubled separators", "/home/u", "./a//b/./", false, "/home/u/a/b"},
        {"the current folder itself", "/home/u", ".", false, "/home/u"},
        {"dot dot takes off the part before it", "/home/u/music", "../other/a", false,
         "/home/u/other/a"},
        {"dot dot never climbs above the root", "/", "../../a", false, "/a"},
        {"a whole path is tidied only", "/home/u", "/x/y/../z/", true, "/x/z"},
        {"the root", "/home/u", "/", true, "/"},
        {"a backslash is part of a name", "/home/u", "a\\..", false, "/home/u/a\\.."},
#endif
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsAbsolutePath(row.path), row.absolute);
#ifndef _WIN32
        // Taking ".." off as text can give another folder than the system would open when the part
        // before it is a symbolic link.
        EXPECT_EQ(LexicallyAbsolute(row.current, row.path), row.whole);
#endif
    }
}

}  // namespace
