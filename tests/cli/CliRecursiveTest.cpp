// --recursive on a real tree: every folder below that holds .mp3 files is a batch of its own, a
// folder named like an .mp3 file is walked into and keeps its name, and a symbolic link to a
// folder is not followed.

#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kFirst = "01_Artist_-_Title__kv71.mp3";

// root: a.mp3, sub.mp3/inner.mp3, b/q.mp3, b/deep/z.mp3, b/link -> ../sub.mp3,
// empty/cover.jpg
class Tree {
public:
    Tree() {
        MakeState(
            root.Path(),
            {{"a.mp3", "a"}, {"sub.mp3", "<folder>"}, {"b", "<folder>"}, {"empty", "<folder>"}});
        MakeState(root.PathOf("sub.mp3"), {{"inner.mp3", "inner"}});
        MakeState(root.PathOf("b"), {{"q.mp3", "q"}, {"deep", "<folder>"}});
        MakeState(root.PathOf("b/deep"), {{"z.mp3", "z"}});
        MakeState(root.PathOf("empty"), {{"cover.jpg", "cover"}});
        EXPECT_EQ(symlink("../sub.mp3", root.PathOf("b/link").c_str()), 0);
    }

    TempFolder root;
};

TEST(CliRecursive, EveryFolderWithMp3FilesIsABatchOfItsOwn) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
        std::string err = "";
    } cases[] = {
        {"recursive",
         {"--recursive", "@"},
         "@:\n"
         "a.mp3 -> " +
             kFirst +
             "\n\n"
             "@/b:\n"
             "q.mp3 -> " +
             kFirst +
             "\n\n"
             "@/b/deep:\n"
             "z.mp3 -> " +
             kFirst +
             "\n\n"
             "@/sub.mp3:\n"
             "inner.mp3 -> " +
             kFirst +
             "\n\n"
             "@: 1 to rename, 0 would fail\n"
             "@/b: 1 to rename, 0 would fail\n"
             "@/b/deep: 1 to rename, 0 would fail\n"
             "@/sub.mp3: 1 to rename, 0 would fail\n"
             "in all, 4 folders: 4 to rename, 0 would fail\n"},
        // Without --recursive the folder is one entry among the others, left out, as in the
        // window.
        {"only the named folder",
         {"@"},
         "a.mp3 -> " + kFirst +
             "\n"
             "sub.mp3 -> 02_Artist_-_Title__kv71.mp3  (left out: a folder, not a file)\n"
             "in all, 1 folder: 1 to rename, 0 would fail, 1 left out: folder\n"},
        {"two named folders, an empty one included",
         {"@/b/deep", "@/empty"},
         "@/b/deep:\n"
         "z.mp3 -> " +
             kFirst +
             "\n\n"
             "@/empty:\n\n"
             "@/b/deep: 1 to rename, 0 would fail\n"
             "@/empty: 0 files listed\n"
             "in all, 2 folders: 1 to rename, 0 would fail\n",
         "mp3vantrel-cli: no .mp3 files in @/empty\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Tree tree;
        // Every case names the files with the built-in artist and title, on purpose.
        std::vector<std::string> arguments = WithFolder(c.arguments, tree.root.Path());
        arguments.push_back("--defaults");
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Out, WithFolder(c.out, tree.root.Path()));
        EXPECT_EQ(result.Err, WithFolder(c.err, tree.root.Path()));
    }
}

TEST(CliRecursive, ApplyRenamesInsideEachFolderAndLeavesFoldersAndLinks) {
    const Tree tree;
    const CliResult result = RunCli({"--apply", "--defaults", "-r", tree.root.Path()});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out.substr(result.Out.rfind("in all")),
              "in all, 4 folders: 4 renamed, 0 failed\n");

    const std::string root = tree.root.Path();
    EXPECT_EQ(
        StateOf(root),
        (FolderState{
            {kFirst, "a"}, {"sub.mp3", "<folder>"}, {"b", "<folder>"}, {"empty", "<folder>"}}));
    EXPECT_EQ(StateOf(root + "/sub.mp3"), (FolderState{{kFirst, "inner"}}));
    EXPECT_EQ(StateOf(root + "/b"),
              (FolderState{{kFirst, "q"}, {"deep", "<folder>"}, {"link", "<link>"}}));
    EXPECT_EQ(StateOf(root + "/b/deep"), (FolderState{{kFirst, "z"}}));
    EXPECT_EQ(StateOf(root + "/empty"), (FolderState{{"cover.jpg", "cover"}}));
}

}  // namespace
