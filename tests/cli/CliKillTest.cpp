// A long --apply over two folders killed (SIGKILL) at a random moment after its journal was
// written: both folders are then left alone by a plain run, and --finish or --roll-back gives
// every file of each exactly its new or its old name, with its own content and no other name
// left in the folder. The same for the undo of one folder of such a run, for the undo of the
// whole run through the folder that holds both, and for a recursive run over a library of
// folders renamed several at once, whose undo then takes it all back.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliProcess.h"
#include "tests/cli/CliTestFolders.h"
#include "tests/cli/CliTestSeed.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Enough pairs that the run is still renaming some hundreds of milliseconds after its journal
// was written, under the sanitizers too.
constexpr int kPairs = 2000;
constexpr int kTrialsEachWay = 3;

// Each "p q" swaps with its "q p", a cycle that goes through a temporary name, and x.mp3, which
// the pattern does not match and so keeps the built-in texts, moves into a chain: x.mp3 ->
// "Title Artist.mp3" -> "Artist Title.mp3".
const std::vector<std::string> kNaming = {"--from-names",         "%artist% %title%.mp3",
                                          "--keep-unfilled",      "--template",
                                          "%title% %artist%.mp3", "--no-spaces-to-underscores"};

struct Album {
    FolderState Before;
    FolderState Renamed;
};

// Every file's content names its folder and its first name, so none can pass for another.
Album MakeAlbum(const std::string& tag) {
    Album album;
    for (int k = 0; k < kPairs; ++k) {
        // Appended rather than added to a literal, which GCC 12 mistakes for an overlapping copy.
        const std::string p = std::string("p").append(std::to_string(k));
        const std::string q = std::string("q").append(std::to_string(k));
        album.Before[p + " " + q + ".mp3"] = tag + p + q;
        album.Before[q + " " + p + ".mp3"] = tag + q + p;
        album.Renamed[q + " " + p + ".mp3"] = tag + p + q;
        album.Renamed[p + " " + q + ".mp3"] = tag + q + p;
    }
    album.Before["x.mp3"] = tag + "x";
    album.Before["Title Artist.mp3"] = tag + "title artist";
    album.Renamed["Title Artist.mp3"] = tag + "x";
    album.Renamed["Artist Title.mp3"] = tag + "title artist";
    return album;
}

// How many of the album's files no longer have their first name and content.
std::size_t Moved(const FolderState& now, const FolderState& before) {
    std::size_t moved = 0;
    for (const auto& [name, content] : before) {
        const auto found = now.find(name);
        moved += found == now.end() || found->second != content ? 1 : 0;
    }
    return moved;
}

// Whether the journal folder holds a file whose name ends in `ending`.
bool HasJournal(const std::string& journalFolder, const std::string& ending) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(journalFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            return true;
        }
    }
    return false;
}

// What the newest writing of the journal folder's one run file says of the run as a whole
// ("pending", "complete", "undoing" ...); empty when there is none. A change of a run's state
// writes its file anew under the next number and only then removes the older writing, so a
// process killed between the two leaves both behind, and the newer one is in force.
std::string StateOfTheRun(const std::string& journalFolder) {
    std::string state;
    unsigned long newest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(journalFolder, error)) {
        // A finished file is named "<batch>.run<number>.<state>.journal".
        const std::string name = entry.path().filename().string();
        const std::string ending = ".journal";
        const std::size_t key = name.find(".run");
        const std::size_t stateAt = name.find('.', key + 1);
        const std::size_t end = name.size() - std::min(name.size(), ending.size());
        if (name[0] == '.' || key == std::string::npos || stateAt == std::string::npos ||
            end <= stateAt || name.compare(end, ending.size(), ending) != 0) {
            continue;
        }
        const unsigned long generation = std::stoul(name.substr(key + 4, stateAt - key - 4));
        if (generation > newest) {
            newest = generation;
            state = name.substr(stateAt + 1, end - stateAt - 1);
        }
    }
    return state;
}

// Waits until the journal folder holds a file ending in `ending`, or with `present` false until
// it holds none; false after a minute.
bool WaitForJournal(const std::string& journalFolder, const std::string& ending,
                    bool present = true) {
    const Clock::time_point start = Clock::now();
    while (HasJournal(journalFolder, ending) != present) {
        if (Clock::now() - start > std::chrono::seconds(60)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<std::string> Arguments(std::vector<std::string> options,
                                   const std::vector<std::string>& folders) {
    options.insert(options.end(), folders.begin(), folders.end());
    return options;
}

// Starts the run and waits until its journal is on disk; false when it never is.
bool StartAndWaitForJournal(std::optional<CliProcess>& cli, const std::vector<std::string>& folders,
                            const std::string& journalFolder) {
    // Quiet, so that no full pipe holds the run up between its folders.
    std::vector<std::string> options = kNaming;
    options.insert(options.begin(), {"--apply", "--quiet"});
    cli.emplace(Arguments(options, folders));
    return WaitForJournal(journalFolder, ".pending.journal");
}

// How long the moves of a run over two fresh folders take, from its journal's writing to its
// marking complete; zero, with a failure, when the run does not rename both folders whole.
Clock::duration MovesOfARunTake(const Album& albumA, const Album& albumB) {
    const StateHome home;
    const TempFolder a;
    const TempFolder b;
    MakeState(a.Path(), albumA.Before);
    MakeState(b.Path(), albumB.Before);
    const std::string journals = home.Path() + "/mp3vantrel";
    std::optional<CliProcess> cli;
    if (!StartAndWaitForJournal(cli, {a.Path(), b.Path()}, journals)) {
        ADD_FAILURE() << "no journal was written";
        return {};
    }
    const Clock::time_point journalAt = Clock::now();
    const bool completed = WaitForJournal(journals, ".complete.journal");
    const Clock::duration movesTake = Clock::now() - journalAt;
    const CliResult whole = cli->Finish();
    if (!completed || whole.Status != 0 || StateOf(a.Path()) != albumA.Renamed ||
        StateOf(b.Path()) != albumB.Renamed) {
        ADD_FAILURE() << "the run did not rename both folders whole: " << whole.Err;
        return {};
    }
    return movesTake;
}

// Moments to kill a run at, drawn at random within a window measured on one run beforehand.
// A machine whose load changes makes later runs quicker than the measured one, so each run
// that ends before its signal narrows the window by a quarter, a bounded number of times.
class KillMoments {
public:
    explicit KillMoments(std::chrono::microseconds window) : m_window(window.count()) {}

    std::chrono::microseconds Next() {
        return std::chrono::microseconds(m_random() % static_cast<std::uint64_t>(m_window));
    }

    // A run ended before its signal; false once the window has narrowed too often, a sign that
    // the kills no longer fall among the moves at all.
    bool NarrowAfterARunThatEndedFirst() {
        m_window = std::max<std::int64_t>(1, m_window * 3 / 4);
        return ++m_narrowed <= kMostNarrowings;
    }

private:
    static constexpr int kMostNarrowings = 20;
    std::mt19937_64 m_random{CliTestSeed()};
    std::int64_t m_window;
    int m_narrowed = 0;
};

TEST(CliKill, AKilledRunOverTwoFoldersIsFinishedOrRolledBackWhole) {
    const Album albumA = MakeAlbum("A:");
    const Album albumB = MakeAlbum("B:");

    // So that the kills fall among the moves of both folders.
    const auto movesTake =
        std::chrono::duration_cast<std::chrono::microseconds>(MovesOfARunTake(albumA, albumB));
    ASSERT_GT(movesTake.count(), 0);
    KillMoments moments(movesTake * 9 / 10);

    for (int trial = 0; trial < 2 * kTrialsEachWay; ++trial) {
        const bool finish = trial % 2 == 0;
        const auto wait = moments.Next();
        SCOPED_TRACE(std::string(finish ? "--finish" : "--roll-back") + ", killed " +
                     std::to_string(wait.count()) + " us after the journal was written");
        const StateHome home;
        const TempFolder a;
        const TempFolder b;
        MakeState(a.Path(), albumA.Before);
        MakeState(b.Path(), albumB.Before);
        const std::vector<std::string> folders = {a.Path(), b.Path()};

        std::optional<CliProcess> cli;
        ASSERT_TRUE(StartAndWaitForJournal(cli, folders, home.Path() + "/mp3vantrel"));
        std::this_thread::sleep_for(wait);
        cli->Signal(SIGKILL);
        const CliResult killed = cli->Finish();
        // A signal after the journal was marked complete, while the process was still ending,
        // cut nothing off either.
        const bool ended =
            killed.Status == 0 || StateOfTheRun(home.Path() + "/mp3vantrel") == "complete";
        if (ended) {
            EXPECT_TRUE(StateOf(a.Path()) == albumA.Renamed && StateOf(b.Path()) == albumB.Renamed);
            ASSERT_TRUE(moments.NarrowAfterARunThatEndedFirst())
                << "run after run ended before its signal";
            --trial;
            continue;
        }
        ASSERT_EQ(killed.Status, 128 + SIGKILL);

        const FolderState cutOffA = StateOf(a.Path());
        const FolderState cutOffB = StateOf(b.Path());
        std::cout << "killed " << wait.count()
                  << " us after the journal: " << Moved(cutOffA, albumA.Before) << " and "
                  << Moved(cutOffB, albumB.Before) << " of " << albumA.Before.size()
                  << " files moved in each folder\n";
        std::vector<std::string> plain = kNaming;
        plain.insert(plain.begin(), "--apply");
        const CliResult refused = RunCli(Arguments(plain, folders));
        EXPECT_EQ(refused.Status, 1);
        for (const std::string& folder : folders) {
            EXPECT_NE(refused.Err.find("in " + folder + " was cut off"), std::string::npos)
                << refused.Err;
        }
        EXPECT_TRUE(StateOf(a.Path()) == cutOffA && StateOf(b.Path()) == cutOffB);

        const CliResult resumed =
            RunCli(Arguments({finish ? "--finish" : "--roll-back", "--apply"}, folders));
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(StateOf(a.Path()) == (finish ? albumA.Renamed : albumA.Before))
            << "in the first folder a file is missing, doubled, under another name or holds "
               "another content";
        EXPECT_TRUE(StateOf(b.Path()) == (finish ? albumB.Renamed : albumB.Before))
            << "in the second folder a file is missing, doubled, under another name or holds "
               "another content";
    }
}

// The undo of one folder of such a run killed at a random moment: --finish then gives that
// folder every old name, --roll-back every new one, and the run's other folder is still renamed
// and can still be undone.
TEST(CliKill, AKilledUndoOfOneFolderOfARunIsFinishedOrRolledBackAndLeavesTheOther) {
    const Album albumA = MakeAlbum("A:");
    const Album albumB = MakeAlbum("B:");
    const auto applyRun = [&](const TempFolder& a, const TempFolder& b) {
        MakeState(a.Path(), albumA.Before);
        MakeState(b.Path(), albumB.Before);
        std::vector<std::string> options = kNaming;
        options.insert(options.begin(), {"--apply", "--quiet"});
        return RunCli(Arguments(options, {a.Path(), b.Path()})).Status;
    };
    const std::vector<std::string> undo = {"--undo", "--apply", "--quiet"};

    // The undo of one folder takes about as long as its rename; the moves of the run over both
    // folders are measured, so that the kills fall among the undo's moves and its rewriting of
    // the run's journal after them.
    const auto movesTake =
        std::chrono::duration_cast<std::chrono::microseconds>(MovesOfARunTake(albumA, albumB));
    ASSERT_GT(movesTake.count(), 0);
    KillMoments moments(movesTake);

    for (int trial = 0; trial < 2 * kTrialsEachWay; ++trial) {
        const bool finish = trial % 2 == 0;
        const auto wait = moments.Next();
        SCOPED_TRACE(std::string(finish ? "--finish" : "--roll-back") + ", killed " +
                     std::to_string(wait.count()) + " us into the undo");
        const StateHome home;
        const TempFolder a;
        const TempFolder b;
        ASSERT_EQ(applyRun(a, b), 0);
        CliProcess cli(Arguments(undo, {b.Path()}));
        ASSERT_TRUE(WaitForJournal(home.Path() + "/mp3vantrel", ".undoing.journal"));
        std::this_thread::sleep_for(wait);
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Finish();
        // A signal once the journal no longer says the undo is running, while the process was
        // still ending or removing the run file's writing that did, cut nothing off either.
        const bool ended =
            killed.Status == 0 || StateOfTheRun(home.Path() + "/mp3vantrel") != "undoing";
        if (ended) {
            EXPECT_TRUE(StateOf(b.Path()) == albumB.Before);
            EXPECT_TRUE(StateOf(a.Path()) == albumA.Renamed);
            ASSERT_TRUE(moments.NarrowAfterARunThatEndedFirst())
                << "undo after undo ended before its signal";
            --trial;
            continue;
        }
        ASSERT_EQ(killed.Status, 128 + SIGKILL);
        std::cout << "undo killed " << wait.count()
                  << " us in: " << Moved(StateOf(b.Path()), albumB.Renamed) << " of "
                  << albumB.Renamed.size() << " files moved back\n";

        const CliResult resumed =
            RunCli(Arguments({finish ? "--finish" : "--roll-back", "--apply"}, {b.Path()}));
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(StateOf(b.Path()) == (finish ? albumB.Before : albumB.Renamed))
            << "in the folder undone a file is missing, doubled, under another name or holds "
               "another content";
        EXPECT_TRUE(StateOf(a.Path()) == albumA.Renamed);
        const CliResult undoOther = RunCli(Arguments(undo, {a.Path()}));
        EXPECT_EQ(undoOther.Status, 0) << undoOther.Err;
        EXPECT_TRUE(StateOf(a.Path()) == albumA.Before)
            << "the other folder of the run was not undone whole";
    }
}

// The undo of a whole run, asked of the folder that holds its two folders, killed at a random
// moment: --finish of both gives every old name back, --roll-back every new one, and a run
// rolled back can still be undone whole.
TEST(CliKill, AKilledUndoOfAWholeRunIsFinishedOrRolledBackInEveryFolder) {
    const Album albumA = MakeAlbum("A:");
    const Album albumB = MakeAlbum("B:");
    const std::vector<std::string> undo = {"--undo", "--apply", "--quiet"};

    // The undo of the run takes about as long as its rename's moves.
    const auto movesTake =
        std::chrono::duration_cast<std::chrono::microseconds>(MovesOfARunTake(albumA, albumB));
    ASSERT_GT(movesTake.count(), 0);
    KillMoments moments(movesTake);

    for (int trial = 0; trial < 2 * kTrialsEachWay; ++trial) {
        const bool finish = trial % 2 == 0;
        const auto wait = moments.Next();
        SCOPED_TRACE(std::string(finish ? "--finish" : "--roll-back") + ", killed " +
                     std::to_string(wait.count()) + " us into the undo");
        const StateHome home;
        const TempFolder library;
        library.AddFolder("a");
        library.AddFolder("b");
        const std::string a = library.PathOf("a");
        const std::string b = library.PathOf("b");
        const std::vector<std::string> folders = {a, b};
        MakeState(a, albumA.Before);
        MakeState(b, albumB.Before);
        std::vector<std::string> options = kNaming;
        options.insert(options.begin(), {"--apply", "--quiet"});
        ASSERT_EQ(RunCli(Arguments(options, folders)).Status, 0);

        CliProcess cli(Arguments(undo, {library.Path()}));
        ASSERT_TRUE(WaitForJournal(home.Path() + "/mp3vantrel", ".undoing.journal"));
        std::this_thread::sleep_for(wait);
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Finish();
        const bool ended =
            killed.Status == 0 || StateOfTheRun(home.Path() + "/mp3vantrel") != "undoing";
        if (ended) {
            EXPECT_TRUE(StateOf(a) == albumA.Before && StateOf(b) == albumB.Before);
            ASSERT_TRUE(moments.NarrowAfterARunThatEndedFirst())
                << "undo after undo ended before its signal";
            --trial;
            continue;
        }
        ASSERT_EQ(killed.Status, 128 + SIGKILL);
        std::cout << "undo of the run killed " << wait.count()
                  << " us in: " << Moved(StateOf(a), albumA.Renamed) << " and "
                  << Moved(StateOf(b), albumB.Renamed) << " of " << albumA.Renamed.size()
                  << " files moved back in each folder\n";

        const CliResult resumed =
            RunCli(Arguments({finish ? "--finish" : "--roll-back", "--apply", "--quiet"}, folders));
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(StateOf(a) == (finish ? albumA.Before : albumA.Renamed))
            << "in the first folder a file is missing, doubled, under another name or holds "
               "another content";
        EXPECT_TRUE(StateOf(b) == (finish ? albumB.Before : albumB.Renamed))
            << "in the second folder a file is missing, doubled, under another name or holds "
               "another content";
        if (!finish) {
            const CliResult again = RunCli(Arguments(undo, {library.Path()}));
            EXPECT_EQ(again.Status, 0) << again.Err;
            EXPECT_TRUE(StateOf(a) == albumA.Before && StateOf(b) == albumB.Before)
                << "the run rolled back was not undone whole";
        }
    }
}

// A library of this many album folders, each renamed by its own worker.
constexpr int kAlbums = 50;
constexpr int kPairsInAnAlbum = 40;

// VANTREL_LIBRARY_KILL_TRIALS sets how many runs are killed, one way and the other in turn (a
// soak runs a thousand); by default one each way, since each recovers fifty folders.
int LibraryKillTrials() {
    const char* given = std::getenv("VANTREL_LIBRARY_KILL_TRIALS");
    const int trials = given != nullptr ? std::atoi(given) : 0;
    return trials > 0 ? trials : 2;
}

// The albums of a library, made under `root`, the k-th in "album k", each file's content
// naming its album.
class Library {
public:
    Library() {
        for (int album = 0; album < kAlbums; ++album) {
            m_albums.push_back(MakeAlbumOf(kPairsInAnAlbum, "album" + std::to_string(album) + ":"));
        }
    }

    std::vector<std::string> Make(const std::string& root) const {
        std::vector<std::string> folders;
        for (int album = 0; album < kAlbums; ++album) {
            folders.push_back(root + "/album " + std::to_string(album));
            MakeState(root, {{"album " + std::to_string(album), "<folder>"}});
            MakeState(folders.back(), m_albums[album].Before);
        }
        return folders;
    }

    // Whether every album holds exactly its files before the run, or after it.
    bool Is(const std::vector<std::string>& folders, bool renamed) const {
        for (int album = 0; album < kAlbums; ++album) {
            const FolderState& wanted = renamed ? m_albums[album].Renamed : m_albums[album].Before;
            if (StateOf(folders[album]) != wanted) {
                return false;
            }
        }
        return true;
    }

    std::size_t Moved(const std::vector<std::string>& folders) const {
        std::size_t moved = 0;
        for (int album = 0; album < kAlbums; ++album) {
            moved += ::Moved(StateOf(folders[album]), m_albums[album].Before);
        }
        return moved;
    }

private:
    static Album MakeAlbumOf(int pairs, const std::string& tag) {
        Album album;
        for (int k = 0; k < pairs; ++k) {
            const std::string p = std::string("p").append(std::to_string(k));
            const std::string q = std::string("q").append(std::to_string(k));
            album.Before[p + " " + q + ".mp3"] = tag + p + q;
            album.Before[q + " " + p + ".mp3"] = tag + q + p;
            album.Renamed[q + " " + p + ".mp3"] = tag + p + q;
            album.Renamed[p + " " + q + ".mp3"] = tag + q + p;
        }
        album.Before["x.mp3"] = tag + "x";
        album.Before["Title Artist.mp3"] = tag + "title artist";
        album.Renamed["Title Artist.mp3"] = tag + "x";
        album.Renamed["Artist Title.mp3"] = tag + "title artist";
        return album;
    }

    std::vector<Album> m_albums;
};

std::vector<std::string> LibraryRun(const std::string& root) {
    std::vector<std::string> options = kNaming;
    options.insert(options.begin(), {"--apply", "--quiet", "-r", "--jobs", "8"});
    options.push_back(root);
    return options;
}

TEST(CliKill, AKilledParallelRunOverALibraryIsFinishedOrRolledBackInEveryFolder) {
    const Library library;
    const std::string journalsBelow = "/mp3vantrel";
    // How long the moves of a whole run take, from its journal to its marking complete.
    std::chrono::microseconds movesTake{};
    {
        const StateHome home;
        const TempFolder root(TempFolder::Place::MemoryWherePossible);
        const std::vector<std::string> folders = library.Make(root.Path());
        CliProcess cli(LibraryRun(root.Path()));
        ASSERT_TRUE(WaitForJournal(home.Path() + journalsBelow, ".pending.journal"));
        const Clock::time_point journalAt = Clock::now();
        ASSERT_TRUE(WaitForJournal(home.Path() + journalsBelow, ".complete.journal"));
        movesTake = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - journalAt);
        const CliResult whole = cli.Finish();
        ASSERT_EQ(whole.Status, 0) << whole.Err;
        ASSERT_TRUE(library.Is(folders, true));
    }
    ASSERT_GT(movesTake.count(), 0);
    KillMoments moments(movesTake);

    const int trials = LibraryKillTrials();
    for (int trial = 0; trial < trials; ++trial) {
        const bool finish = trial % 2 == 0;
        const auto wait = moments.Next();
        SCOPED_TRACE(std::string(finish ? "--finish" : "--roll-back") + ", killed " +
                     std::to_string(wait.count()) + " us after the journal was written");
        const StateHome home;
        const TempFolder root(TempFolder::Place::MemoryWherePossible);
        const std::vector<std::string> folders = library.Make(root.Path());
        const std::string journals = home.Path() + journalsBelow;

        CliProcess cli(LibraryRun(root.Path()));
        ASSERT_TRUE(WaitForJournal(journals, ".pending.journal"));
        std::this_thread::sleep_for(wait);
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Finish();
        const bool ended = killed.Status == 0 || StateOfTheRun(journals) == "complete";
        if (ended) {
            EXPECT_TRUE(library.Is(folders, true));
            ASSERT_TRUE(moments.NarrowAfterARunThatEndedFirst())
                << "run after run ended before its signal";
            --trial;
            continue;
        }
        ASSERT_EQ(killed.Status, 128 + SIGKILL);
        std::cout << "killed " << wait.count()
                  << " us after the journal: " << library.Moved(folders) << " of "
                  << kAlbums * (2 * kPairsInAnAlbum + 2) << " files moved\n";

        std::vector<std::string> resume = {finish ? "--finish" : "--roll-back", "--apply",
                                           "--quiet"};
        resume.insert(resume.end(), folders.begin(), folders.end());
        const CliResult resumed = RunCli(resume);
        EXPECT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_TRUE(library.Is(folders, finish))
            << "in some folder a file is missing, doubled, under another name or holds another "
               "content";
        if (finish) {
            // The run, finished, is one batch: its undo gives every folder its old names.
            const CliResult undone = RunCli({"--undo", "--apply", "--quiet", root.Path()});
            EXPECT_EQ(undone.Status, 0) << undone.Err;
            EXPECT_TRUE(library.Is(folders, false)) << "the undo of the run left a folder renamed";
        }
    }
}

}  // namespace
