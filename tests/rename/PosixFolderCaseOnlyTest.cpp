#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

// Where a row expects the temporary name, whose number only the run knows.
const std::string Temporary = "{temporary}";

bool IsTemporaryName(const std::string& name) {
    return std::regex_match(name, std::regex(R"(\.vantrel-[0-9]+-[0-9]+\.tmp)"));
}

std::string WithTemporary(std::string text, const std::string& temporary) {
    const std::size_t at = text.find(Temporary);
    return at == std::string::npos ? text : text.replace(at, Temporary.size(), temporary);
}

// The folder is on a case-sensitive drive; the scripted rename answers as a case-insensitive
// drive does, which finds "Track.mp3" itself under the name "track.mp3".
TEST(PosixFolderCaseOnlyTest, GoesThroughATemporaryNameAndNeverLosesTheFile) {
    const struct {
        const char* name;
        int secondStepError;
        int moveBackError;
        bool renamed;
        std::string reason;
        std::string nameAfter;
    } cases[] = {
        {"both steps work", 0, 0, true, "", "track.mp3"},
        {"second step fails: moved back", EACCES, 0, false,
         "no permission to rename in this folder", "Track.mp3"},
        {"moving back fails too", EIO, EIO, false,
         "Track.mp3 was left under the temporary name " + Temporary +
             "; neither its new name nor its old one could be given back",
         Temporary},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.AddFile("Track.mp3", "song");
        ScriptedCalls calls;
        calls.RenameAt2Error = [&row](const std::string& from, const std::string& to) {
            if (from == "Track.mp3" && to == "track.mp3") {
                return EEXIST;
            }
            if (IsTemporaryName(from)) {
                return to == "track.mp3" ? row.secondStepError : row.moveBackError;
            }
            return 0;
        };
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry("Track.mp3", "track.mp3");

        const Entries after = SnapshotOf(folder.Path());
        std::string temporary;
        for (const auto& [name, content] : after) {
            temporary = IsTemporaryName(name) ? name : temporary;
        }
        EXPECT_EQ(result.Renamed, row.renamed);
        EXPECT_EQ(result.Reason, WithTemporary(row.reason, temporary));
        EXPECT_EQ(after, (Entries{{WithTemporary(row.nameAfter, temporary), "song"}}));
    }
}

}  // namespace
