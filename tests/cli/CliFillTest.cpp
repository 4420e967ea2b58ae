// --from-tags and --from-names fill the rows before the names are built, as the window's fills
// do: real tagged MP3 files and old names read with a pattern.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/Mp3Bytes.h"
#include "tests/support/StateHome.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"

namespace {

// A row that no fill could fill is left out with its reason, unless --keep-unfilled gives it
// the built-in texts.
TEST(CliFill, RowsAreFilledBeforeTheirNamesAreBuilt) {
    const TempFolder album;
    WriteTaggedMp3(album.PathOf("a.mp3"), {"3/12", "Nobody", "Intro (Club Mix)"}, 4,
                   Id3Encoding::Utf8);
    album.AddFile("b.mp3", "no tag here");
    album.AddFile("c 01 - A_B - T.mp3", MpegFrames(4));
    album.AddFile("c 04 - Portishead - Glory Box (Radio Edit).mp3", MpegFrames(4));
    const std::string byPattern = "c %track% - %artist% - %title%.mp3";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"from tags",
         {"--from-tags"},
         "a.mp3 -> 03_Nobody_-_Intro__Club_Mix_kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3  (left out: the file is not an MP3 file)\n"
         "c 01 - A_B - T.mp3 -> 03_Artist_-_Title__kv71.mp3  (left out: the file has no tag with a "
         "track, artist or title)\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Artist_-_Title__kv71.mp3  (left "
         "out: the file has no tag with a track, artist or title)\n"
         "in all, 1 folder: 1 to rename, 0 would fail, 3 left out: 2 no tag, 1 not MP3\n"},
        {"from tags, the unfilled rows kept",
         {"--from-tags", "--keep-unfilled"},
         "a.mp3 -> 03_Nobody_-_Intro__Club_Mix_kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 03_Artist_-_Title__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Artist_-_Title__kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
        // Spaces stay spaces in the new names, so the two readings of "_" show.
        {"from names, underscores read as spaces",
         {"--from-names", byPattern, "--no-spaces-to-underscores"},
         "a.mp3 -> 01_Artist_-_Title__kv71.mp3  (left out: the name does not match the pattern)\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3  (left out: the name does not match the pattern)\n"
         "c 01 - A_B - T.mp3 -> 01_A B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Portishead_-_Glory Box__Radio "
         "Edit_kv71.mp3\n"
         "in all, 1 folder: 2 to rename, 0 would fail, 2 left out: name not matched\n"},
        {"from names, underscores kept",
         {"--from-names=" + byPattern, "--no-underscores-as-spaces", "--no-spaces-to-underscores",
          "--keep-unfilled"},
         "a.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "c 01 - A_B - T.mp3 -> 01_A_B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> 04_Portishead_-_Glory Box__Radio "
         "Edit_kv71.mp3\n"
         "in all, 1 folder: 4 to rename, 0 would fail\n"},
        // A row either fill filled is in; one neither did gives the reason of the tags.
        {"tags first, then names",
         {"--from-tags", "--from-names", byPattern},
         "a.mp3 -> 03_Nobody_-_Intro__Club_Mix_kv71.mp3\n"
         "b.mp3 -> 02_Artist_-_Title__kv71.mp3  (left out: the file is not an MP3 file)\n"
         "c 01 - A_B - T.mp3 -> 01_A_B_-_T__kv71.mp3\n"
         "c 04 - Portishead - Glory Box (Radio Edit).mp3 -> "
         "04_Portishead_-_Glory_Box__Radio_Edit_kv71.mp3\n"
         "in all, 1 folder: 3 to rename, 0 would fail, 1 left out: not MP3\n"},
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

// The DJ's folder: the fields a tag writer put in real files name them, with the parts of the
// template whose fields a file lacks left out; the disk holds the new names afterwards.
TEST(CliFill, EveryFieldOfTheTagsNamesTheFiles) {
    const TempFolder crate;
    TagFields full{"1", "Daft Punk", "One More Time (Club Mix)"};
    full.AlbumArtist = "Various";
    full.Bpm = "123";
    full.Key = "8A";
    full.Album = "Discovery";
    WriteTaggedMp3(crate.PathOf("a.mp3"), full, 4, Id3Encoding::Utf8);
    WriteTaggedMp3(crate.PathOf("b.mp3"), {"2", "Air", "Playground Love"}, 3,
                   Id3Encoding::Utf16WithBom);
    const std::string templateText =
        "{%albumartist% - }%artist% - %title%{ (%remix%)}{ [%bpm% %key%]}.mp3";

    const CliResult result = RunCli({"--from-tags", "--apply", "--no-spaces-to-underscores",
                                     "--template", templateText, crate.Path()});

    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(crate.Names(), (std::vector<std::string>{
                                 "Air - Playground Love.mp3",
                                 "Various - Daft Punk - One More Time (Club Mix) [123 8A].mp3"}));
}

// The untagged folder a new user renames first: nothing is renamed, each row says why, and
// nothing failed.
TEST(CliFill, AnUntaggedFolderRenamesNothingAndSaysWhy) {
    const StateHome home;
    const TempFolder album;
    const FolderState untagged = {{"bonus - hidden track.mp3", "bonus"}, {"intro.mp3", "intro"}};
    MakeState(album.Path(), untagged);
    for (const std::string json : {"", "--json"}) {
        SCOPED_TRACE(json);
        std::vector<std::string> arguments = {"--from-tags", "--apply", album.Path()};
        if (!json.empty()) {
            arguments.push_back(json);
        }
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(StateOf(album.Path()), untagged);
        if (json.empty()) {
            EXPECT_NE(
                result.Out.find("in all, 1 folder: 0 renamed, 0 failed, 2 left out: not MP3\n"),
                std::string::npos)
                << result.Out;
        } else {
            EXPECT_NE(
                result.Out.find("\"old\":\"intro.mp3\",\"new\":\"02_Artist_-_Title__kv71.mp3\","
                                "\"state\":\"left_out\",\"reason\":\"the file is not an MP3 "
                                "file\"}"),
                std::string::npos)
                << result.Out;
            EXPECT_NE(result.Out.find("\"left_out\":2,\"left_out_reasons\":{\"not_mp3\":2}"),
                      std::string::npos)
                << result.Out;
        }
    }
}

// An ID3v1 tag has no character set of its own: its bytes are read in the user's, as the window
// reads them, and as Latin-1 where the locale says nothing (C, UTF-8).
TEST(CliFill, Id3v1TagsAreReadInTheLocalesCharacterSet) {
    const TempFolder locales;
    const std::string make =
        "localedef -i ru_RU -f CP1251 '" + locales.PathOf("ru_RU.CP1251") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "cannot make a CP1251 locale: " << make;
    const TempFolder album;
    // "Кино" in CP1251.
    album.AddFile("a.mp3", MpegFrames(4) + Id3v1Tag("\xCA\xE8\xED\xEE", "", 1));
    const struct {
        const char* name;
        std::vector<std::string> environment;
        std::string out;
    } cases[] = {
        {"a CP1251 locale",
         {"LOCPATH=" + locales.Path(), "LC_ALL=ru_RU.CP1251"},
         "a.mp3 -> Кино.mp3\n"},
        {"the C locale", {"LC_ALL=C"}, "a.mp3 -> \xC3\x8A\xC3\xA8\xC3\xAD\xC3\xAE.mp3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliStart start;
        start.Environment = c.environment;
        const CliResult result =
            RunCli({"--from-tags", "--template=%title%.mp3", album.Path()}, start);
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Out, c.out + "in all, 1 folder: 1 to rename, 0 would fail\n");
    }
}

}  // namespace
