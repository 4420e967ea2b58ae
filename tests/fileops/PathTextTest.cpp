#include "fileops/PathText.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* withSeparator;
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

}  // namespace
