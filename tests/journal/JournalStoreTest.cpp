#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "tests/support/ForwardingStateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/RootedPath.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf8Path.h"

namespace {

Journal OneFileJournal(const std::string& folder) {
    Journal journal;
    journal.Folder = folder;
    journal.Files = {{"a.mp3", "b.mp3", "", {1, 2, 3, 4}}};
    journal.Steps = {{0, false}};
    return journal;
}

// A journal folder whose removals wait until the test opens the gate (ten seconds at most), so
// that a test sees what goes on while old journals are being removed.
class GatedRemovals : public ForwardingStateFolder {
public:
    explicit GatedRemovals(StateFolder& real) : ForwardingStateFolder(real) {}
    void OpenGate() { m_gate.set_value(); }

    bool Remove(const std::string& name) override {
        m_opened.wait_for(std::chrono::seconds(10));
        return ForwardingStateFolder::Remove(name);
    }

private:
    std::promise<void> m_gate;
    std::shared_future<void> m_opened = m_gate.get_future().share();
};

class JournalStoreTest : public testing::Test {
protected:
    // The journal folder's files as the store lists them, without the file of held names.
    std::vector<std::string> Names() const {
        std::vector<std::string> names = m_folder->Names();
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t CountEnding(const std::string& suffix) const {
        const std::vector<std::string> names = Names();
        return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](auto& n) {
            return n.size() >= suffix.size() && n.substr(n.size() - suffix.size()) == suffix;
        }));
    }
    // A store for one write, gone with the statement that wrote, as the process that wrote
    // would be gone: what it wrote is no batch still running.
    JournalStore Planter() { return JournalStore(*m_folder); }
    StoredJournal RecordComplete(const std::string& folder) {
        StoredJournal stored{"", OneFileJournal(folder)};
        stored.FileName = StoreByHand(Planter(), stored.Value).value();
        EXPECT_TRUE(m_store.Mark(stored, JournalState::Complete));
        return stored;
    }

    TempFolder m_home;
    std::unique_ptr<StateFolder> m_folder = OpenStateFolder(m_home.Path());
    JournalStore m_store{*m_folder};
    std::vector<JournalProblem> m_problems;
};

TEST_F(JournalStoreTest, FindsAPendingJournalOfItsFolderUntilItIsMarkedComplete) {
    Journal journal = OneFileJournal(Rooted("/music/a"));
    const std::optional<std::string> fileName = StoreByHand(Planter(), journal);
    ASSERT_TRUE(fileName);
    EXPECT_EQ(Names(), std::vector<std::string>{*fileName});
    EXPECT_TRUE(m_store.Unfinished(Rooted("/music/b"), m_problems).empty());

    std::vector<StoredJournal> found = m_store.Unfinished(Rooted("/music/a"), m_problems);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].FileName, *fileName);
    EXPECT_EQ(found[0].Value.BatchId, journal.BatchId);
    EXPECT_EQ(found[0].Value.Files[0].NewName, "b.mp3");
    EXPECT_EQ(m_store.Unfinished("", m_problems).size(), 1u);

    ASSERT_TRUE(m_store.Mark(found[0], JournalState::Complete));
    EXPECT_TRUE(m_store.Unfinished(Rooted("/music/a"), m_problems).empty());
    ASSERT_TRUE(m_store.Mark(found[0], JournalState::Undoing));
    EXPECT_EQ(m_store.Unfinished(Rooted("/music/a"), m_problems).at(0).Value.State,
              JournalState::Undoing);
    EXPECT_TRUE(m_problems.empty());
}

TEST_F(JournalStoreTest, KeepsTheNewestTwentyOfAFolderAndEveryUnfinishedOne) {
    Journal unfinished = OneFileJournal(Rooted("/music/a"));
    ASSERT_TRUE(StoreByHand(Planter(), unfinished));
    std::vector<std::string> complete;
    for (int batch = 0; batch < 25; ++batch) {
        complete.push_back(RecordComplete(Rooted("/music/a")).FileName);
    }
    RecordComplete(Rooted("/music/other"));
    // The prune runs when a journal is recorded, so the newest complete one is the 21st.
    Journal last = OneFileJournal(Rooted("/music/a"));
    ASSERT_TRUE(StoreByHand(Planter(), last));
    EXPECT_EQ(CountEnding(".complete.journal"), 21u);
    EXPECT_EQ(CountEnding(".pending.journal"), 2u);
    const std::vector<std::string> names = Names();
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), complete[4]));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), complete[5]));
}

TEST_F(JournalStoreTest, KeepsAFewHundredInAll) {
    for (int batch = 0; batch < static_cast<int>(kJournalsKept) + 10; ++batch) {
        RecordComplete(Rooted("/music/") + std::to_string(batch % 40));
    }
    EXPECT_LE(CountEnding(".journal"), kJournalsKept + 1);
    EXPECT_GE(CountEnding(".journal"), kJournalsKept);
}

// Removing a large old journal takes milliseconds, which a batch should not wait for: Record
// answers first, a batch running elsewhere is still seen meanwhile, and whatever comes next
// finds the folder within its bounds.
TEST_F(JournalStoreTest, KeepsItsBoundsAlongsideTheBatchItRecorded) {
    const std::string a = Rooted("/music/a");
    const std::string oldest = RecordComplete(a).FileName;
    for (std::size_t batch = 1; batch < kJournalsKeptPerFolder; ++batch) {
        RecordComplete(a);
    }
    JournalStore elsewhere(*m_folder);
    Journal running = OneFileJournal(a);
    ASSERT_TRUE(StoreByHand(elsewhere, running));
    // That store keeps the bounds on a thread of its own, past the gate below: it must be done
    // before the folder outgrows them, or it may remove the oldest journal at any moment. Any
    // call but RunningElsewhere waits for it; this one also finds the running batch not cut off.
    EXPECT_TRUE(elsewhere.Unfinished(a, m_problems).empty());
    RecordComplete(a);
    const auto listed = [this](const std::string& name) {
        const std::vector<std::string> names = Names();
        return std::binary_search(names.begin(), names.end(), name);
    };
    ASSERT_TRUE(listed(oldest));

    GatedRemovals gated(*m_folder);
    JournalStore store(gated);
    StoredJournal recorded{"", OneFileJournal(a)};
    recorded.FileName = StoreByHand(store, recorded.Value).value();
    EXPECT_TRUE(listed(oldest));
    EXPECT_TRUE(store.RunningElsewhere(a));

    gated.OpenGate();
    ASSERT_TRUE(store.Mark(recorded, JournalState::Complete));
    EXPECT_FALSE(listed(oldest));
    EXPECT_EQ(CountEnding(".complete.journal"), kJournalsKeptPerFolder + 1);
}

TEST_F(JournalStoreTest, ReportsAndSetsAsideWhatItCannotTrust) {
    Journal good = OneFileJournal(Rooted("/music/a"));
    const std::string goodName = StoreByHand(Planter(), good).value();
    // The journal of /music/a renamed so that its name says it belongs to /music/b.
    Journal posing = OneFileJournal(Rooted("/music/a"));
    const std::string posingName = StoreByHand(Planter(), posing).value();
    Journal ofB = OneFileJournal(Rooted("/music/b"));
    const std::string bName = StoreByHand(Planter(), ofB).value();
    const std::string keyOfB = bName.substr(bName.find('.') + 1, 16);
    const std::string renamed = posing.BatchId + "." + keyOfB + ".pending.journal";
    std::filesystem::rename(Utf8Path(m_home.PathOf(posingName)), Utf8Path(m_home.PathOf(renamed)));
    std::filesystem::remove(Utf8Path(m_home.PathOf(bName)));
    m_home.AddFile("20990101T000000000000Z-00000000.0000000000000000.pending.journal",
                   std::string(10u << 20, 'j'));
    m_home.AddFile("notes.txt", "not ours to judge");

    EXPECT_TRUE(m_store.Unfinished(Rooted("/music/b"), m_problems).empty());
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0].FileName, renamed);
    EXPECT_EQ(m_problems[0].Defect, JournalDefect::Inconsistent);

    m_problems.clear();
    const std::vector<StoredJournal> all = m_store.Unfinished("", m_problems);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].FileName, goodName);
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0].Defect, JournalDefect::NotAJournal);

    // Each is reported once: it now bears a name the store no longer reads.
    m_problems.clear();
    EXPECT_EQ(m_store.Unfinished("", m_problems).size(), 1u);
    EXPECT_TRUE(m_problems.empty());
    EXPECT_EQ(CountEnding(".damaged"), 2u);
    EXPECT_EQ(m_home.Content("notes.txt"), "not ours to judge");
}

// A run over three folders keeps their batches in one file, each found, ended and undone on
// its own.
TEST_F(JournalStoreTest, KeepsARunsBatchesInOneFileEachWithItsOwnState) {
    const std::string a = Rooted("/music/a");
    const std::string b = Rooted("/music/b");
    const std::string c = Rooted("/music/c");
    std::vector<Journal> run = {OneFileJournal(a), OneFileJournal(b), OneFileJournal(c)};
    const std::string fileName = StoreByHand(Planter(), run).value();
    EXPECT_EQ(Names(), std::vector<std::string>{fileName});
    EXPECT_EQ(CountEnding(".pending.journal"), 1u);

    // Cut off, each folder is offered its own batch.
    const std::vector<StoredJournal> ofB = m_store.Unfinished(b, m_problems);
    ASSERT_EQ(ofB.size(), 1u);
    EXPECT_EQ(ofB[0].Value.Folder, b);
    EXPECT_EQ(ofB[0].Section, 1u);
    EXPECT_EQ(m_store.Unfinished("", m_problems).size(), 3u);

    // The run ended before it began the third folder.
    const std::string ended = m_store
                                  .EndRun(fileName, {JournalState::Complete, JournalState::Complete,
                                                     JournalState::Undone})
                                  .value();
    EXPECT_EQ(Names(), std::vector<std::string>{ended});
    EXPECT_EQ(CountEnding(".complete.journal"), 1u);
    EXPECT_TRUE(m_store.Unfinished("", m_problems).empty());
    EXPECT_FALSE(m_store.LastComplete(c, m_problems));

    std::optional<StoredJournal> undoing = m_store.LastComplete(b, m_problems);
    ASSERT_TRUE(undoing);
    ASSERT_TRUE(m_store.Mark(*undoing, JournalState::Undoing));
    const std::vector<StoredJournal> cutOffUndo = m_store.Unfinished("", m_problems);
    ASSERT_EQ(cutOffUndo.size(), 1u);
    EXPECT_EQ(cutOffUndo[0].Value.Folder, b);
    EXPECT_EQ(cutOffUndo[0].Value.State, JournalState::Undoing);
    ASSERT_TRUE(m_store.Mark(*undoing, JournalState::Undone));

    EXPECT_EQ(Names(), std::vector<std::string>{undoing->FileName});
    EXPECT_EQ(CountEnding(".complete.journal"), 1u);
    EXPECT_FALSE(m_store.LastComplete(b, m_problems));
    const std::optional<StoredJournal> stillUndoable = m_store.LastComplete(a, m_problems);
    ASSERT_TRUE(stillUndoable);
    EXPECT_EQ(stillUndoable->Value.Files.at(0).NewName, "b.mp3");
    EXPECT_TRUE(m_problems.empty());
}

// The window finishes every batch it found cut off, one after the other, from one listing:
// each of a run's batches is marked, though the file was written anew for the one before.
TEST_F(JournalStoreTest, MarksEachBatchOfARunFoundInOneListing) {
    std::vector<Journal> run = {OneFileJournal(Rooted("/music/a")),
                                OneFileJournal(Rooted("/music/b"))};
    ASSERT_TRUE(StoreByHand(Planter(), run));
    std::vector<StoredJournal> found = m_store.Unfinished("", m_problems);
    ASSERT_EQ(found.size(), 2u);
    ASSERT_TRUE(m_store.Mark(found[0], JournalState::Complete));
    ASSERT_TRUE(m_store.Mark(found[1], JournalState::Undone));
    EXPECT_TRUE(m_store.Unfinished("", m_problems).empty());
    EXPECT_TRUE(m_store.LastComplete(Rooted("/music/a"), m_problems));
    EXPECT_FALSE(m_store.LastComplete(Rooted("/music/b"), m_problems));
    EXPECT_EQ(Names(), std::vector<std::string>{found[1].FileName});
    EXPECT_TRUE(m_problems.empty());
}

// A change of state writes the run's file anew before the old one goes; cut off between the
// two, both are left, and the newer one holds.
TEST_F(JournalStoreTest, ARewriteCutOffBeforeTheOldFileWentLeavesTheNewerInForce) {
    const std::string a = Rooted("/music/a");
    const std::string b = Rooted("/music/b");
    std::vector<Journal> run = {OneFileJournal(a), OneFileJournal(b)};
    const std::string ended = m_store
                                  .EndRun(StoreByHand(Planter(), run).value(),
                                          {JournalState::Complete, JournalState::Complete})
                                  .value();
    const std::string oldContent = m_home.Content(ended);
    StoredJournal undone = m_store.LastComplete(a, m_problems).value();
    ASSERT_TRUE(m_store.Mark(undone, JournalState::Undone));
    m_home.AddFile(ended, oldContent);

    EXPECT_FALSE(m_store.LastComplete(a, m_problems));
    EXPECT_TRUE(m_store.LastComplete(b, m_problems));
    EXPECT_EQ(Names(), std::vector<std::string>{undone.FileName});
    EXPECT_TRUE(m_problems.empty());
}

// Runs are bounded apart from the folders they touched, by the listing alone: the newest
// twenty runs' files stay whatever batches their folders had since, and an older one goes.
TEST_F(JournalStoreTest, KeepsTheNewestRunsApartFromTheirFolders) {
    const std::string a = Rooted("/music/a");
    const std::string b = Rooted("/music/b");
    std::vector<std::string> runFiles;
    for (std::size_t run = 0; run <= kJournalsKeptPerFolder; ++run) {
        std::vector<Journal> sections = {OneFileJournal(a), OneFileJournal(b)};
        runFiles.push_back(m_store
                               .EndRun(StoreByHand(Planter(), sections).value(),
                                       {JournalState::Complete, JournalState::Complete})
                               .value());
    }
    for (std::size_t batch = 0; batch < kJournalsKeptPerFolder; ++batch) {
        RecordComplete(a);
    }
    const auto kept = [this](const std::string& name) {
        const std::vector<std::string> names = Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    };

    EXPECT_FALSE(kept(runFiles.front()));
    for (std::size_t run = 1; run < runFiles.size(); ++run) {
        EXPECT_TRUE(kept(runFiles[run])) << run;
    }
    EXPECT_EQ(CountEnding(".complete.journal"), 2 * kJournalsKeptPerFolder);
    EXPECT_TRUE(m_problems.empty());
}

TEST(JournalFolderTest, FollowsTheStateHome) {
    const StateHome home;
    EXPECT_EQ(JournalFolderPath(), AddBackslash(home.Path()) + "mp3vantrel");
    // Made on first use.
    ASSERT_TRUE(OpenStateFolder(JournalFolderPath()));
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(JournalFolderPath())));
}

TEST(JournalFolderTest, CannotBeMadeUnderAFile) {
    TempFolder folder;
    folder.AddFile("home");
    EXPECT_FALSE(OpenStateFolder(folder.PathOf("home") + "/state/mp3vantrel"));
}

TEST(JournalFolderTest, WritesNoPartOfAFileUnderItsName) {
    TempFolder folder;
    const std::unique_ptr<StateFolder> state = OpenStateFolder(folder.Path());
    ASSERT_TRUE(state);
    // A part left by a write that was killed is neither listed nor in the way.
    folder.AddFile(".x.journal.part", "half");
    ASSERT_TRUE(WriteWhole(*state, "x.journal", "whole"));
    EXPECT_FALSE(WriteWhole(*state, "x.journal", "again"));
    EXPECT_EQ(state->Names(), std::vector<std::string>{"x.journal"});
    EXPECT_EQ(state->Read("x.journal", 100), "whole");
    EXPECT_FALSE(state->Read("x.journal", 4));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"x.journal"});
    EXPECT_FALSE(WriteWhole(*state, "../escape", "no"));
    EXPECT_FALSE(state->Rename("x.journal", "../escape"));
}

TEST(JournalFolderTest, RenamesWithOrWithoutSyncNeverReplaceAFile) {
    using RenameCall = bool (StateFolder::*)(const std::string&, const std::string&);
    const struct {
        const char* name;
        RenameCall rename;
    } cases[] = {
        {"durable", &StateFolder::Rename},
        {"without sync", &StateFolder::RenameWithoutSync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::unique_ptr<StateFolder> state = OpenStateFolder(folder.Path());
        ASSERT_TRUE(state);
        folder.AddFile("a.journal", "first");
        folder.AddFile("b.journal", "second");
        EXPECT_FALSE(((*state).*c.rename)("a.journal", "b.journal"));
        EXPECT_TRUE(((*state).*c.rename)("a.journal", "c.journal"));
        EXPECT_FALSE(((*state).*c.rename)("c.journal", "../escape"));
        EXPECT_FALSE(((*state).*c.rename)("missing.journal", "d.journal"));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"b.journal", "c.journal"}));
        EXPECT_EQ(folder.Content("b.journal"), "second");
        EXPECT_EQ(folder.Content("c.journal"), "first");
    }
}

}  // namespace
