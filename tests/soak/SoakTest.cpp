// A thousand rounds of what a user does to one folder of 200 files: load, edit the cells, the
// template, the group tag and the rules, preview, rename, and rename everything back. After
// every rename the folder must hold each file exactly once, and every row must have done what
// its report says; after renaming back, the folder must be as it was at the start.

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/RenameModel.h"
#include "fileops/AsciiCase.h"
#include "fileops/FileSystem.h"
#include "tests/soak/RowStatePrinter.h"
#include "tests/support/ResultLines.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRounds = 1000;
constexpr int kFileCount = 200;

// Name to content.
using FolderState = std::map<std::string, std::string>;

FolderState StateOf(const TempFolder& folder) {
    FolderState state;
    for (const std::string& name : folder.Names()) {
        state[name] = folder.Content(name);
    }
    return state;
}

// The contents lost or duplicated between two states; empty when each content is still there
// exactly once.
std::string LostOrDuplicated(const FolderState& before, const FolderState& after) {
    std::map<std::string, int> surplus;
    for (const auto& [name, content] : before) {
        --surplus[content];
    }
    for (const auto& [name, content] : after) {
        ++surplus[content];
    }
    std::string changes;
    for (const auto& [content, count] : surplus) {
        if (count != 0) {
            changes += "\"" + content + "\" " + (count < 0 ? "lost" : "duplicated") + "; ";
        }
    }
    return changes;
}

// Random names and edits from a fixed seed, so that a failing round can be replayed.
class RandomEdits {
public:
    explicit RandomEdits(std::uint64_t seed) : m_engine(seed) {}

    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(m_engine() % bound); }

    template <std::size_t N>
    std::string_view OneOf(const std::string_view (&choices)[N]) {
        return choices[Below(N)];
    }

    // A file name with blanks, underscores, parentheses and bytes above 127, never "%", "/" or
    // a zero byte, ending in ".mp3" in some letter case.
    std::string FileName() {
        static constexpr std::string_view kPieces[] = {
            "a", "Q", "z", "7", " ", "_", "__", "-", "(", ")", ".", "'", "\xE9", "\xC4", "\xFF"};
        static constexpr std::string_view kExtensions[] = {".mp3", ".MP3", ".Mp3"};
        std::string name;
        for (std::size_t count = 1 + Below(10); count > 0; --count) {
            name += OneOf(kPieces);
        }
        return name + std::string(OneOf(kExtensions));
    }

    // A cell text; now and then one that makes a name the folder refuses.
    std::string Cell() {
        static constexpr std::string_view kPieces[] = {"Ab",  "c",    " ",  "_",    "__", "()", "(",
                                                       "Mix", "\xE9", "\\", ".mp3", "-",  "9"};
        if (Below(400) == 0) {
            return "a/b";
        }
        std::string text;
        for (std::size_t count = Below(4); count > 0; --count) {
            text += OneOf(kPieces);
        }
        return text;
    }

    // Templates that all end in ".mp3", so the renamed files are listed by the next load;
    // some leave out the track number, so that rows collide.
    std::string Template() {
        static constexpr std::string_view kTemplates[] = {
            "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3",
            "(%artist%)-%title%_(%remix%)_%groupid%.mp3",
            "%track% (%artist%)_%title%_(%remix%)_%groupid%.mp3",
            "%artist% - %title% (%remix%).mp3",
            "%track%%TRACK%%remix%_.MP3",
            "%title%.mp3",
        };
        return std::string(OneOf(kTemplates));
    }

    std::string GroupId() {
        static constexpr std::string_view kGroupIds[] = {"kv71", "", "G G", "()", "\xE9"};
        return std::string(OneOf(kGroupIds));
    }

private:
    std::mt19937_64 m_engine;
};

void EditRandomly(RenameModel& model, RandomEdits& random) {
    NamingOptions& options = model.Options;
    options.Template = random.Template();
    options.GroupId = random.GroupId();
    const std::size_t rules = random.Below(64);
    options.c0 = (rules & 1) != 0;
    options.c1 = (rules & 2) != 0;
    options.c2 = (rules & 4) != 0;
    options.c3 = (rules & 8) != 0;
    options.c4 = (rules & 16) != 0;
    options.c5 = (rules & 32) != 0;
    FileTable& table = model.Table();
    for (int row = 1; row <= model.FileCount(); ++row) {
        for (const int column : {FileTable::Artist, FileTable::Title, FileTable::Remix}) {
            if (random.Below(2) == 0) {
                table.SetCell(column, row, random.Cell());
            }
        }
        if (random.Below(50) == 0) {
            table.SetCell(FileTable::Track, row, "07");
        }
    }
}

// Each row did what its report says, judged by where each file's content now is. Preview
// predicted the same outcome and listed the same lines.
void ExpectOutcomesAsReported(const RenameModel& model, const FolderState& before,
                              const FolderState& after,
                              const std::vector<RowOutcome>& previewReports,
                              const std::vector<std::string>& previewLines) {
    ASSERT_EQ(ResultLines(model), previewLines);
    ASSERT_EQ(model.Reports().size(), static_cast<std::size_t>(kFileCount));
    for (int row = 1; row <= kFileCount; ++row) {
        const PlanRow& planned = model.Plan().Rows[static_cast<std::size_t>(row) - 1];
        const std::string oldName(planned.OldName);
        const std::string newName(planned.NewName);
        const std::string line = model.ResultLine(static_cast<std::size_t>(row) - 1);
        const RowOutcome& report = model.Reports()[row - 1];
        // The table shows each file under the name it now bears.
        EXPECT_EQ(model.Table().Cell(FileTable::OldFile, row),
                  report.State == RowState::Renamed ? newName : oldName);
        const RowState predicted = previewReports[row - 1].State;
        SCOPED_TRACE(line + " (reason " + std::to_string(static_cast<int>(report.Reason)) + ")");
        switch (report.State) {
            case RowState::Renamed:
                ASSERT_EQ(after.count(newName), 1U);
                EXPECT_EQ(after.at(newName), before.at(oldName));
                EXPECT_EQ(predicted, RowState::Ready);
                break;
            case RowState::Unchanged:
            case RowState::Failed:
                ASSERT_EQ(after.count(oldName), 1U);
                EXPECT_EQ(after.at(oldName), before.at(oldName));
                EXPECT_EQ(predicted,
                          report.State == RowState::Failed ? RowState::Conflict : report.State);
                break;
            default:
                ADD_FAILURE() << "a rename that nobody stopped reports a row as neither "
                                 "renamed, unchanged nor failed";
        }
    }
}

// Renames every file back to its first name, known from its content, with a template that
// gives the Artist cell unchanged, and answers the folder's state at the end. A file may have
// to wait for another to move off its name first, so this repeats while that makes progress.
FolderState RenameBack(RenameModel& model, const TempFolder& folder, const FolderState& original,
                       FolderState state) {
    std::map<std::string, std::string> nameOfContent;
    for (const auto& [name, content] : original) {
        nameOfContent[content] = name;
    }
    model.Options = NamingOptions();
    model.Options.Template = "%artist%";
    model.Options.c0 = model.Options.c1 = model.Options.c2 = model.Options.c5 = false;
    for (int pass = 0; pass < kFileCount && state != original; ++pass) {
        model.LoadFiles();
        for (int row = 1; row <= model.FileCount(); ++row) {
            const std::string& name = model.Table().Cell(FileTable::OldFile, row);
            model.Table().SetCell(FileTable::Artist, row, nameOfContent.at(state.at(name)));
        }
        model.Rename();
        state = StateOf(folder);
    }
    return state;
}

TEST(Soak, ThousandRoundsKeepEveryFileExactlyOnce) {
    TempFolder folder;
    RandomEdits random(0x50A4'2024);
    FolderState original;
    // Distinct even to a drive that ignores letter case.
    std::set<std::string> lowerCaseNames;
    while (original.size() < static_cast<std::size_t>(kFileCount)) {
        const std::string name = random.FileName();
        if (!lowerCaseNames.insert(LowerAscii(name)).second) {
            continue;
        }
        const std::string content = "file " + std::to_string(original.size());
        original.emplace(name, content);
        folder.AddFile(name, content);
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder.Path();

    int renamedRows = 0;
    int failedRows = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        model.LoadFiles();
        ASSERT_EQ(model.FileCount(), kFileCount);
        EditRandomly(model, random);
        model.Preview();
        const std::vector<RowOutcome> previewReports = model.Reports();
        const std::vector<std::string> previewLines = ResultLines(model);
        model.Rename();

        const FolderState renamed = StateOf(folder);
        ASSERT_EQ(LostOrDuplicated(original, renamed), "");
        ExpectOutcomesAsReported(model, original, renamed, previewReports, previewLines);
        for (const RowOutcome& report : model.Reports()) {
            renamedRows += report.State == RowState::Renamed ? 1 : 0;
            failedRows += report.State == RowState::Failed ? 1 : 0;
        }

        ASSERT_EQ(RenameBack(model, folder, original, renamed), original);
        if (HasFailure()) {
            return;
        }
    }
    // The rounds are worth something only if they renamed most rows and failed some.
    EXPECT_GT(renamedRows, kRounds * kFileCount / 2);
    EXPECT_GT(failedRows, kRounds);
}

}  // namespace
