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
    {"no trailing separator", "/music/album", "/music/album/", "/music/album"},
    {"one trailing separator", "/music/album/", "/music/album/", "/music/album"},
    {"two trailing separators lose only one", "/music/album//", "/music/album//", "/music/album/"},
    {"relative name", "album", "album/", "album"},
    {"root stays the root", "/", "/", "/"},
    {"double root becomes the root", "//", "//", "/"},
    {"backslash is an ordinary character", "album\\", "album\\/", "album\\"},
};

TEST(PathTextTest, AddsAndRemovesOneTrailingSeparator) {
    for (const PathCase& row : kPathCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AddBackslash(row.path), row.withSeparator);
        EXPECT_EQ(RemoveBackslash(row.path), row.withoutSeparator);
    }
}

}  // namespace
