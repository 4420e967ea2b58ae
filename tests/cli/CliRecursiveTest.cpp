// --recursive on a real tree: every folder below that holds .mp3 files is a batch of its own, a
// folder named like an .mp3 file is walked into and keeps its name, and a symbolic link to a
// folder is not followed. Folders worked on at once print and rename as one at a time does.

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// The new name of the first row of a batch under the starting options. Numbering begins again in
// each folder, so a.mp3, q.mp3, z.mp3 and inner.mp3 are all expected to get it.
const std::string kFirst = "01_Artist_-_Title__kv71.mp3";

// root: a.mp3, sub.mp3/inner.mp3, b/q.mp3, b/deep/z.mp3, b/link -> ../sub.mp3,
// empty/cover.jpg
class Tree {
public:
    // Outer folders come first: the first call makes sub.mp3, b and empty, which the later ones
    // fill. The content "<folder>" asks for a folder instead of a file.
    Tree() {
        MakeState(
            root.Path(),
            {{"a.mp3", "a"}, {"sub.mp3", "<folder>"}, {"b", "<folder>"}, {"empty", "<folder>"}});
        MakeState(root.PathOf("sub.mp3"), {{"inner.mp3", "inner"}});
        MakeState(root.PathOf("b"), {{"q.mp3", "q"}, {"deep", "<folder>"}});
        MakeState(root.PathOf("b/deep"), {{"z.mp3", "z"}});
        MakeState(root.PathOf("empty"), {{"cover.jpg", "cover"}});
        // The target is relative to the link's own folder, b, so it leads to sub.mp3 in the root.
        // A walk that followed it would meet inner.mp3 a second time.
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

// A library of album folders of different sizes, so that workers finish them out of order:
// each holds pairs "pK qK.mp3" and "qK pK.mp3" that swap (a cycle through a temporary name),
// x.mp3 that moves into a chain, and in every third one a folder "y x.mp3" that the row of
// "x y.mp3" would land on, a conflict; one folder holds no .mp3 file at all.
void MakeLibrary(const std::string& root) {
    MakeState(root, {{"notes.txt", "notes"}});
    for (int album = 0; album < 24; ++album) {
        const std::string folder = root + "/album " + std::to_string(album);
        const std::string tag = std::to_string(album) + ":";
        FolderState state;
        if (album != 5) {
            for (int k = 0; k < 1 + (album * 7) % 13 * 3; ++k) {
                const std::string p = std::string("p").append(std::to_string(k));
                const std::string q = std::string("q").append(std::to_string(k));
                state[p + " " + q + ".mp3"] = tag + p + q;
                state[q + " " + p + ".mp3"] = tag + q + p;
            }
            state["x.mp3"] = tag + "x";
            state["Title Artist.mp3"] = tag + "title artist";
        }
        if (album % 3 == 0) {
            state["x y.mp3"] = tag + "xy";
            state["y x.mp3"] = "<folder>";
        }
        MakeState(root, {{"album " + std::to_string(album), "<folder>"}});
        MakeState(folder, state);
    }
}

// Every place the run printed its tree's path, as "@".
std::string Relative(std::string text, const std::string& root) {
    for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) {
        text.replace(at, root.size(), "@");
    }
    return text;
}

// Every folder of the tree as it is now, by its path below the tree.
std::map<std::string, FolderState> TreeState(const std::string& root) {
    std::map<std::string, FolderState> tree;
    std::vector<std::string> pending{""};
    while (!pending.empty()) {
        const std::string below = pending.back();
        pending.pop_back();
        tree[below] = StateOf(root + below);
        for (const auto& [name, content] : tree[below]) {
            if (content == "<folder>") {
                pending.push_back(below + "/" + name);
            }
        }
    }
    return tree;
}

TEST(CliRecursive, ManyJobsPrintAndRenameExactlyAsOne) {
    const std::vector<std::string> naming = {"--from-names",
                                             "%artist% %title%.mp3",
                                             "--keep-unfilled",
                                             "--template",
                                             "%title% %artist%.mp3",
                                             "--no-spaces-to-underscores",
                                             "-r"};
    const struct {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"preview", {}},
        {"preview as JSON", {"--json"}},
        {"rename", {"--apply"}},
        {"rename as JSON", {"--apply", "--json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder one;
        const TempFolder many;
        MakeLibrary(one.Path());
        MakeLibrary(many.Path());
        const auto run = [&](const TempFolder& tree, const char* jobs) {
            std::vector<std::string> arguments = naming;
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            arguments.insert(arguments.end(), {"--jobs", jobs, tree.Path()});
            return RunCli(arguments);
        };
        const CliResult alone = run(one, "1");
        const CliResult together = run(many, "8");
        // A conflict in every third folder makes the run's status 1.
        EXPECT_EQ(alone.Status, 1) << alone.Err;
        EXPECT_EQ(together.Status, alone.Status);
        EXPECT_NE(alone.Out.find("album 23"), std::string::npos);
        EXPECT_EQ(Relative(together.Out, many.Path()), Relative(alone.Out, one.Path()));
        EXPECT_EQ(Relative(together.Err, many.Path()), Relative(alone.Err, one.Path()));
        EXPECT_EQ(TreeState(many.Path()), TreeState(one.Path()));
    }
}

TEST(CliRecursive, AJobCountThatIsNoWholeNumberIsRefused) {
    const TempFolder folder;
    for (const char* jobs : {"0", "-2", "two", "3x", ""}) {
        SCOPED_TRACE(jobs);
        const CliResult result = RunCli({"--jobs", jobs, folder.Path()});
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, "mp3vantrel-cli: --jobs takes a whole number from 1 to 1024, not \"" +
                                  std::string(jobs) + "\"\n");
    }
}

}  // namespace
