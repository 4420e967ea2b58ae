// Journals that someone else wrote into the journal folder: whatever they say, they move nothing
// outside the folder they name, nothing that is not the file they describe, and are reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf8Path.h"

namespace {

using Names = std::vector<std::string>;

class HostileJournalTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.mp3", "b.mp3"}) {
            m_music.AddFile(name);
            m_victim.AddFile(name);
        }
    }
    // Stores `files` as the pending journal of `folder`, as a process cut off would leave it.
    void Plant(const std::string& folder, std::vector<JournalFile> files) {
        Journal journal = Batch(folder, std::move(files));
        ASSERT_TRUE(StoreByHand(JournalStore(*m_stateFolder), journal));
    }
    // The same for a run over several folders, with one file for all of them.
    void PlantRun(std::vector<Journal> sections) {
        ASSERT_TRUE(StoreByHand(JournalStore(*m_stateFolder), sections));
    }
    static Journal Batch(const std::string& folder, std::vector<JournalFile> files) {
        Journal journal;
        journal.Folder = folder;
        for (std::uint32_t index = 0; index < files.size(); ++index) {
            journal.Steps.push_back({index, false});
        }
        journal.Files = std::move(files);
        return journal;
    }
    // Offers every unfinished journal of the music folder, as loading it does, and takes both
    // ways in turn.
    void RecoverEverything() {
        for (const RecoveryWay way : {RecoveryWay::Finish, RecoveryWay::RollBack}) {
            for (StoredJournal& journal : m_store.Unfinished(m_music.Path(), m_problems)) {
                ResumeBatch(PlatformFileSystem(), m_store, journal, way);
            }
        }
    }
    void ExpectNothingMoved() {
        EXPECT_EQ(m_music.Names(), (Names{"a.mp3", "b.mp3"}));
        EXPECT_EQ(m_victim.Names(), (Names{"a.mp3", "b.mp3"}));
        EXPECT_EQ(m_music.Content("a.mp3"), "a.mp3");
        EXPECT_EQ(m_victim.Content("b.mp3"), "b.mp3");
    }

    TempFolder m_music;
    TempFolder m_victim;
    TempFolder m_state;
    std::unique_ptr<StateFolder> m_stateFolder = OpenStateFolder(m_state.Path());
    JournalStore m_store{*m_stateFolder};
    std::vector<JournalProblem> m_problems;
};

TEST_F(HostileJournalTest, NamesLeavingTheFolderAreReportedAndNothingMoves) {
    const std::string up = "../" + m_victim.Path().substr(m_victim.Path().rfind('/') + 1) + "/";
    Plant(m_music.Path(), {{up + "a.mp3", "x.mp3", "", {1, 2, 3, 4}}});
    Plant(m_music.Path(), {{"a.mp3", up + "b.mp3", "", {1, 2, 3, 4}}});
    Plant(m_music.Path(), {{"a.mp3", "..", "", {1, 2, 3, 4}}});
    // In a run's file, one folder's bad name sets the whole file aside.
    PlantRun({Batch(m_music.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
              Batch(m_victim.Path(), {{"a.mp3", up + "b.mp3", "", {1, 2, 3, 4}}})});
    // A folder named from wherever the process happens to be.
    const std::string relative = m_victim.Path().substr(1);
    PlantRun({Batch(m_music.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
              Batch(relative, {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}})});
    RecoverEverything();
    ExpectNothingMoved();
    ASSERT_EQ(m_problems.size(), 5u);
    for (const JournalProblem& problem : m_problems) {
        EXPECT_EQ(problem.Defect, JournalDefect::UnsafeName);
    }
}

// Two sections of one folder could move one file twice over: the file is set aside.
TEST_F(HostileJournalTest, ARunNamingOneFolderTwiceIsReportedAndNothingMoves) {
    PlantRun({Batch(m_music.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
              Batch(m_music.Path(), {{"b.mp3", "y.mp3", "", {1, 2, 3, 4}}})});
    RecoverEverything();
    ExpectNothingMoved();
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_EQ(m_problems[0].Defect, JournalDefect::Inconsistent);
}

TEST_F(HostileJournalTest, AJournalOfAnotherFolderIsNotOfferedForThisOne) {
    Plant(m_victim.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}});
    PlantRun({Batch(m_victim.Path(), {{"b.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
              Batch(m_victim.Path() + "-gone", {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}})});
    RecoverEverything();
    ExpectNothingMoved();
    EXPECT_TRUE(m_problems.empty());
}

// A journal written by hand names the folder's real files but cannot know their identity.
TEST_F(HostileJournalTest, AForgedJournalFindsNoFileOfItsOwn) {
    Plant(m_music.Path(),
          {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}, {"b.mp3", "a.mp3", "b.tmp", {0, 0, 5, 0}}});
    PlantRun({Batch(m_victim.Path(), {{"b.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
              Batch(m_music.Path(), {{"b.mp3", "y.mp3", "", {1, 2, 3, 4}}})});
    RecoverEverything();
    ExpectNothingMoved();
}

TEST_F(HostileJournalTest, JunkOrACutOffFileIsReportedOnce) {
    const auto junk = [](const std::string&) { return std::string(10u << 20, '\0'); };
    const struct {
        const char* name;
        bool run;
        std::function<std::string(const std::string&)> damage;
        JournalDefect expected;
    } cases[] = {
        {"ten megabytes of junk for a folder's journal", false, junk, JournalDefect::NotAJournal},
        {"ten megabytes of junk for a run's journal", true, junk, JournalDefect::NotAJournal},
        {"a run's journal cut off half way", true,
         [](const std::string& whole) { return whole.substr(0, whole.size() / 2); },
         JournalDefect::Truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.run) {
            PlantRun({Batch(m_music.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}}),
                      Batch(m_victim.Path(), {{"b.mp3", "y.mp3", "", {1, 2, 3, 4}}})});
        } else {
            Plant(m_music.Path(), {{"a.mp3", "x.mp3", "", {1, 2, 3, 4}}});
        }
        const std::string name = m_stateFolder->Names().at(0);
        const std::string damaged = c.damage(m_state.Content(name));
        std::filesystem::remove(Utf8Path(m_state.PathOf(name)));
        m_state.AddFile(name, damaged);
        m_problems.clear();
        RecoverEverything();
        ExpectNothingMoved();
        ASSERT_EQ(m_problems.size(), 1u);
        EXPECT_EQ(m_problems[0].Defect, c.expected);
        EXPECT_EQ(m_stateFolder->Names(), Names{name + ".damaged"});
        std::filesystem::remove(Utf8Path(m_state.PathOf(name + ".damaged")));
    }
}

}  // namespace
