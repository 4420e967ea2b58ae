// A batch still running in another process is never offered as cut off, and no second batch,
// undo, finish or roll-back moves files in its folder meanwhile; once that process is killed,
// the same search offers the batch and either way brings every file to one end.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "fileops/StateFolder.h"
#include "tests/journal/Renamings.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// A swap through a temporary name, a chain, and a plain rename.
const std::vector<Renaming> kRenamings = {
    {"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"},           {"1.mp3", "2.mp3"},
    {"2.mp3", "3.mp3"}, {"plain.mp3", "renamed.mp3"},
};

Names SortedNames(bool newNames) {
    Names names;
    for (const Renaming& renaming : kRenamings) {
        names.push_back(newNames ? renaming.NewName : renaming.OldName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A forked child that is killed when the test ends, however it ends.
class Child {
public:
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    void Kill() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

private:
    pid_t m_pid;
};

// What a window does in the child: loads `music`, renames it by kRenamings and, when
// `pauseInUndo`, undoes the rename. Before the `pauseAt`-th move of the rename (or of its undo)
// it says so through `ready` and stops there for good, as a batch on a slow drive seems to.
[[noreturn]] void RunBatchThatStops(const std::string& music, int ready, bool pauseInUndo,
                                    int pauseAt) {
    FakeFileSystem fileSystem;
    bool undoing = false;
    int moves = 0;
    fileSystem.BeforeRename = [&](const std::string&,
                                  const std::string&) -> std::optional<RenameFailure> {
        if (undoing == pauseInUndo && ++moves == pauseAt) {
            const char byte = 'x';
            if (write(ready, &byte, 1) != 1) {
                _exit(4);
            }
            for (;;) {
                pause();
            }
        }
        return std::nullopt;
    };
    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    JournalStore store(*state);
    RenameModel model(fileSystem);
    model.UseJournals(&store);
    LoadAndName(model, music, kRenamings);
    model.Rename();
    undoing = true;
    if (std::optional<UndoableRename> record = model.TakeLastRename()) {
        model.UndoRename(*record);
    }
    _exit(3);  // it was to stop before this
}

struct LiveCase {
    const char* name;
    bool pauseInUndo;
    int pauseAt;
    RecoveryWay way;
    bool endsWithNewNames;
};

TEST(LiveBatchTest, IsLeftAloneWhileItRunsAndRecoveredOnceItsProcessDied) {
    const LiveCase cases[] = {
        {"rename stopped half way, then finished", false, 3, RecoveryWay::Finish, true},
        {"rename stopped half way, then rolled back", false, 3, RecoveryWay::RollBack, false},
        // Finishing an undo gives the old names; rolling it back, the new ones.
        {"undo stopped half way, then finished", true, 2, RecoveryWay::Finish, false},
        {"undo stopped half way, then rolled back", true, 2, RecoveryWay::RollBack, true},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StateHome home;
        const TempFolder music;
        for (const Renaming& renaming : kRenamings) {
            music.AddFile(renaming.OldName);  // each file's content is its old name
        }
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            RunBatchThatStops(music.Path(), pipeEnds[1], c.pauseInUndo, c.pauseAt);
        }
        Child child(pid);
        close(pipeEnds[1]);
        char byte = 0;
        const bool stopped = read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        ASSERT_TRUE(stopped) << "the child ended before its batch was half way";
        const Names halfWay = music.Names();

        const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
        JournalStore store(*state);
        std::vector<JournalProblem> problems;
        EXPECT_TRUE(store.Unfinished(music.Path(), problems).empty());
        EXPECT_TRUE(store.Unfinished({}, problems).empty());
        EXPECT_TRUE(store.RunningElsewhere(music.Path()));

        // A second window renames the same folder meanwhile: it is refused, and nothing moves.
        RenameModel second(PlatformFileSystem());
        second.UseJournals(&store);
        second.Options.Template = "%artist%";
        second.FolderPath = music.Path();
        second.LoadFiles();
        for (int row = 1; row <= second.FileCount(); ++row) {
            second.Table().SetCell(FileTable::Artist, row,
                                   "second " + second.Table().Cell(FileTable::OldFile, row));
        }
        second.Rename();
        int refused = 0;
        for (const RowOutcome& report : second.Reports()) {
            if (report.State != RowState::Unchanged && report.State != RowState::LeftOut) {
                EXPECT_EQ(report.State, RowState::Failed);
                EXPECT_EQ(report.Reason, RowReason::RunningElsewhere);
                ++refused;
            }
        }
        EXPECT_GT(refused, 0);
        EXPECT_FALSE(second.TakeLastRename());
        EXPECT_EQ(music.Names(), halfWay);

        child.Kill();
        std::vector<StoredJournal> cutOff = store.Unfinished(music.Path(), problems);
        EXPECT_FALSE(store.RunningElsewhere(music.Path()));
        // The refused batch left no journal to offer: only the child's is.
        ASSERT_EQ(cutOff.size(), 1u);
        EXPECT_EQ(cutOff[0].Value.State,
                  c.pauseInUndo ? JournalState::Undoing : JournalState::Pending);
        EXPECT_TRUE(ResumeBatch(PlatformFileSystem(), store, cutOff[0], c.way));
        EXPECT_EQ(music.Names(), SortedNames(c.endsWithNewNames));
        for (const Renaming& renaming : kRenamings) {
            const std::string& name = c.endsWithNewNames ? renaming.NewName : renaming.OldName;
            EXPECT_EQ(music.Content(name), renaming.OldName) << "under " << name;
        }
        EXPECT_TRUE(store.Unfinished({}, problems).empty());
        EXPECT_TRUE(problems.empty());
    }
}

}  // namespace
