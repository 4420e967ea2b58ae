// The command line's journal: a rename made with --apply taken back with --undo, and a batch
// that was cut off brought to one end with --finish or --roll-back, on real folders and a
// journal folder of the test's own.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/HandJournals.h"
#include "tests/support/RenameInChild.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// Each file holds its own old name as content, so a state compared after a rename shows which file
// went where, not just which names exist.
const FolderState kAlbum = {
    {"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}, {"c.mp3", "c.mp3"}, {"notes.txt", "notes.txt"}};

// Rows are numbered in listing order, so a.mp3 gets 01; notes.txt is no row and keeps its name.
const FolderState kAlbumRenamed = {{"01_Artist_-_Title__kv71.mp3", "a.mp3"},
                                   {"02_Artist_-_Title__kv71.mp3", "b.mp3"},
                                   {"03_Artist_-_Title__kv71.mp3", "c.mp3"},
                                   {"notes.txt", "notes.txt"}};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on after the end of each hit, so overlapping hits count once: "aa" is found
    // one time in "aaa". An empty part would keep the search in place for good, so callers pass a
    // text.
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(CliJournal, UndoPreviewsThenGivesEveryOldNameBack) {
    const StateHome home;
    const TempFolder folder;
    MakeState(folder.Path(), kAlbum);
    ASSERT_EQ(RunCli({"--apply", "--defaults", folder.Path()}).Status, 0);
    ASSERT_EQ(StateOf(folder.Path()), kAlbumRenamed);

    const CliResult preview = RunCli({"--undo", folder.Path()});
    EXPECT_EQ(preview.Status, 0) << preview.Err;
    EXPECT_EQ(preview.Out,
              "01_Artist_-_Title__kv71.mp3 -> a.mp3\n"
              "02_Artist_-_Title__kv71.mp3 -> b.mp3\n"
              "03_Artist_-_Title__kv71.mp3 -> c.mp3\n"
              "in all, 1 folder: 3 to rename, 0 would fail\n");
    EXPECT_EQ(StateOf(folder.Path()), kAlbumRenamed);

    const CliResult json = RunCli({"--undo", "--json", folder.Path()});
    EXPECT_NE(json.Out.find("\"old\":\"01_Artist_-_Title__kv71.mp3\",\"new\":\"a.mp3\","
                            "\"state\":\"ready\""),
              std::string::npos)
        << json.Out;

    const CliResult undo = RunCli({"--undo", "--apply", folder.Path()});
    EXPECT_EQ(undo.Status, 0) << undo.Err;
    EXPECT_EQ(Occurrences(undo.Out, " -> "), 3u) << undo.Out;
    EXPECT_EQ(StateOf(folder.Path()), kAlbum);

    // Marked undone: nothing takes it back twice.
    const CliResult again = RunCli({"--undo", "--apply", folder.Path()});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("no rename to undo in " + folder.Path()), std::string::npos)
        << again.Err;
    EXPECT_EQ(StateOf(folder.Path()), kAlbum);
}

TEST(CliJournal, UndoLeavesAFileReplacedMeanwhileAndTakesTheRestBack) {
    const StateHome home;
    const TempFolder folder;
    MakeState(folder.Path(), kAlbum);
    ASSERT_EQ(RunCli({"--apply", "--defaults", folder.Path()}).Status, 0);
    const std::string replaced = folder.PathOf("02_Artist_-_Title__kv71.mp3");
    ASSERT_EQ(std::remove(replaced.c_str()), 0);
    std::ofstream(replaced) << "a newer file";

    const CliResult preview = RunCli({"--undo", folder.Path()});
    EXPECT_EQ(preview.Status, 1);
    EXPECT_NE(preview.Out.find("02_Artist_-_Title__kv71.mp3 -> b.mp3  (would fail: another file "
                               "now has the name 02_Artist_-_Title__kv71.mp3"),
              std::string::npos)
        << preview.Out;

    const CliResult undo = RunCli({"--undo", "--apply", folder.Path()});
    EXPECT_EQ(undo.Status, 1);
    EXPECT_NE(undo.Out.find("02_Artist_-_Title__kv71.mp3 -> b.mp3  (failed: another file"),
              std::string::npos)
        << undo.Out;
    EXPECT_EQ(StateOf(folder.Path()), (FolderState{{"a.mp3", "a.mp3"},
                                                   {"02_Artist_-_Title__kv71.mp3", "a newer file"},
                                                   {"c.mp3", "c.mp3"},
                                                   {"notes.txt", "notes.txt"}}));
}

std::vector<std::string> JournalFiles(const StateHome& home) {
    return OpenStateFolder(home.Path() + "/mp3vantrel")->Names();
}

// The lengths are compared first, since with a text shorter than `end` the subtraction would wrap
// and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Folders typed from the current folder, as a user in their music folder types them; the undo
// comes later from elsewhere and names them by their whole path.
TEST(CliJournal, ARunOverSeveralFoldersKeepsOneJournalAndEachFolderIsUndoneOnItsOwn) {
    const StateHome home;
    const TempFolder music;
    for (const char* album : {"a", "b"}) {
        std::filesystem::create_directory(music.PathOf(album));
        MakeState(music.PathOf(album), kAlbum);
    }
    CliStart inMusic;
    inMusic.WorkingFolder = music.Path();
    const CliResult run = RunCli({"--apply", "--defaults", "a", "./b/"}, inMusic);
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(StateOf(music.PathOf("a")), kAlbumRenamed);
    ASSERT_EQ(StateOf(music.PathOf("b")), kAlbumRenamed);
    std::vector<std::string> journals = JournalFiles(home);
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_TRUE(EndsWith(journals[0], ".complete.journal")) << journals[0];

    const CliResult undoB = RunCli({"--undo", "--apply", music.PathOf("b")});
    EXPECT_EQ(undoB.Status, 0) << undoB.Err;
    EXPECT_EQ(StateOf(music.PathOf("a")), kAlbumRenamed);
    EXPECT_EQ(StateOf(music.PathOf("b")), kAlbum);
    const CliResult again = RunCli({"--undo", "--apply", music.PathOf("b")});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("no rename to undo in"), std::string::npos) << again.Err;
    EXPECT_EQ(StateOf(music.PathOf("b")), kAlbum);

    CliStart inB;
    inB.WorkingFolder = music.PathOf("b");
    const CliResult undoA = RunCli({"--undo", "--apply", "../a"}, inB);
    EXPECT_EQ(undoA.Status, 0) << undoA.Err;
    EXPECT_EQ(StateOf(music.PathOf("a")), kAlbum);
    journals = JournalFiles(home);
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_TRUE(EndsWith(journals[0], ".undone.journal")) << journals[0];
}

// A rename of a.mp3 -> x.mp3 and b.mp3 -> y.mp3 after its first move, made by the rename run
// in a process of its own, which halts there: it runs while `running` lives.
void StartBatch(const std::string& folderPath, std::optional<RenameInChild>& running) {
    MakeState(folderPath, {{"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}});
    running.emplace(std::vector<FolderToRename>{{folderPath, {"x", "y"}}});
    ASSERT_TRUE(running->Halted());
}

// The same batch, cut off: the process that ran it was killed.
void CutOffBatch(const std::string& folderPath) {
    std::optional<RenameInChild> running;
    StartBatch(folderPath, running);
}

// Each case cuts off a fresh batch, checks that a plain rename is refused, then previews, applies
// and finally asks again, when nothing is left to end.
TEST(CliJournal, ACutOffBatchIsRefusedUntilFinishedOrRolledBack) {
    const FolderState cutOff = {{"x.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}};
    const struct {
        const char* option;
        FolderState after;
        // The rows before the totals. A move that the folder already shows as done is marked
        // unchanged: a.mp3 -> x.mp3 for --finish, as it was made before the cut, and y.mp3 ->
        // b.mp3 for --roll-back, as b.mp3 never moved.
        const char* previewRows;
    } cases[] = {
        {"--finish",
         {{"x.mp3", "a.mp3"}, {"y.mp3", "b.mp3"}},
         "a.mp3 -> x.mp3  (unchanged)\nb.mp3 -> y.mp3\n"},
        {"--roll-back",
         {{"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}},
         "x.mp3 -> a.mp3\ny.mp3 -> b.mp3  (unchanged)\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.option);
        const StateHome home;
        const TempFolder folder;
        CutOffBatch(folder.Path());
        ASSERT_EQ(StateOf(folder.Path()), cutOff);

        for (const char* mode : {"", "--apply"}) {
            std::vector<std::string> arguments = {"--template=%track%.mp3", folder.Path()};
            // An empty string would still be an argument of its own, so the preview adds none.
            if (*mode != '\0') {
                arguments.insert(arguments.begin(), mode);
            }
            const CliResult refused = RunCli(arguments);
            EXPECT_EQ(refused.Status, 1);
            EXPECT_NE(refused.Err.find("--finish"), std::string::npos) << refused.Err;
            EXPECT_NE(refused.Err.find("--roll-back"), std::string::npos) << refused.Err;
            EXPECT_EQ(StateOf(folder.Path()), cutOff);
        }

        const CliResult preview = RunCli({each.option, folder.Path()});
        EXPECT_EQ(preview.Status, 0) << preview.Err;
        // Keeps the rows before the totals line; if that line were missing, find would give npos
        // and the whole output would be compared.
        EXPECT_EQ(preview.Out.substr(0, preview.Out.find("in all")), each.previewRows);
        EXPECT_EQ(StateOf(folder.Path()), cutOff);

        const CliResult resumed = RunCli({each.option, "--apply", folder.Path()});
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_EQ(StateOf(folder.Path()), each.after);

        // Brought to an end, the folder is renamed again as any other.
        const CliResult plain = RunCli({"--template=%track%.mp3", folder.Path()});
        EXPECT_EQ(plain.Status, 0) << plain.Err;
        // There is no batch left to end, so the same option now fails.
        const CliResult nothing = RunCli({each.option, folder.Path()});
        EXPECT_EQ(nothing.Status, 1);
        EXPECT_NE(nothing.Err.find("no rename was cut off"), std::string::npos) << nothing.Err;
    }
}

// A recursive run is undone by one --undo of its top folder, with or without -r; an undo of one
// of its folders takes back that folder's part alone, and the next undo of the top the rest.
// --list shows what is kept, newest first.
TEST(CliJournal, ARecursiveRunIsUndoneByOneUndo) {
    const FolderState album = {{"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}};
    const FolderState renamed = {{"01_Artist_-_Title__kv71.mp3", "a.mp3"},
                                 {"02_Artist_-_Title__kv71.mp3", "b.mp3"}};
    const struct {
        const char* name;
        std::vector<std::string> undo;
    } spellings[] = {
        {"--undo", {"--undo", "--apply"}},
        {"--undo -r", {"--undo", "-r", "--apply"}},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        const StateHome home;
        const TempFolder library;
        for (const char* folder : {"One", "Two", "Two/Disc 2"}) {
            library.AddFolder(folder);
            MakeState(library.PathOf(folder), album);
        }
        ASSERT_EQ(RunCli({"-r", "-q", "--defaults", "--apply", library.Path()}).Status, 0);
        ASSERT_EQ(StateOf(library.PathOf("Two/Disc 2")), renamed);

        const CliResult list = RunCli({"--list", library.Path()});
        EXPECT_EQ(list.Status, 0) << list.Err;
        const std::regex listed("[0-9-]+ [0-9:]+  renamed  2 files  " + library.Path() +
                                "/One\n"
                                "[0-9-]+ [0-9:]+  renamed  2 files  " +
                                library.Path() +
                                "/Two\n"
                                "[0-9-]+ [0-9:]+  renamed  2 files  " +
                                library.Path() + "/Two/Disc 2\n");
        EXPECT_TRUE(std::regex_match(list.Out, listed)) << list.Out;

        std::vector<std::string> undo = spelling.undo;
        undo.push_back(library.Path());
        const CliResult undone = RunCli(undo);
        EXPECT_EQ(undone.Status, 0) << undone.Err;
        EXPECT_NE(undone.Out.find("in all, 3 folders: 6 renamed, 0 failed\n"), std::string::npos)
            << undone.Out;
        FolderState two = album;
        two["Disc 2"] = "<folder>";
        EXPECT_EQ(StateOf(library.PathOf("One")), album);
        EXPECT_EQ(StateOf(library.PathOf("Two")), two);
        EXPECT_EQ(StateOf(library.PathOf("Two/Disc 2")), album);
        const CliResult again = RunCli(undo);
        EXPECT_EQ(again.Status, 1);
        EXPECT_EQ(again.Err, "mp3vantrel-cli: no rename to undo in " + library.Path() + "\n");
    }
}

TEST(CliJournal, AnUndoOfOneFolderOfARunTakesBackItsPartAlone) {
    const StateHome home;
    const TempFolder library;
    const FolderState album = {{"a.mp3", "a.mp3"}};
    const FolderState renamed = {{"01_Artist_-_Title__kv71.mp3", "a.mp3"}};
    for (const char* folder : {"One", "Two", "Three"}) {
        library.AddFolder(folder);
        MakeState(library.PathOf(folder), album);
    }
    ASSERT_EQ(RunCli({"-r", "-q", "--defaults", "--apply", library.Path()}).Status, 0);

    const CliResult one = RunCli({"--undo", "--apply", library.PathOf("One")});
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(StateOf(library.PathOf("One")), album);
    EXPECT_EQ(StateOf(library.PathOf("Two")), renamed);

    // A later rename of Three was cut off: it is to be ended before this run's part is undone.
    CutOffBatch(library.PathOf("Three"));
    const FolderState cutOff = StateOf(library.PathOf("Three"));
    const CliResult rest = RunCli({"--undo", "--apply", library.Path()});
    EXPECT_EQ(rest.Status, 1);
    EXPECT_EQ(rest.Err, "mp3vantrel-cli: a later rename in " + library.PathOf("Three") +
                            " was cut off; nothing was done there: bring it to an end with "
                            "--finish or --roll-back first\n");
    EXPECT_EQ(StateOf(library.PathOf("Two")), album);
    EXPECT_EQ(StateOf(library.PathOf("Three")), cutOff);
}

// While another process runs the batch, as a window would, the command line leaves the folder
// alone whatever it is asked; once the batch's process has been killed, the batch is cut off
// and can be finished.
TEST(CliJournal, ABatchRunningElsewhereIsLeftAloneAndSaidSo) {
    const FolderState halfWay = {{"x.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}};
    const StateHome home;
    const TempFolder folder;
    {
        std::optional<RenameInChild> running;
        StartBatch(folder.Path(), running);
        ASSERT_EQ(StateOf(folder.Path()), halfWay);
        const struct {
            std::vector<std::string> arguments;
            const char* said;  // on the error output, or in the rows
        } cases[] = {
            {{"--finish", "--apply"}, "a rename is running in another window or terminal in"},
            {{"--roll-back", "--apply"}, "a rename is running in another window or terminal in"},
            {{"--finish"}, "a rename is running in another window or terminal in"},
            {{"--undo", "--apply"}, "a rename is running in another window or terminal in"},
            // One line for the folder, and its files counted once, as not attempted.
            {{"--apply", "--template=%track%.mp3"}, "; 2 not attempted\n"},
            {{"--apply", "--template=%track%.mp3"},
             "in all, 1 folder: 0 renamed, 0 failed, 2 not attempted\n"},
        };
        for (const auto& each : cases) {
            std::vector<std::string> arguments = each.arguments;
            SCOPED_TRACE(arguments[0] + " " + arguments.back());
            arguments.push_back(folder.Path());
            const CliResult refused = RunCli(arguments);
            EXPECT_EQ(refused.Status, 1);
            EXPECT_NE((refused.Err + refused.Out).find(each.said), std::string::npos)
                << refused.Err << refused.Out;
            EXPECT_EQ(StateOf(folder.Path()), halfWay);
        }
    }
    const CliResult finished = RunCli({"--finish", "--apply", folder.Path()});
    EXPECT_EQ(finished.Status, 0) << finished.Err;
    EXPECT_EQ(StateOf(folder.Path()), (FolderState{{"x.mp3", "a.mp3"}, {"y.mp3", "b.mp3"}}));
}

// A run over two folders, one of them being renamed by another window: that folder is told in
// one line with its count, the other is renamed, and the counts add up to the files listed.
TEST(CliJournal, AFolderRenamedElsewhereIsOneLineAndItsFilesAreCountedOnce) {
    const StateHome home;
    const TempFolder free;
    const TempFolder busy;
    MakeState(free.Path(), kAlbum);
    std::optional<RenameInChild> running;
    StartBatch(busy.Path(), running);
    const FolderState halfWay = StateOf(busy.Path());

    const CliResult result =
        RunCli({"--apply", "--template=%track%.mp3", free.Path(), busy.Path()});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "mp3vantrel-cli: a rename is running in another window or terminal in " +
                              busy.Path() + "; 2 not attempted\n");
    EXPECT_EQ(result.Out.substr(result.Out.find("\n\n" + free.Path() + ": ") + 2),
              free.Path() + ": 3 renamed, 0 failed\n" + busy.Path() +
                  ": 0 renamed, 0 failed, 2 not attempted\n"
                  "in all, 2 folders: 3 renamed, 0 failed, 2 not attempted\n");
    EXPECT_EQ(StateOf(busy.Path()), halfWay);
    EXPECT_EQ(StateOf(free.Path()), (FolderState{{"01.mp3", "a.mp3"},
                                                 {"02.mp3", "b.mp3"},
                                                 {"03.mp3", "c.mp3"},
                                                 {"notes.txt", "notes.txt"}}));
}

TEST(CliJournal, WithoutAJournalTheRenameRunsAndSaysOnceItCannotBeUndone) {
    const StateHome home;
    // A file where the journal folder would be: it can be neither made nor written.
    std::ofstream(home.Path() + "/mp3vantrel") << "not a folder";
    const TempFolder first;
    const TempFolder second;
    MakeState(first.Path(), kAlbum);
    MakeState(second.Path(), kAlbum);

    const CliResult result = RunCli({"--apply", "--defaults", first.Path(), second.Path()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(Occurrences(result.Err, "cannot be undone"), 1u) << result.Err;
    EXPECT_EQ(StateOf(first.Path()), kAlbumRenamed);
    EXPECT_EQ(StateOf(second.Path()), kAlbumRenamed);

    const CliResult undo = RunCli({"--undo", first.Path()});
    EXPECT_EQ(undo.Status, 1);
    EXPECT_EQ(StateOf(first.Path()), kAlbumRenamed);
}

}  // namespace

namespace {

// A song under a temporary name that no journal names is never passed over in silence: a dry
// run says what --apply would call it and changes nothing, --apply gives it back and renames
// it with the rest.
TEST(CliJournal, AFileLeftUnderATemporaryNameIsOfferedThenGivenBack) {
    const StateHome home;
    const TempFolder folder;
    // Of a process id above any the kernel gives, so of no batch still running.
    const std::string hidden =
        ".vantrel-" + std::to_string(std::uint64_t{5'000'000} << 24) + "-0.mp3";
    MakeState(folder.Path(), {{"a.mp3", "a.mp3"}, {hidden, "the hidden song"}});
    const std::string where = AddBackslash(folder.Path()) + hidden;

    const CliResult dry = RunCli({"--template=%artist%.mp3", "--artist=X", folder.Path()});
    EXPECT_EQ(dry.Err, "mp3vantrel-cli: " + where +
                           " is a file an interrupted rename left under a temporary name; given "
                           "back, it gets the name recovered 1.mp3 (--apply gives it back)\n");
    EXPECT_EQ(StateOf(folder.Path()),
              (FolderState{{"a.mp3", "a.mp3"}, {hidden, "the hidden song"}}));

    const CliResult applied =
        RunCli({"--template=%artist% %track%.mp3", "--artist=X", "--apply", folder.Path()});
    EXPECT_EQ(applied.Err, "mp3vantrel-cli: " + where +
                               " was under a temporary name an interrupted rename left it "
                               "with; it was given back the name recovered 1.mp3\n");
    EXPECT_EQ(applied.Status, 0) << applied.Out;
    EXPECT_EQ(StateOf(folder.Path()),
              (FolderState{{"X_01.mp3", "a.mp3"}, {"X_02.mp3", "the hidden song"}}));
}

}  // namespace

namespace {

// A finish that cannot give a file a name users see, because songs of the user's now have both
// names it could get, says where the file is and keeps the journal open; once the name is free, the
// next --finish ends the batch.
TEST(CliJournal, AFinishThatLeavesAFileHiddenKeepsTheJournalOpenAndSaysSo) {
    const StateHome home;
    const TempFolder folder;
    folder.AddFile("a.mp3", "the song");
    {
        const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(JournalFolderPath());
        ASSERT_TRUE(journalFolder);
        JournalStore gone(*journalFolder);
        const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(folder.Path());
        RecordedBatch batch =
            HandBatch(*open, folder.Path(), {{"a.mp3", "b.mp3", ".vantrel-1-0.mp3", {}}},
                      {{0, true}, {0, false}});
        StoreByHand(gone, batch);
        ASSERT_TRUE(open->RenameEntry("a.mp3", ".vantrel-1-0.mp3").Renamed());
    }
    // Songs of the user's under both names the file could get.
    folder.AddFile("a.mp3", "a song of the user's");
    folder.AddFile("b.mp3", "the user's song");

    const CliResult stuck = RunCli({"--finish", "--apply", folder.Path()});
    EXPECT_EQ(stuck.Status, 1);
    EXPECT_EQ(stuck.Out,
              "a.mp3 -> b.mp3  (failed: a.mp3 was left under the temporary name "
              ".vantrel-1-0.mp3; neither its new name nor its old one could be given back)\n"
              "in all, 1 folder: 0 renamed, 1 failed\n");
    EXPECT_EQ(stuck.Err, "mp3vantrel-cli: the journal of " + folder.Path() +
                             " stays open: a file is still under a temporary name, because the "
                             "name it needs is taken; free that name, then finish or roll back "
                             "the rename again (--finish or --roll-back)\n");

    std::filesystem::rename(folder.PathOf("b.mp3"), folder.PathOf("elsewhere.mp3"));
    const CliResult finished = RunCli({"--finish", "--apply", folder.Path()});
    EXPECT_EQ(finished.Status, 0) << finished.Err;
    EXPECT_EQ(StateOf(folder.Path()), (FolderState{{"a.mp3", "a song of the user's"},
                                                   {"b.mp3", "the song"},
                                                   {"elsewhere.mp3", "the user's song"}}));
}

}  // namespace
