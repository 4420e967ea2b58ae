#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "fileops/HeldNames.h"
#include "fileops/StateFolder.h"
#include "fileops/posix/PosixStateFolder.h"
#include "tests/support/ForwardingStateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/RootedPath.h"
#include "tests/support/TempFolder.h"

namespace {

// Enough files for a journal of many blocks: some 90 bytes a file, 64 KB a block.
constexpr int kFileCount = 5000;

Journal LargeJournal() {
    Journal journal;
    journal.Folder = Rooted("/music/large");
    for (int file = 0; file < kFileCount; ++file) {
        const std::string number = std::to_string(file);
        journal.Files.push_back({number + " Untitled Track.mp3",
                                 number + "_Artist_-_Title.mp3",
                                 "",
                                 {2049, static_cast<std::uint64_t>(1000 + file), 0, 0}});
        journal.Steps.push_back({static_cast<std::uint32_t>(file), false});
    }
    return journal;
}

// Gives the real folder the blocks of each write until `stopBefore` of them have gone, then
// calls `stop`: a kill, or a refusal such as a full disk.
class StoppingStateFolder : public ForwardingStateFolder {
public:
    StoppingStateFolder(StateFolder& real, int stopBefore, std::function<bool()> stop)
        : ForwardingStateFolder(real), m_stopBefore(stopBefore), m_stop(std::move(stop)) {}

    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        int blocks = 0;
        return ForwardingStateFolder::WriteNewInBlocks(name, [&](const BlockSink& sink) {
            return source([&](std::string_view block) {
                return ++blocks == m_stopBefore ? m_stop() : sink(block);
            });
        });
    }

private:
    int m_stopBefore;
    std::function<bool()> m_stop;
};

// Keeps every block under the file's own name the moment it comes, as a drive that lost the
// order of its writes in a power cut might: what a write cut off there leaves is read back.
class TornStateFolder : public StateFolder {
public:
    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        std::string& file = m_files[name];
        return source([&file](std::string_view block) {
            file += block;
            return true;
        });
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (m_files.count(from) == 0 || m_files.count(to) != 0) {
            return false;
        }
        m_files[to] = std::move(m_files[from]);
        m_files.erase(from);
        return true;
    }
    bool RenameWithoutSync(const std::string& from, const std::string& to) override {
        return Rename(from, to);
    }
    // A drive that keeps no locks: every hold is granted and guards nothing.
    std::unique_ptr<StateHold> Hold(const std::string&) override {
        return std::make_unique<StateHold>();
    }
    bool IsHeld(const std::string&) const override { return false; }
    bool Remove(const std::string& name) override { return m_files.erase(name) != 0; }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : m_files) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> Read(const std::string& name, std::size_t) const override {
        const auto found = m_files.find(name);
        return found == m_files.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, std::string> m_files;
};

int BlockCountOfLargeJournal() {
    const Journal journal = LargeJournal();
    int blocks = 0;
    WriteJournal("B1", {SectionOf(journal)}, [&blocks](std::string_view) {
        ++blocks;
        return true;
    });
    return blocks;
}

// The first block, one in the middle, and the last, which holds the end line.
std::vector<int> BlocksToCutBefore() {
    const int blocks = BlockCountOfLargeJournal();
    EXPECT_GE(blocks, 4);
    return {2, blocks / 2, blocks};
}

TEST(CutOffWriteTest, AJournalKilledMidWriteLeavesNoJournalAndIsNotFound) {
    for (const int cutBefore : BlocksToCutBefore()) {
        SCOPED_TRACE("killed before block " + std::to_string(cutBefore));
        TempFolder home;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::unique_ptr<StateFolder> real = OpenStateFolder(home.Path());
            StoppingStateFolder killing(*real, cutBefore, [] {
                raise(SIGKILL);
                return false;
            });
            Journal journal = LargeJournal();
            StoreByHand(JournalStore(killing), journal);
            _exit(0);  // the write went through: the kill never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // Besides the lock file that the batch held its name in, which outlives every batch.
        std::vector<std::string> left = home.Names();
        std::erase(left, std::string(kHeldNamesFile));
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].front(), '.');
        const std::string part = home.Content(left[0]);
        EXPECT_GT(part.size(), 0u);
        EXPECT_EQ(ParseJournal(part).Defect, JournalDefect::Truncated);

        const std::unique_ptr<StateFolder> folder = OpenStateFolder(home.Path());
        JournalStore store(*folder);
        std::vector<JournalProblem> problems;
        EXPECT_TRUE(store.Unfinished("", problems).empty());
        EXPECT_TRUE(problems.empty());
    }
}

TEST(CutOffWriteTest, AJournalCutOffUnderItsOwnNameIsSetAsideNeverRead) {
    for (const int cutBefore : BlocksToCutBefore()) {
        SCOPED_TRACE("cut off before block " + std::to_string(cutBefore));
        TornStateFolder torn;
        StoppingStateFolder cutting(torn, cutBefore, [] { return false; });
        Journal journal = LargeJournal();
        EXPECT_FALSE(StoreByHand(JournalStore(cutting), journal));
        ASSERT_EQ(torn.m_files.size(), 1u);

        JournalStore store(torn);
        std::vector<JournalProblem> problems;
        EXPECT_TRUE(store.Unfinished("", problems).empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Defect, JournalDefect::Truncated);
    }
}

// A journal the drive will not make durable leaves nothing behind: the batch goes on without
// one, and a journal found later would offer to roll back a batch that ended.
TEST(CutOffWriteTest, AJournalTheDriveCannotSyncLeavesNothingBehind) {
    for (const bool fileSyncFails : {true, false}) {
        SCOPED_TRACE(fileSyncFails ? "the file's sync fails" : "the folder's sync fails");
        TempFolder folder;
        PosixSystemCalls calls = RealSystemCalls();
        calls.Fsync = [fileSyncFails](int fd) {
            struct stat info {};
            if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) != fileSyncFails) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        };
        const std::unique_ptr<StateFolder> state = OpenPosixStateFolder(folder.Path(), calls);
        ASSERT_TRUE(state);
        Journal journal = LargeJournal();
        EXPECT_FALSE(StoreByHand(JournalStore(*state), journal));
        EXPECT_EQ(state->Names(), std::vector<std::string>{});
        EXPECT_EQ(folder.Names(), std::vector<std::string>{kHeldNamesFile});
    }
}

}  // namespace
