// mp3vantrel-cli run as a user runs it, on real folders: what it prints, its exit status and
// what it leaves on disk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/TempFolder.h"

namespace {

// Four .mp3 files listed as "2 x", "10 x", "a", "b", and a text file that is never a row; each
// file holds its own name.
const FolderState kAlbum = {{"10 x.mp3", "10 x.mp3"},
                            {"2 x.mp3", "2 x.mp3"},
                            {"a.mp3", "a.mp3"},
                            {"b.mp3", "b.mp3"},
                            {"notes.txt", "notes.txt"}};

const std::string kAlbumRows =
    "2 x.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
    "10 x.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
    "a.mp3 -> 03_Artist_-_Title__kv71.mp3\n"
    "b.mp3 -> 04_Artist_-_Title__kv71.mp3\n";

const FolderState kAlbumRenamed = {{"01_Artist_-_Title__kv71.mp3", "2 x.mp3"},
                                   {"02_Artist_-_Title__kv71.mp3", "10 x.mp3"},
                                   {"03_Artist_-_Title__kv71.mp3", "a.mp3"},
                                   {"04_Artist_-_Title__kv71.mp3", "b.mp3"},
                                   {"notes.txt", "notes.txt"}};

TEST(CliRun, PreviewsByDefaultAndRenamesOnlyWithApply) {
    const std::string collide = "--template=%artist%.mp3";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        FolderState after;
    } cases[] = {
        {"preview", {"@"}, 0, kAlbumRows + "in all, 1 folder: 4 to rename, 0 would fail\n",
         kAlbum},
        {"quiet preview", {"--quiet", "@"}, 0, "", kAlbum},
        {"apply", {"--apply", "@"}, 0, kAlbumRows + "in all, 1 folder: 4 renamed, 0 failed\n",
         kAlbumRenamed},
        {"apply, options after the folder", {"@", "--apply"}, 0,
         kAlbumRows + "in all, 1 folder: 4 renamed, 0 failed\n", kAlbumRenamed},
        {"quiet apply", {"-q", "--apply", "@"}, 0, "", kAlbumRenamed},
        {"preview of rows that would fail", {collide, "@"}, 1,
         "2 x.mp3 -> Artist.mp3\n"
         "10 x.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "a.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "b.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "in all, 1 folder: 1 to rename, 3 would fail\n",
         kAlbum},
        {"apply with rows that fail", {"--apply", collide, "@"}, 1,
         "2 x.mp3 -> Artist.mp3\n"
         "10 x.mp3 -> Artist.mp3  (failed: a file named Artist.mp3 already exists; nothing "
         "was replaced)\n"
         "a.mp3 -> Artist.mp3  (failed: a file named Artist.mp3 already exists; nothing was "
         "replaced)\n"
         "b.mp3 -> Artist.mp3  (failed: a file named Artist.mp3 already exists; nothing was "
         "replaced)\n"
         "in all, 1 folder: 1 renamed, 3 failed\n",
         {{"10 x.mp3", "10 x.mp3"},
          {"Artist.mp3", "2 x.mp3"},
          {"a.mp3", "a.mp3"},
          {"b.mp3", "b.mp3"},
          {"notes.txt", "notes.txt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder album;
        MakeState(album.Path(), kAlbum);
        const CliResult result = RunCli(WithFolder(c.arguments, album.Path()));
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Out, c.out);
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(StateOf(album.Path()), c.after);
    }
}

TEST(CliRun, JsonKeepsEveryByteOfNamesThatAreNotUtf8) {
    // Latin-1 names: the text of each gets U+FFFD for the byte E9, base64 keeps the bytes. The
    // folder is named relative to the working folder, as a user in a shell names it.
    const TempFolder root;
    root.AddFolder("d\xE9");
    MakeState(root.PathOf("d\xE9"), {{"caf\xE9.mp3", "1"}, {"ok.mp3", "2"}});
    const std::string folder = "\"folder\":\"d\xEF\xBF\xBD\",\"folder_base64\":\"ZOk=\"";
    const std::string cafe = "\"old\":\"caf\xEF\xBF\xBD.mp3\",\"old_base64\":\"Y2Fm6S5tcDM=\"";
    const std::string refused =
        "\"new\":\"\xEF\xBF\xBD\\\"/.mp3\",\"new_base64\":\"wCIvLm1wMw==\",\"state\":\"failed\","
        "\"reason\":\"the name holds \\\"/\\\", which would move the file into another folder\"}\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {"preview",
         {"--json", "d\xE9"},
         0,
         "{" + folder + "," + cafe +
             ",\"new\":\"01_Artist_-_Title__kv71.mp3\",\"state\":\"ready\",\"reason\":null}\n"
             "{" +
             folder +
             ",\"old\":\"ok.mp3\",\"new\":\"02_Artist_-_Title__kv71.mp3\",\"state\":\"ready\","
             "\"reason\":null}\n"
             "{\"summary\":{\"mode\":\"preview\",\"stopped\":false,\"folders\":[{" +
             folder +
             ",\"ready\":2,\"unchanged\":0,\"would_fail\":0}],\"total\":{\"folders\":1,"
             "\"ready\":2,\"unchanged\":0,\"would_fail\":0}}}\n"},
        {"apply: a new name that is not UTF-8, a reason with quotes",
         {"--json", "--apply", "--artist=\xC0\"/", "--template=%artist%.mp3", "d\xE9"},
         1,
         "{" + folder + "," + cafe + "," + refused + "{" + folder + ",\"old\":\"ok.mp3\"," +
             refused + "{\"summary\":{\"mode\":\"apply\",\"stopped\":false,\"folders\":[{" +
             folder +
             ",\"renamed\":0,\"unchanged\":0,\"failed\":2,\"not_attempted\":0}],\"total\":{"
             "\"folders\":1,\"renamed\":0,\"unchanged\":0,\"failed\":2,\"not_attempted\":0}}}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(c.arguments, root.Path());
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Out, c.out);
        EXPECT_EQ(result.Err, "");
    }
}

}  // namespace
