// Files under temporary names that no unfinished journal will name: which Load finds, the name
// each is offered back under, and what giving them back does in a real folder.

#include "core/HiddenFiles.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "fileops/TemporaryName.h"
#include "tests/support/HandJournals.h"
#include "tests/support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// Batches of a process id above any the kernel gives (its largest is 2^22), so no longer
// running, and of this test's own process, which is.
const std::string kGone = TemporaryName(std::uint64_t{5'000'000} << 24, 0);
const std::string kGoneToo = TemporaryName(std::uint64_t{5'000'000} << 24, 1);
const std::string kRunning = TemporaryName(static_cast<std::uint64_t>(getpid()) << 24, 0);

enum class Journaled { No, Finished, Unfinished };

TEST(HiddenFilesTest, EachIsOfferedItsOldNameOrARecoveredOneAndNoneOfARunningBatch) {
    const struct {
        const char* name;
        std::string hidden;
        Journaled journal;  // a batch that took b.mp3 to x.mp3 through `hidden`
        Names others;       // the folder's other entries
        Names offered;      // "hidden>name" for each file offered
    } cases[] = {
        {"no journal knows it", kGone, Journaled::No, {"a.mp3"}, {kGone + ">recovered 1.mp3"}},
        {"a recovered name taken in another letter case",
         kGone,
         Journaled::No,
         {"Recovered 1.mp3"},
         {kGone + ">recovered 2.mp3"}},
        {"a finished journal knows its old name",
         kGone,
         Journaled::Finished,
         {},
         {kGone + ">b.mp3"}},
        {"its old name taken meanwhile",
         kGone,
         Journaled::Finished,
         {"b.mp3"},
         {kGone + ">recovered 1.mp3"}},
        {"an unfinished journal names it", kGone, Journaled::Unfinished, {}, {}},
        {"made by a process still running", kRunning, Journaled::No, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder music;
        const TempFolder state;
        const std::unique_ptr<StateFolder> stateFolder = OpenStateFolder(state.Path());
        {
            JournalStore writer(*stateFolder);
            if (c.journal != Journaled::No) {
                music.AddFile("b.mp3");
                const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(music.Path());
                RecordedBatch batch =
                    HandBatch(*open, music.Path(), {{"b.mp3", "x.mp3", c.hidden, {}}},
                              {{0, true}, {0, false}});
                StoreByHand(writer, batch);
                ASSERT_FALSE(batch.FileName.empty());
                std::filesystem::remove(music.PathOf("b.mp3"));
                if (c.journal == Journaled::Finished) {
                    ASSERT_TRUE(writer.Mark(batch, JournalState::Complete));
                }
            }
        }
        JournalStore store(*stateFolder);
        const std::vector<HiddenFile> found =
            FindHiddenFiles(&store, music.Path(), {c.hidden}, c.others, "recovered");
        Names offered;
        for (const HiddenFile& file : found) {
            offered.push_back(file.Name + ">" + file.GiveBackAs);
        }
        EXPECT_EQ(offered, c.offered);
    }
}

// A name taken since the offer was made is never replaced: the file gets the next free one.
TEST(HiddenFilesTest, GivingBackNeverReplacesANameTakenMeanwhile) {
    const TempFolder music;
    music.AddFile(kGone, "song one");
    music.AddFile(kGoneToo, "song two");
    const std::vector<HiddenFile> offered =
        FindHiddenFiles(nullptr, music.Path(), {kGone, kGoneToo}, {}, "recovered");
    ASSERT_EQ(offered.size(), 2u);
    music.AddFile(offered[0].GiveBackAs, "a newcomer");

    const std::unique_ptr<Folder> open = PlatformFileSystem().OpenFolder(music.Path());
    const std::vector<std::string> given = GiveBackHiddenFiles(*open, offered, "recovered");
    EXPECT_EQ(given, (Names{"recovered 3.mp3", "recovered 2.mp3"}));
    EXPECT_EQ(music.Names(), (Names{"recovered 1.mp3", "recovered 2.mp3", "recovered 3.mp3"}));
    EXPECT_EQ(music.Content("recovered 1.mp3"), "a newcomer");
    EXPECT_EQ(music.Content("recovered 2.mp3"), "song two");
    EXPECT_EQ(music.Content("recovered 3.mp3"), "song one");
}

}  // namespace
