// --from-tags and --from-names fill the rows before the names are built, as the window's fills
// do: real tagged MP3 files and old names read with a pattern.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(CliFill, RowsAreFilledBeforeTheirNamesAreBuilt) {
    const TempFolder album;
    WriteTaggedMp3(album.PathOf("a.mp3"), {"3/12", "Nobody", "Intro (Club Mix)"}, 4,
                   Id3Encoding::Utf8);
    album.AddFile("b.mp3", "no tag here");
    album.AddFile("c 01 - A_B - T.mp3", "");
    album.AddFile("c 04 - Portishead - Glory Box (Radio Edit).mp3", "");
    const std::string byPattern = "c %track% - %artist% - %title%.mp3";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"from tags; a file without a tag keeps its row's cells",
         {"--from-tags"},
         "a.mp3 -> 03_Nobody_-_Intro__Club_Mix_kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 03_Artist_-_Title__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Artist_-_Title__kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
        // Spaces stay spaces in the new names, so the two readings of "_" show.
        {"from names, underscores read as spaces",
         {"--from-names", byPattern, "--no-spaces-to-underscores"},
         "a.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 01_A B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Portishead_-_Glory Box__Radio "
         "Edit_kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
        {"from names, underscores kept",
         {"--from-names=" + byPattern, "--no-underscores-as-spaces", "--no-spaces-to-underscores"},
         "a.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 01_A_B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Portishead_-_Glory Box__Radio "
         "Edit_kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
        {"tags first, then names",
         {"--from-tags", "--from-names", byPattern},
         "a.mp3 -> 03_Nobody_-_Intro__Club_Mix_kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 01_A_B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> "
         "04_Portishead_-_Glory_Box__Radio_Edit_kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(album.Path());
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Out, c.out);
        EXPECT_EQ(result.Err, "");
    }
}

}  // namespace
