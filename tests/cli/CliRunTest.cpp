// mp3vantrel-cli run as a user runs it, on real folders: what it prints, its exit status and
// what it leaves on disk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// Only the child changes its folder, so the test's own working folder stays as it was and relative
// names in the arguments resolve below the given one.
CliStart InFolder(const std::string& folder) {
    CliStart start;
    start.WorkingFolder = folder;
    return start;
}

// With this start the result's Out stays empty, as the text goes to the file; only the status,
// standard error and the disk can be checked.
CliStart IntoFile(const std::string& file) {
    CliStart start;
    start.OutputFile = file;
    return start;
}

// Four .mp3 files listed as "2 x", "10 x", "a", "b", and a text file that is never a row; each
// file holds its own name.
const FolderState kAlbum = {{"10 x.mp3", "10 x.mp3"},
                            {"2 x.mp3", "2 x.mp3"},
                            {"a.mp3", "a.mp3"},
                            {"b.mp3", "b.mp3"},
                            {"notes.txt", "notes.txt"}};

// The track number is the row's place in the listing, so "2 x" gets 01 and "10 x" gets 02. Preview
// and rename print the same rows and differ only in the summary after them, which is why the rows
// are kept apart from it.
const std::string kAlbumRows =
    "2 x.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
    "10 x.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
    "a.mp3 -> 03_Artist_-_Title__kv71.mp3\n"
    "b.mp3 -> 04_Artist_-_Title__kv71.mp3\n";

// The contents are the old names, so a comparison shows which file went where and not just which
// names exist: the file now called 02 must still hold "10 x.mp3".
const FolderState kAlbumRenamed = {{"01_Artist_-_Title__kv71.mp3", "2 x.mp3"},
                                   {"02_Artist_-_Title__kv71.mp3", "10 x.mp3"},
                                   {"03_Artist_-_Title__kv71.mp3", "a.mp3"},
                                   {"04_Artist_-_Title__kv71.mp3", "b.mp3"},
                                   {"notes.txt", "notes.txt"}};

// Each case checks the status, both outputs and the folder together. A preview has to leave the
// files as they were even when its rows would fail, and a rename with failing rows still moves the
// row that can be moved, yet ends with status 1.
TEST(CliRun, PreviewsByDefaultAndRenamesOnlyWithApply) {
    // The artist is the same in every row here, so all four rows ask for Artist.mp3. The first
    // listed, "2 x.mp3", gets the name and the other three are refused: 1 to rename and 3 that
    // would fail.
    const std::string collide = "--template=%artist%.mp3";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        FolderState after;
    } cases[] = {
        {"preview", {"@"}, 0, kAlbumRows + "in all, 1 folder: 4 to rename, 0 would fail\n", kAlbum},
        {"quiet preview", {"--quiet", "@"}, 0, "", kAlbum},
        {"apply",
         {"--apply", "@"},
         0,
         kAlbumRows + "in all, 1 folder: 4 renamed, 0 failed\n",
         kAlbumRenamed},
        {"apply, options after the folder",
         {"@", "--apply"},
         0,
         kAlbumRows + "in all, 1 folder: 4 renamed, 0 failed\n",
         kAlbumRenamed},
        {"quiet apply", {"-q", "--apply", "@"}, 0, "", kAlbumRenamed},
        {"preview of rows that would fail",
         {collide, "@"},
         1,
         "2 x.mp3 -> Artist.mp3\n"
         "10 x.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "a.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "b.mp3 -> Artist.mp3  (would fail: a row above also gets the name Artist.mp3)\n"
         "in all, 1 folder: 1 to rename, 3 would fail\n",
         kAlbum},
        {"apply with rows that fail",
         {"--apply", collide, "@"},
         1,
         "2 x.mp3 -> Artist.mp3\n"
         "10 x.mp3 -> Artist.mp3  (failed: a row above also gets the name Artist.mp3)\n"
         "a.mp3 -> Artist.mp3  (failed: a row above also gets the name Artist.mp3)\n"
         "b.mp3 -> Artist.mp3  (failed: a row above also gets the name Artist.mp3)\n"
         "in all, 1 folder: 1 renamed, 3 failed\n",
         {{"10 x.mp3", "10 x.mp3"},
          {"Artist.mp3", "2 x.mp3"},
          {"a.mp3", "a.mp3"},
          {"b.mp3", "b.mp3"},
          {"notes.txt", "notes.txt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since the --apply cases change theirs.
        const TempFolder album;
        MakeState(album.Path(), kAlbum);
        // Every case names the files with the built-in artist and title, on purpose.
        std::vector<std::string> arguments = WithFolder(c.arguments, album.Path());
        // Added after the folder, which relies on options being accepted there. Without it the
        // preview would warn on standard error and the rename would be refused.
        arguments.push_back("--defaults");
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Out, c.out);
        // Rows that fail are reported next to the row on standard output, so standard error stays
        // empty even in the cases with status 1.
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(StateOf(album.Path()), c.after);
    }
}

// The base64 fields appear only beside names that are not valid UTF-8: "ok.mp3" has none, while
// the folder and the "caf" file do. A script can therefore read the plain field unless its base64
// partner is present.
TEST(CliRun, JsonKeepsEveryByteOfNamesThatAreNotUtf8) {
    // Latin-1 names: the text of each gets U+FFFD for the byte E9, base64 keeps the bytes. The
    // folder is named relative to the working folder, as a user in a shell names it.
    const TempFolder root;
    // The byte E9 on its own is not valid UTF-8, but a Linux file name may hold any bytes except a
    // slash and a null.
    root.AddFolder("d\xE9");
    MakeState(root.PathOf("d\xE9"), {{"caf\xE9.mp3", "1"}, {"ok.mp3", "2"}});
    // The two bytes 64 E9 encode to "ZOk=", while the text field shows the three bytes EF BF BD,
    // which are U+FFFD, in place of E9.
    const std::string folder = "\"folder\":\"d\xEF\xBF\xBD\",\"folder_base64\":\"ZOk=\"";
    const std::string cafe = "\"old\":\"caf\xEF\xBF\xBD.mp3\",\"old_base64\":\"Y2Fm6S5tcDM=\"";
    // The artist is the byte C0, a quote and a slash, so the template makes a name of C0, a quote,
    // a slash and ".mp3". The quote has to be escaped in the JSON, both in the name and in the
    // reason. Both rows get this same name, but the reason given is the slash and not the clash.
    // The piece closes its row's object and line, so the next row can follow directly.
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
         {"--json", "--defaults", "d\xE9"},
         0,
         "{" + folder + "," + cafe +
             ",\"new\":\"01_Artist_-_Title__kv71.mp3\",\"state\":\"ready\",\"reason\":null}\n"
             "{" +
             folder +
             ",\"old\":\"ok.mp3\",\"new\":\"02_Artist_-_Title__kv71.mp3\",\"state\":\"ready\","
             "\"reason\":null}\n"
             "{\"summary\":{\"mode\":\"preview\",\"stopped\":false,\"folders\":[{" +
             folder +
             ",\"ready\":2,\"unchanged\":0,\"would_fail\":0,\"left_out\":0,\"left_out_reasons\":{}}"
             "],\"total\":{"
             "\"folders\":1,\"ready\":2,\"unchanged\":0,\"would_fail\":0,\"left_out\":0,\"left_out_"
             "reasons\":{}}}}\n"},
        {"apply: a new name that is not UTF-8, a reason with quotes",
         {"--json", "--apply", "--artist=\xC0\"/", "--template=%artist%.mp3", "d\xE9"},
         1,
         "{" + folder + "," + cafe + "," + refused + "{" + folder + ",\"old\":\"ok.mp3\"," +
             refused + "{\"summary\":{\"mode\":\"apply\",\"stopped\":false,\"folders\":[{" +
             folder +
             ",\"renamed\":0,\"unchanged\":0,\"failed\":2,\"not_attempted\":0,\"left_out\":0,"
             "\"left_out_reasons\":{}}],"
             "\"total\":{\"folders\":1,\"renamed\":0,\"unchanged\":0,\"failed\":2,"
             "\"not_attempted\":0,\"left_out\":0,\"left_out_reasons\":{}}}}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder argument is relative, so the child must start in the root. The cases can
        // share that root because neither changes it: one is a preview, and in the other both rows
        // are refused.
        const CliResult result = RunCli(c.arguments, InFolder(root.Path()));
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Out, c.out);
        EXPECT_EQ(result.Err, "");
    }
}

// Every case is a preview of one file, so the folder stays the same throughout and the track is
// 01. The case that keeps triple underscores shows two effects: the artist A___B stays as given,
// and three underscores also stand before kv71, where the starting values end up with two.
TEST(CliRun, NamingOptionsReachTheNewName) {
    const TempFolder album;
    album.AddFile("x.mp3");
    // The remix is empty here, so this template brings out several rules at once. Filled with "A
    // B" and "T" it reads "A  B - T ().mp3". Dropping the parentheses gives "A  B - T .mp3",
    // underscores for spaces give "A__B_-_T_.mp3", and dropping the last underscore gives
    // "A__B_-_T.mp3". The cases that switch one rule off show the name with that step left out.
    const std::string spaced = "--template=%artist% - %title% (%remix%).mp3";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string newName;
    } cases[] = {
        {"starting values", {"--defaults"}, "01_Artist_-_Title__kv71.mp3"},
        {"group tag", {"--defaults", "--group-id", "qy"}, "01_Artist_-_Title__qy.mp3"},
        {"double underscores to single",
         {"--defaults", "--group-id=qy", "--double-underscores-to-single"},
         "01_Artist_-_Title_qy.mp3"},
        {"triple underscores kept",
         {"--artist=A___B", "--no-triple-underscores-to-double"},
         "01_A___B_-_Title___kv71.mp3"},
        {"artist and title with every rule on",
         {spaced, "--artist", "A  B", "--title=T"},
         "A__B_-_T.mp3"},
        {"spaces kept",
         {spaced, "--artist=A  B", "--title=T", "--no-spaces-to-underscores"},
         "A  B - T .mp3"},
        {"lower case", {spaced, "--artist=A  B", "--title=T", "--lowercase"}, "a__b_-_t.mp3"},
        {"empty parentheses kept",
         {spaced, "--artist=A  B", "--title=T", "--no-remove-empty-parentheses"},
         "A__B_-_T_().mp3"},
        {"underscore before the extension kept",
         {spaced, "--artist=A  B", "--title=T", "--no-drop-underscore-before-extension"},
         "A__B_-_T_.mp3"},
        {"the last of two contrary options counts",
         {"--lowercase", "--no-lowercase", "--title=T"},
         "01_Artist_-_T__kv71.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(album.Path());
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, 0);
        // The whole output is compared, so a stray line fails the case as surely as a wrong name.
        EXPECT_EQ(result.Out,
                  "x.mp3 -> " + c.newName + "\nin all, 1 folder: 1 to rename, 0 would fail\n");
        // Each case gives --defaults, an artist or a title, and any of these is enough to keep the
        // warning about built-in values away.
        EXPECT_EQ(result.Err, "");
    }
}

// The new names sort in the same order as the old ones did, so each file is planned to get the
// name it already has. Such a row counts as unchanged, not as a clash with itself or a failure.
TEST(CliRun, ASecondApplyFindsNothingToDo) {
    const TempFolder album;
    MakeState(album.Path(), kAlbum);
    // An ASSERT, because the second run means nothing unless the first has renamed the files.
    ASSERT_EQ(RunCli({"--apply", "--defaults", album.Path()}).Status, 0);

    const CliResult again = RunCli({"--apply", "--defaults", album.Path()});
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(again.Out,
              "01_Artist_-_Title__kv71.mp3 -> 01_Artist_-_Title__kv71.mp3  (unchanged)\n"
              "02_Artist_-_Title__kv71.mp3 -> 02_Artist_-_Title__kv71.mp3  (unchanged)\n"
              "03_Artist_-_Title__kv71.mp3 -> 03_Artist_-_Title__kv71.mp3  (unchanged)\n"
              "04_Artist_-_Title__kv71.mp3 -> 04_Artist_-_Title__kv71.mp3  (unchanged)\n"
              "in all, 1 folder: 0 renamed, 4 unchanged, 0 failed\n");
    // The contents still match, so the files were not swapped among themselves either.
    EXPECT_EQ(StateOf(album.Path()), kAlbumRenamed);
}

// The window's Preview warnings, on standard error before the rows: words that are no
// placeholders, then how many new names look wrong, left-out rows' names among them.
TEST(CliRun, WarnsAboutTheTemplateAsTheWindowDoes) {
    const TempFolder album;
    // The hidden file is row 1 and is left out of the rename, yet its new name counts in the
    // warnings; that is where the 2 comes from. In the case with one hidden name, the titles read
    // from the files are ".a" and "b", which give ".a01.mp3" and "b02.mp3", so only the first
    // starts with a dot.
    MakeState(album.Path(), {{".a.mp3", "a"}, {"b.mp3", "b"}});
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"a placeholder in other letter case",
         {"--template=%Artist%-%track%.mp3"},
         "mp3vantrel-cli: warning: %Artist% is not a placeholder; did you mean %artist%?\n"},
        {"a misspelt one, once for two uses",
         {"--template=%trak%%track%%trak%.mp3"},
         "mp3vantrel-cli: warning: %trak% is not a placeholder; did you mean %track%?\n"},
        {"only placeholders", {"--template=%track%.mp3"}, ""},
        {"new names without .mp3",
         {"--template=%track%"},
         "mp3vantrel-cli: warning: 2 new names without .mp3\n"},
        {"hidden new names",
         {"--template=.%track%.mp3"},
         "mp3vantrel-cli: warning: 2 new names start with a dot (hidden)\n"},
        // The hidden file is left out, so the two names of blanks are no conflict.
        {"new names of blanks only",
         {"--template=%remix%  ", "--no-spaces-to-underscores"},
         "mp3vantrel-cli: warning: 2 new names of blanks only\n"},
        {"one new name hidden",
         {"--template=%title%%track%.mp3", "--from-names=%title%.mp3"},
         "mp3vantrel-cli: warning: 1 new name starts with a dot (hidden)\n"},
        {"a word and a name",
         {"--template=%Track%%track%"},
         "mp3vantrel-cli: warning: %Track% is not a placeholder; did you mean %track%?\n"
         "mp3vantrel-cli: warning: 2 new names without .mp3\n"},
        {"quiet", {"--quiet", "--template=%Artist%%track%"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(album.Path());
        const CliResult result = RunCli(arguments);
        // Warnings leave the status at 0. They are advice about the names, not rows that would
        // fail.
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Err, c.err);
        // The cases are previews and share one folder, so this also makes sure that the next case
        // starts from the same two files.
        EXPECT_EQ(StateOf(album.Path()), FolderState({{".a.mp3", "a"}, {"b.mp3", "b"}}));
    }
}

// Names made of the built-in "Artist" and "Title" for every file are a surprise no user wants:
// a preview warns, and a rename waits for --defaults.
TEST(CliRun, TheBuiltInArtistAndTitleRenameOnlyWithDefaults) {
    // These lines are expected only when neither --defaults, an artist, a title nor a fill is
    // given and the template uses the built-in values.
    const std::string warning =
        "mp3vantrel-cli: every row uses the built-in artist and title; --from-tags, --from-names "
        "or --artist/--title fill them\n";
    // A refused rename prints the warning first and then why nothing happened. With -q the preview
    // drops the warning, but the rename still prints both lines, so that its status 2 is
    // explained.
    const std::string refusal =
        warning + "mp3vantrel-cli: nothing was renamed: add --defaults to rename with them\n";
    const FolderState one = {{"x.mp3", "x"}};
    const FolderState renamed = {{"01_Artist_-_Title__kv71.mp3", "x"}};
    // What counts is that a value was given, not what it is: --artist=Artist makes the same name
    // as the built-in value and is still accepted. One of the two is enough, as is a fill that
    // reads only the title. A template without either placeholder needs no consent at all.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string err;
        FolderState after;
    } cases[] = {
        {"preview", {}, 0, warning, one},
        {"quiet preview", {"-q"}, 0, "", one},
        {"rename", {"--apply"}, 2, refusal, one},
        {"quiet rename", {"--apply", "-q"}, 2, refusal, one},
        {"rename meant", {"--apply", "--defaults"}, 0, "", renamed},
        {"the built-in artist given", {"--apply", "--artist=Artist"}, 0, "", renamed},
        {"a title given", {"--apply", "--title=Title"}, 0, "", renamed},
        {"a template without them",
         {"--apply", "--template=%track%.mp3"},
         0,
         "",
         {{"01.mp3", "x"}}},
        {"a fill",
         {"--apply", "--from-names=%title%.mp3"},
         0,
         "",
         {{"01_Artist_-_x__kv71.mp3", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder album;
        MakeState(album.Path(), one);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(album.Path());
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Err, c.err);
        // In the refused cases the file must still have its old name, so the refusal has to come
        // before the first move.
        EXPECT_EQ(StateOf(album.Path()), c.after);
    }
}

// Said as the window's load says it, and no failure.
TEST(CliRun, AFolderWithoutMp3FilesIsReported) {
    const TempFolder empty;
    // The folder is not empty; it just holds nothing that ends in .mp3, so the run must report the
    // missing .mp3 files and not an empty folder.
    empty.AddFile("cover.jpg");
    const CliResult result = RunCli({"--apply", "--defaults", empty.Path()});
    // Finding nothing to rename is no failure, even with --apply. The summary still goes to
    // standard output and the note to standard error.
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "in all, 1 folder: 0 files listed\n");
    EXPECT_EQ(result.Err, "mp3vantrel-cli: no .mp3 files in " + empty.Path() + "\n");
}

// Every usage error: status 2, one line on standard error, nothing printed or renamed.
// A folder and a hidden file whose names end in ".mp3" are listed but left alone, unless asked
// for; the other rows keep the numbers they have among all the listed ones.
TEST(CliRun, FoldersAndHiddenFilesAreLeftOutUnlessIncluded) {
    // Listed as ".hidden", "song", "Sub Album", without regard to letter case. The song is the
    // only row renamed by default and still gets 02, because the left-out hidden file keeps number
    // 01.
    const FolderState folder = {
        {".hidden.mp3", "hidden"}, {"Sub Album.mp3", "<folder>"}, {"song.mp3", "song"}};
    // Left-out rows are printed with the name they would get and are counted by reason in the
    // summary, in text and in JSON alike. The last case shows that --include-hidden takes in the
    // folder as well as the hidden file: all three are renamed, and the folder remains a folder
    // under its new name.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
        FolderState after;
    } cases[] = {
        {"preview",
         {"@"},
         ".hidden.mp3 -> 01_Artist_-_Title__kv71.mp3  (left out: a hidden file)\n"
         "song.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "Sub Album.mp3 -> 03_Artist_-_Title__kv71.mp3  (left out: a folder, not a file)\n"
         "in all, 1 folder: 1 to rename, 0 would fail, 2 left out: 1 folder, 1 hidden\n",
         folder},
        {"rename",
         {"--apply", "@"},
         ".hidden.mp3 -> 01_Artist_-_Title__kv71.mp3  (left out: a hidden file)\n"
         "song.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "Sub Album.mp3 -> 03_Artist_-_Title__kv71.mp3  (left out: a folder, not a file)\n"
         "in all, 1 folder: 1 renamed, 0 failed, 2 left out: 1 folder, 1 hidden\n",
         {{".hidden.mp3", "hidden"},
          {"Sub Album.mp3", "<folder>"},
          {"02_Artist_-_Title__kv71.mp3", "song"}}},
        {"JSON",
         {"--json", "@"},
         "{\"folder\":\"@\",\"old\":\".hidden.mp3\",\"new\":\"01_Artist_-_Title__kv71.mp3\","
         "\"state\":\"left_out\",\"reason\":\"a hidden file\"}\n"
         "{\"folder\":\"@\",\"old\":\"song.mp3\",\"new\":\"02_Artist_-_Title__kv71.mp3\","
         "\"state\":\"ready\",\"reason\":null}\n"
         "{\"folder\":\"@\",\"old\":\"Sub Album.mp3\",\"new\":\"03_Artist_-_Title__kv71.mp3\","
         "\"state\":\"left_out\",\"reason\":\"a folder, not a file\"}\n"
         "{\"summary\":{\"mode\":\"preview\",\"stopped\":false,\"folders\":[{\"folder\":\"@\","
         "\"ready\":1,\"unchanged\":0,\"would_fail\":0,\"left_out\":2,\"left_out_reasons\":{"
         "\"folder\":1,\"hidden\":1}}],"
         "\"total\":{\"folders\":1,"
         "\"ready\":1,\"unchanged\":0,\"would_fail\":0,\"left_out\":2,"
         "\"left_out_reasons\":{\"folder\":1,\"hidden\":1}}}}\n",
         folder},
        {"included",
         {"--include-hidden", "--apply", "@"},
         ".hidden.mp3 -> 01_Artist_-_Title__kv71.mp3\n"
         "song.mp3 -> 02_Artist_-_Title__kv71.mp3\n"
         "Sub Album.mp3 -> 03_Artist_-_Title__kv71.mp3\n"
         "in all, 1 folder: 3 renamed, 0 failed\n",
         {{"01_Artist_-_Title__kv71.mp3", "hidden"},
          {"02_Artist_-_Title__kv71.mp3", "song"},
          {"03_Artist_-_Title__kv71.mp3", "<folder>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder album;
        MakeState(album.Path(), folder);
        // Every case names the files with the built-in artist and title, on purpose.
        std::vector<std::string> arguments = WithFolder(c.arguments, album.Path());
        arguments.push_back("--defaults");
        const CliResult result = RunCli(arguments);
        // Left-out rows do not raise the status. Standard error is not compared here, only shown
        // when the status is wrong.
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Out, WithFolder(c.out, album.Path()));
        EXPECT_EQ(StateOf(album.Path()), c.after);
    }
}

// Several cases carry --apply, so a mistake noticed only after the work had begun would show up as
// renamed files. All cases use one folder, as none of them may change it.
TEST(CliRun, BadUsageRenamesNothing) {
    const TempFolder album;
    MakeState(album.Path(), kAlbum);
    // A path inside the album that is never created. It holds the real folder already, so it needs
    // no "@" in the arguments or in the message.
    const std::string missing = album.PathOf("no such folder");
    // The options that lack a value stand last, after the folder, so that there is nothing behind
    // them to be taken as the value.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {"unknown option", {"--apply", "--frobnicate", "@"}, "unknown option: --frobnicate"},
        {"unknown option with a value", {"--frob=1", "@"}, "unknown option: --frob"},
        {"unknown short option", {"-x", "@"}, "unknown option: -x"},
        {"option without its value",
         {"--apply", "@", "--template"},
         "option --template needs a value"},
        {"no folder", {"--apply"}, "no folder given (try --help)"},
        {"a folder that does not exist", {"--apply", "@", missing}, "no such folder: " + missing},
        {"a file named as a folder", {"--apply", "@/a.mp3"}, "not a folder: @/a.mp3"},
        {"finish and roll back together",
         {"--finish", "--roll-back", "@"},
         "--finish and --roll-back exclude each other"},
        {"undo with finish",
         {"--undo", "--finish", "@"},
         "--undo cannot be combined with --finish or --roll-back"},
        {"fill from names without a pattern",
         {"@", "--from-names"},
         "option --from-names needs a value"},
        {"recursive roll back",
         {"--roll-back", "-r", "@"},
         "--recursive cannot be combined with --finish or --roll-back"},
        {"recursive finish",
         {"-r", "--finish", "@"},
         "--recursive cannot be combined with --finish or --roll-back"},
        {"list and apply",
         {"--list", "--apply", "@"},
         "--list shows the journals only: not with --undo, --finish, --roll-back or --apply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = RunCli(WithFolder(c.arguments, album.Path()));
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, "");
        // Compared in full, so a second message or a usage text after the first line would fail
        // the case.
        EXPECT_EQ(result.Err, "mp3vantrel-cli: " + WithFolder(c.error, album.Path()) + "\n");
        EXPECT_EQ(StateOf(album.Path()), kAlbum);
    }
}

// Each in the words of the window's load.
TEST(CliRun, EveryFolderThatCannotBeLoadedIsNamedBeforeAnythingHappens) {
    const TempFolder album;
    MakeState(album.Path(), kAlbum);
    // The good folder stands between two bad ones. Stopping at the first bad one would miss the
    // last message, and working folder by folder would rename the album before the file is
    // noticed.
    const CliResult result =
        RunCli({"--apply", album.PathOf("one"), album.Path(), album.PathOf("a.mp3")});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    // Both problems are named in the order of the arguments, each on its own line.
    EXPECT_EQ(result.Err, "mp3vantrel-cli: no such folder: " + album.PathOf("one") +
                              "\nmp3vantrel-cli: not a folder: " + album.PathOf("a.mp3") + "\n");
    EXPECT_EQ(StateOf(album.Path()), kAlbum);
}

TEST(CliRun, HelpAndVersion) {
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.Status, 0);
    // rfind with position 0 can match only at the start, so this checks how the help begins
    // without fixing the rest of its text.
    EXPECT_EQ(help.Out.rfind("Usage: mp3vantrel-cli [OPTIONS] FOLDER...\n", 0), 0u) << help.Out;
    EXPECT_NE(help.Out.find("--[no-]spaces-to-underscores"), std::string::npos);

    const CliResult version = RunCli({"-V"});
    EXPECT_EQ(version.Status, 0);
    // VANTREL_VERSION has to be a macro for a string literal, since it is joined to its neighbours
    // at compile time.
    EXPECT_EQ(version.Out, "mp3vantrel-cli " VANTREL_VERSION "\n");
}

// A full disk under the output: the run says so and fails, whatever it did to the files.
TEST(CliRun, AnOutputThatCannotBeWrittenIsAnError) {
    // The rename case shows that the lost output does not hold the files back: they all get their
    // new names, and the run still ends with an error.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        FolderState after;
    } cases[] = {
        {"preview", {"--defaults", "@"}, kAlbum},
        {"apply", {"--apply", "--defaults", "@"}, kAlbumRenamed},
        {"JSON", {"--json", "--defaults", "@"}, kAlbum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder album;
        MakeState(album.Path(), kAlbum);
        const CliResult result =
            RunCli(WithFolder(c.arguments, album.Path()), IntoFile("/dev/full"));
        // Status 1, as for rows that fail; 2 is kept for runs refused before they begin.
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, "mp3vantrel-cli: cannot write the output\n");
        EXPECT_EQ(StateOf(album.Path()), c.after);
    }
}

}  // namespace
