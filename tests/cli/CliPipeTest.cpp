// A reader that goes away, as `mp3vantrel-cli ... | head` leaves the output: a preview ends
// quietly with the status of what it planned, and a rename still renames every folder, prints
// nothing more and ends with the status of its files.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

// Rows of more bytes than a pipe holds (64 KiB), so that the writer meets the closed pipe.
constexpr int kFiles = 2000;

std::string NewName(int row) {
    std::string track = std::to_string(row);
    if (track.size() != 2) {
        track = "0" + track;
    }
    return track + "_track_" + std::to_string(row) + "_-_Title__kv71.mp3";
}

// "track 1.mp3" to "track 2000.mp3", read with the pattern below into artists "track 1"...;
// as they are listed, in natural order, file k is row k.
FolderState Many() {
    FolderState state;
    for (int k = 1; k <= kFiles; ++k) {
        state["track " + std::to_string(k) + ".mp3"] = std::to_string(k);
    }
    return state;
}

FolderState ManyRenamed() {
    FolderState state;
    for (int k = 1; k <= kFiles; ++k) {
        state[NewName(k)] = std::to_string(k);
    }
    return state;
}

// One file whose name, read as the artist, makes a new name longer than any drive takes.
const std::string kLongName = std::string(240, 'x') + ".mp3";
const FolderState kTooLong = {{kLongName, "long"}};

const std::vector<std::string> kFill = {"--from-names", "%artist%.mp3"};

CliStart ReadingAFew() {
    CliStart start;
    start.OutputReadUpTo = 100;
    return start;
}

std::vector<std::string> Arguments(std::vector<std::string> options,
                                   const std::vector<std::string>& folders) {
    options.insert(options.begin(), kFill.begin(), kFill.end());
    options.insert(options.end(), folders.begin(), folders.end());
    return options;
}

TEST(CliPipe, AClosedPipeEndsAPreviewQuietlyAndARenameRenamesEverything) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool secondTooLong;
        int status;  // with the output read to its end, and read in part
        int statusCut;
        bool renamed;
    } cases[] = {
        // The second folder would fail, but the preview stops before it is planned.
        {"preview", {}, true, 1, 0, false},
        {"JSON preview", {"--json"}, true, 1, 0, false},
        {"rename", {"--apply"}, false, 0, 0, true},
        {"rename that fails", {"--apply"}, true, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(cut ? "read in part" : "read to its end");
            const StateHome home;
            const TempFolder first;
            const TempFolder second;
            MakeState(first.Path(), Many());
            MakeState(second.Path(), c.secondTooLong ? kTooLong : Many());

            const CliResult result = RunCli(Arguments(c.options, {first.Path(), second.Path()}),
                                            cut ? ReadingAFew() : CliStart{});
            EXPECT_EQ(result.Status, cut ? c.statusCut : c.status);
            if (cut) {
                EXPECT_EQ(result.Err, "");
                EXPECT_LT(result.Out.size(), 200000u);
            }
            EXPECT_TRUE(StateOf(first.Path()) == (c.renamed ? ManyRenamed() : Many()));
            if (!c.secondTooLong) {
                EXPECT_TRUE(StateOf(second.Path()) == (c.renamed ? ManyRenamed() : Many()));
            }
        }
    }
}

TEST(CliPipe, AClosedPipeStillUndoesEveryFolder) {
    const StateHome home;
    const TempFolder first;
    const TempFolder second;
    MakeState(first.Path(), Many());
    MakeState(second.Path(), Many());
    ASSERT_EQ(RunCli(Arguments({"--apply", "-q"}, {first.Path(), second.Path()})).Status, 0);

    const CliResult undo =
        RunCli({"--undo", "--apply", first.Path(), second.Path()}, ReadingAFew());
    EXPECT_EQ(undo.Status, 0);
    EXPECT_EQ(undo.Err, "");
    EXPECT_TRUE(StateOf(first.Path()) == Many());
    EXPECT_TRUE(StateOf(second.Path()) == Many());
}

}  // namespace
