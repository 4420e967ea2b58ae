#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BatchJournal.h"
#include "core/JournalRecovery.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf8Path.h"

namespace {

using Names = std::vector<std::string>;

// One row of the table below: the files to create, the batch to record over them, and the order in
// which its moves are made.
struct Batch {
    const char* name;
    Names startNames;
    std::vector<JournalFile> files;  // identities are taken from the disk
    // A step is an index into `files` and whether the move goes to the temporary name. The order
    // keeps a target free when its turn comes: the chain starts with 3.mp3 to 4.mp3, and the cycle
    // goes a.mp3 to a.tmp, c.mp3 to a.mp3, b.mp3 to c.mp3, then a.tmp to b.mp3.
    std::vector<JournalStep> steps;
    Names endNames;
};

// Each file's content is its starting name, so a file that went to the wrong name shows.
const Batch kBatches[] = {
    {"plain",
     {"a.mp3", "b.mp3"},
     {{"a.mp3", "x.mp3", "", {}}, {"b.mp3", "y.mp3", "", {}}},
     {{0, false}, {1, false}},
     {"x.mp3", "y.mp3"}},
    {"chain",
     {"1.mp3", "2.mp3", "3.mp3"},
     {{"1.mp3", "2.mp3", "", {}}, {"2.mp3", "3.mp3", "", {}}, {"3.mp3", "4.mp3", "", {}}},
     {{2, false}, {1, false}, {0, false}},
     {"2.mp3", "3.mp3", "4.mp3"}},
    {"cycle of three",
     {"a.mp3", "b.mp3", "c.mp3"},
     {{"a.mp3", "b.mp3", "a.tmp", {}}, {"b.mp3", "c.mp3", "", {}}, {"c.mp3", "a.mp3", "", {}}},
     {{0, true}, {2, false}, {1, false}, {0, false}},
     {"a.mp3", "b.mp3", "c.mp3"}},
    {"two swaps",
     {"a", "b", "c", "d"},
     {{"a", "b", "a~", {}}, {"b", "a", "", {}}, {"c", "d", "c~", {}}, {"d", "c", "", {}}},
     {{0, true}, {2, true}, {1, false}, {3, false}, {0, false}, {2, false}},
     {"a", "b", "c", "d"}},
};

class RecoveryTest : public testing::Test {
protected:
    void Make(const Batch& batch) {
        for (const std::string& name : batch.startNames) {
            m_folder.AddFile(name);
        }
        m_open = PlatformFileSystem().OpenFolder(m_folder.Path());
        ASSERT_TRUE(m_open);
        m_batch = HandBatch(*m_open, m_folder.Path(), batch.files, batch.steps);
    }
    void MakeSteps(std::size_t count) {
        for (std::size_t s = 0; s < count; ++s) {
            const auto [from, to] = StepNames(m_batch.Value, m_batch.Value.Steps[s]);
            ASSERT_TRUE(m_open->RenameEntry(from, to).Renamed());
        }
    }
    // Every file under the name the way gives it, holding its own content.
    void ExpectAllAt(bool newNames) {
        std::map<std::string, std::string> expected;
        for (const JournalFile& file : m_batch.Value.Files) {
            expected[newNames ? file.NewName : file.OldName] = file.OldName;
        }
        const Names names = m_folder.Names();
        ASSERT_EQ(names.size(), expected.size());
        for (const auto& [name, content] : expected) {
            EXPECT_EQ(m_folder.Content(name), content) << name;
        }
    }

    TempFolder m_folder;
    // Declared after m_folder, so it is destroyed before the folder it was opened on.
    std::unique_ptr<Folder> m_open;
    RecordedBatch m_batch;
};

TEST_F(RecoveryTest, FinishesOrRollsBackABatchCutOffAfterAnyStep) {
    for (const RecoveryWay way : {RecoveryWay::Finish, RecoveryWay::RollBack}) {
        for (const Batch& batch : kBatches) {
            for (std::size_t done = 0; done <= batch.steps.size(); ++done) {
                SCOPED_TRACE(std::string(batch.name) + ", cut after step " + std::to_string(done) +
                             (way == RecoveryWay::Finish ? ", finished" : ", rolled back"));
                for (const std::string& name : m_folder.Names()) {
                    std::filesystem::remove(Utf8Path(m_folder.PathOf(name)));
                }
                Make(batch);
                MakeSteps(done);
                const std::vector<FileRecovery> outcome = Recover(*m_open, m_batch.Value, way);
                ExpectAllAt(way == RecoveryWay::Finish);
                for (const FileRecovery& file : outcome) {
                    EXPECT_TRUE(file.Fate == FileFate::Moved ||
                                file.Fate == FileFate::AlreadyThere);
                }
                // Run again, it finds every file where it belongs.
                for (const FileRecovery& file : Recover(*m_open, m_batch.Value, way)) {
                    EXPECT_EQ(file.Fate, FileFate::AlreadyThere);
                }
            }
        }
    }
}

TEST_F(RecoveryTest, UndoLeavesAFileChangedMeanwhileAndTakesTheOthersBack) {
    const struct {
        const char* name;
        void (*change)(const TempFolder& folder);  // done to the file now named "y.mp3"
        FileFate expected;
        Names namesAfter;
    } cases[] = {
        {"replaced",
         [](const TempFolder& f) { f.ReplaceFile("y.mp3", "another song"); },
         FileFate::Replaced,
         {"a.mp3", "c.mp3", "y.mp3"}},
        {"renamed",
         [](const TempFolder& f) {
             std::filesystem::rename(Utf8Path(f.PathOf("y.mp3")),
                                     Utf8Path(f.PathOf("elsewhere.mp3")));
         },
         FileFate::Missing,
         {"a.mp3", "c.mp3", "elsewhere.mp3"}},
        {"deleted",
         [](const TempFolder& f) { std::filesystem::remove(Utf8Path(f.PathOf("y.mp3"))); },
         FileFate::Missing,
         {"a.mp3", "c.mp3"}},
        {"its old name taken",
         [](const TempFolder& f) { f.AddFile("b.mp3", "newcomer"); },
         FileFate::NotMoved,
         {"a.mp3", "b.mp3", "c.mp3", "y.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            folder.AddFile(name);
        }
        const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(folder.Path());
        RecordedBatch batch = HandBatch(
            *open, folder.Path(),
            {{"a.mp3", "x.mp3", "", {}}, {"b.mp3", "y.mp3", "", {}}, {"c.mp3", "z.mp3", "", {}}},
            {{0, false}, {1, false}, {2, false}});
        for (const JournalFile& file : batch.Value.Files) {
            ASSERT_TRUE(open->RenameEntry(file.OldName, file.NewName).Renamed());
        }
        batch.Value.State = JournalState::Complete;
        c.change(folder);

        const std::vector<FileRecovery> outcome =
            UndoBatch(PlatformFileSystem(), nullptr, batch).value();
        ASSERT_EQ(outcome.size(), 3u);
        EXPECT_EQ(outcome[0].Fate, FileFate::Moved);
        EXPECT_EQ(outcome[1].Fate, c.expected);
        EXPECT_EQ(outcome[2].Fate, FileFate::Moved);
        EXPECT_EQ(folder.Names(), c.namesAfter);
        EXPECT_EQ(folder.Content("a.mp3"), "a.mp3");
        EXPECT_EQ(folder.Content("c.mp3"), "c.mp3");
        EXPECT_EQ(batch.Value.State, JournalState::Undone);
        EXPECT_TRUE(UndoBatch(PlatformFileSystem(), nullptr, batch).value().empty());
    }
}

// A cycle whose undo cannot be finished for one file: it goes back to where the undo found it
// rather than stay under its temporary name.
TEST_F(RecoveryTest, AFileThatCannotGoBackLeavesNoTemporaryName) {
    Make(kBatches[2]);
    MakeSteps(kBatches[2].steps.size());
    m_batch.Value.State = JournalState::Complete;
    // File "a.mp3" now bears "b.mp3"; its old name is taken by the file from "c.mp3", which
    // cannot go back because "c.mp3" is now someone else's.
    m_folder.ReplaceFile("c.mp3", "newcomer");
    const std::vector<FileRecovery> outcome =
        UndoBatch(PlatformFileSystem(), nullptr, m_batch).value();
    ASSERT_EQ(outcome.size(), 3u);
    EXPECT_EQ(outcome[1].Fate, FileFate::Replaced);
    EXPECT_EQ(outcome[2].Fate, FileFate::NotMoved);
    EXPECT_EQ(outcome[0].Fate, FileFate::NotMoved);
    EXPECT_EQ(outcome[0].NameNow, "b.mp3");
    EXPECT_EQ(m_folder.Names(), (Names{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(m_folder.Content("a.mp3"), "c.mp3");
    EXPECT_EQ(m_folder.Content("b.mp3"), "a.mp3");
    EXPECT_EQ(m_folder.Content("c.mp3"), "newcomer");
}

// Marking a batch or its undo finished is not synced, so a power cut can lose that rename and
// leave the journal saying the batch was cut off while every file already stands where it went.
TEST_F(RecoveryTest, AJournalWhoseLastMarkWasLostIsFinishedWithoutAMove) {
    const struct {
        const char* name;
        bool undone;  // the batch was undone too, and the journal still says "undoing"
        JournalState stateFound;
        JournalState stateAfter;
        Names namesAfter;
    } cases[] = {
        {"batch done, journal pending",
         false,
         JournalState::Pending,
         JournalState::Complete,
         {"2.mp3", "3.mp3", "4.mp3"}},
        {"undo done, journal undoing",
         true,
         JournalState::Undoing,
         JournalState::Undone,
         {"1.mp3", "2.mp3", "3.mp3"}},
    };
    const Batch& chain = kBatches[1];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder state;
        const std::unique_ptr<StateFolder> stateFolder = OpenStateFolder(state.Path());
        ASSERT_TRUE(stateFolder);
        for (const std::string& name : m_folder.Names()) {
            std::filesystem::remove(Utf8Path(m_folder.PathOf(name)));
        }
        for (const std::string& name : chain.startNames) {
            m_folder.AddFile(name);
        }
        m_open = PlatformFileSystem().OpenFolder(m_folder.Path());
        {
            // The store that ran the batch is gone when the journal is looked at, as after a
            // power cut.
            JournalStore running(*stateFolder);
            m_batch = HandBatch(*m_open, m_folder.Path(), chain.files, chain.steps);
            StoreByHand(running, m_batch);
            ASSERT_FALSE(m_batch.FileName.empty());
            MakeSteps(chain.steps.size());
            if (c.undone) {
                ASSERT_TRUE(running.Mark(m_batch, JournalState::Complete));
                ASSERT_TRUE(running.Mark(m_batch, JournalState::Undoing));
                Recover(*m_open, m_batch.Value, RecoveryWay::RollBack);
            }
        }
        JournalStore store(*stateFolder);

        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> found = store.Unfinished(m_folder.Path(), problems);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Value.State, c.stateFound);
        const std::vector<FileRecovery> outcome =
            ResumeBatch(PlatformFileSystem(), store, found[0], RecoveryWay::Finish).value();
        ASSERT_EQ(outcome.size(), chain.files.size());
        for (const FileRecovery& file : outcome) {
            EXPECT_EQ(file.Fate, FileFate::AlreadyThere) << file.NameNow;
        }
        EXPECT_EQ(m_folder.Names(), c.namesAfter);
        ExpectAllAt(!c.undone);
        EXPECT_EQ(found[0].Value.State, c.stateAfter);
        EXPECT_TRUE(store.Unfinished(m_folder.Path(), problems).empty());
        EXPECT_EQ(store.LastComplete(m_folder.Path(), problems).has_value(), !c.undone);
        EXPECT_TRUE(problems.empty());
    }
}

// A folder on a drive that judges files by size and modification time.
class SizeAndTimeFolder : public Folder {
public:
    explicit SizeAndTimeFolder(std::unique_ptr<Folder> real) : m_real(std::move(real)) {}
    RenameResult RenameEntry(const std::string& from, const std::string& to) override {
        return m_real->RenameEntry(from, to);
    }
    bool IsTakenByOther(const std::string& name, const std::string& own) override {
        return m_real->IsTakenByOther(name, own);
    }
    std::optional<FileIdentity> Identify(const std::string& name) override {
        return m_real->Identify(name);
    }
    // Asks for one identity at a time and keeps the answers in the order of `names`, with an empty
    // entry for a name that gave none, so the two lists stay parallel.
    std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) override {
        std::vector<std::optional<FileIdentity>> identities;
        for (const std::string_view name : names) {
            identities.push_back(m_real->Identify(std::string(name)));
        }
        return identities;
    }
    // The one answer that differs from the real folder's. The identities still come from the real
    // drive; the rule decides which parts of them count.
    IdentityRule Rule() const override { return IdentityRule::SizeAndModified; }

private:
    std::unique_ptr<Folder> m_real;
};

TEST_F(RecoveryTest, EachDriveKnowsAFileByWhatItKeeps) {
    const struct {
        const char* name;
        bool sizeAndTime;
        bool sameContentSize;
        bool sameTime;
        bool expectedUndone;
    } cases[] = {
        {"inode drive, copy of the file", false, true, true, false},
        {"size drive, copy with the same size and time", true, true, true, true},
        {"size drive, other size", true, false, true, false},
        {"size drive, other time", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.AddFile("a.mp3", "song");
        // A time in whole seconds, which every platform's call sets exactly.
        const auto stamp = std::chrono::time_point_cast<std::chrono::seconds>(
            std::filesystem::last_write_time(Utf8Path(folder.PathOf("a.mp3"))));
        std::filesystem::last_write_time(Utf8Path(folder.PathOf("a.mp3")), stamp);
        std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(folder.Path());
        if (c.sizeAndTime) {
            open = std::make_unique<SizeAndTimeFolder>(std::move(open));
        }
        const Journal journal =
            HandBatch(*open, folder.Path(), {{"a.mp3", "b.mp3", "", {}}}, {{0, false}}).Value;
        ASSERT_TRUE(open->RenameEntry("a.mp3", "b.mp3").Renamed());
        // The file is copied over and the original removed: a new inode.
        std::filesystem::rename(Utf8Path(folder.PathOf("b.mp3")),
                                Utf8Path(folder.PathOf("original")));
        folder.AddFile("b.mp3", c.sameContentSize ? "SONG" : "a longer song");
        std::filesystem::last_write_time(Utf8Path(folder.PathOf("b.mp3")),
                                         c.sameTime ? stamp : stamp - std::chrono::seconds(5));
        std::filesystem::remove(Utf8Path(folder.PathOf("original")));

        const std::vector<FileRecovery> outcome = Recover(*open, journal, RecoveryWay::RollBack);
        EXPECT_EQ(outcome.at(0).Fate, c.expectedUndone ? FileFate::Moved : FileFate::Replaced);
        EXPECT_EQ(folder.Names(), Names{c.expectedUndone ? "a.mp3" : "b.mp3"});
    }
}

TEST_F(RecoveryTest, JournalOfAFolderGoneMovesNothing) {
    Make(kBatches[0]);
    MakeSteps(2);
    m_batch.Value.State = JournalState::Complete;
    m_batch.Value.Folder = m_folder.PathOf("gone");
    const std::vector<FileRecovery> outcome =
        UndoBatch(PlatformFileSystem(), nullptr, m_batch).value();
    ASSERT_EQ(outcome.size(), 2u);
    EXPECT_EQ(outcome[0].Fate, FileFate::FolderGone);
    EXPECT_EQ(m_folder.Names(), (Names{"x.mp3", "y.mp3"}));
}

}  // namespace

// Two windows were offered the same cut-off batch: the one that answers second finds it dealt
// with and moves nothing, whichever way it was asked.
TEST(RecoveryRaceTest, ABatchDealtWithMeanwhileIsNotRecoveredAgain) {
    const struct {
        const char* name;
        RecoveryWay first;
        RecoveryWay second;
        Names endNames;
    } cases[] = {
        {"finished, then asked to roll back",
         RecoveryWay::Finish,
         RecoveryWay::RollBack,
         {"x.mp3", "y.mp3"}},
        {"rolled back, then asked to finish",
         RecoveryWay::RollBack,
         RecoveryWay::Finish,
         {"a.mp3", "b.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder music;
        const TempFolder state;
        music.AddFile("a.mp3");
        music.AddFile("b.mp3");
        const std::unique_ptr<StateFolder> firstState = OpenStateFolder(state.Path());
        const std::unique_ptr<StateFolder> secondState = OpenStateFolder(state.Path());
        {
            // Cut off after its first move: the store that ran it is gone.
            JournalStore gone(*firstState);
            const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(music.Path());
            RecordedBatch batch = HandBatch(
                *open, music.Path(), {{"a.mp3", "x.mp3", "", {}}, {"b.mp3", "y.mp3", "", {}}},
                {{0, false}, {1, false}});
            StoreByHand(gone, batch);
            ASSERT_FALSE(batch.FileName.empty());
            ASSERT_TRUE(open->RenameEntry("a.mp3", "x.mp3").Renamed());
        }
        JournalStore firstWindow(*firstState);
        JournalStore secondWindow(*secondState);
        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> offeredFirst = firstWindow.Unfinished(music.Path(), problems);
        std::vector<StoredJournal> offeredSecond = secondWindow.Unfinished(music.Path(), problems);
        ASSERT_EQ(offeredFirst.size(), 1u);
        ASSERT_EQ(offeredSecond.size(), 1u);

        EXPECT_TRUE(ResumeBatch(PlatformFileSystem(), firstWindow, offeredFirst[0], c.first));
        EXPECT_FALSE(ResumeBatch(PlatformFileSystem(), secondWindow, offeredSecond[0], c.second));
        EXPECT_EQ(music.Names(), c.endNames);
        EXPECT_EQ(music.Content(c.endNames[0]), "a.mp3");
        EXPECT_EQ(music.Content(c.endNames[1]), "b.mp3");
    }
}

// A batch killed while it renamed onto a reservation can leave the reservation empty or cut
// short, before its marker was written; its recovery removes it. A song where the file must go
// is never removed: the file then takes the other end's name, and where a song holds that one
// too it stays under its temporary name, and the journal stays open for the next finish or
// roll-back rather than be marked as if the batch were over.
struct InTheWay {
    const char* name;
    const char* content;
    bool song;  // a file of the user's, never removed; else a reservation cut short
};

TEST(RecoveryCutShortTest, AReservationCutShortGoesAndAFileLeftHiddenKeepsItsJournalOpen) {
    const struct {
        const char* name;
        RecoveryWay way;
        std::vector<InTheWay> inTheWay;  // made after the file reached its temporary name
        const char* fileAt;              // where the file ends
        bool journalOpen;
    } cases[] = {
// Only the POSIX folder's last resort, for drives that rename only by replacing, reserves names.
#ifndef _WIN32
        {"empty reservation under the new name",
         RecoveryWay::Finish,
         {{"b.mp3", "", false}},
         "b.mp3",
         false},
        {"marker cut short under the new name",
         RecoveryWay::Finish,
         {{"b.mp3", "vantrel reserv", false}},
         "b.mp3",
         false},
        {"empty reservation under the old name",
         RecoveryWay::RollBack,
         {{"a.mp3", "", false}},
         "a.mp3",
         false},
#endif
        {"a song under the new name",
         RecoveryWay::Finish,
         {{"b.mp3", "a song", true}},
         "a.mp3",
         false},
        {"songs under both names",
         RecoveryWay::Finish,
         {{"a.mp3", "a song", true}, {"b.mp3", "another song", true}},
         "t.mp3",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder music;
        const TempFolder state;
        music.AddFile("a.mp3", "the file");
        const std::unique_ptr<StateFolder> stateFolder = OpenStateFolder(state.Path());
        {
            JournalStore gone(*stateFolder);
            const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(music.Path());
            RecordedBatch batch = HandBatch(*open, music.Path(), {{"a.mp3", "b.mp3", "t.mp3", {}}},
                                            {{0, true}, {0, false}});
            StoreByHand(gone, batch);
            ASSERT_TRUE(open->RenameEntry("a.mp3", "t.mp3").Renamed());
        }
        for (const InTheWay& entry : c.inTheWay) {
            music.AddFile(entry.name, entry.content);
        }
        JournalStore store(*stateFolder);
        std::vector<JournalProblem> problems;
        std::vector<StoredJournal> offered = store.Unfinished(music.Path(), problems);
        ASSERT_EQ(offered.size(), 1u);

        const BatchRecovery outcome = ResumeBatch(PlatformFileSystem(), store, offered[0], c.way);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(music.Content(c.fileAt), "the file");
        // The file and the songs in the way, as they were, and nothing else.
        std::size_t entries = 1;
        for (const InTheWay& entry : c.inTheWay) {
            if (entry.song) {
                EXPECT_EQ(music.Content(entry.name), entry.content);
                ++entries;
            }
        }
        EXPECT_EQ(music.Names().size(), entries);
        EXPECT_EQ(LeavesFileHidden(offered[0].Value, *outcome), c.journalOpen);
        EXPECT_EQ((*outcome)[0].NameNow, c.fileAt);
        EXPECT_EQ(store.Unfinished(music.Path(), problems).size(), c.journalOpen ? 1u : 0u);
    }
}
