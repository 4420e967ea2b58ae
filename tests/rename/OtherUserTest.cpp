#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/RowReason.h"
#include "fileops/FileSystem.h"
#include "tests/rename/FolderEntries.h"

namespace {

// How the probe prints a row's reason.
std::string ReasonPrinted(RowReason reason) {
    return "reason " + std::to_string(static_cast<int>(reason));
}

// Runs the model probe `probe` as the user nobody, in a child made by setpriv, and answers all
// it printed.
std::string ProbeAsNobody(const std::string& probe, const std::string& arguments) {
    const std::string command =
        "setpriv --reuid=65534 --regid=65534 --clear-groups '" + probe + "' " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = pclose(pipe);
        if (status != 0) {
            output += "exit status " + std::to_string(status) + "\n";
        }
    }
    return output;
}

// The folders the tests make: the temporary folder nobody may enter, with one folder in it
// for each case, mode set by the test.
class OtherUserTest : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "running as another user needs root";
        }
        if (std::system("command -v setpriv >/dev/null") != 0) {
            GTEST_SKIP() << "setpriv is missing (util-linux)";
        }
        ASSERT_EQ(chmod(m_work.Path().c_str(), 0711), 0);
        // A copy where nobody may run it, wherever the build tree is.
        std::filesystem::copy_file(VANTREL_MODEL_PROBE, m_work.PathOf("probe"));
        ASSERT_EQ(chmod(m_work.PathOf("probe").c_str(), 0755), 0);
    }
    void TearDown() override {
        for (const char* name : {"music", "other"}) {
            chmod(m_work.PathOf(name).c_str(), 0755);
        }
    }

    std::string Quoted(const std::string& name) const { return "'" + m_work.PathOf(name) + "'"; }
    std::string Probe(const std::string& arguments) const {
        return ProbeAsNobody(m_work.PathOf("probe"), arguments);
    }

    TempFolder m_work;
};

// A folder nobody may write: Preview marks the row as Rename fails it, before any call.
TEST_F(OtherUserTest, FolderThatMayNotBeChangedIsMarkedInPreview) {
    m_work.AddFolder("music");
    m_work.AddFile("music/a.mp3", "song");
    ASSERT_EQ(chmod(m_work.PathOf("music").c_str(), 0555), 0);

    EXPECT_EQ(Probe(Quoted("music") + " a.mp3=b.mp3"),
              "load failure: none\n"
              "files: 1\n"
              "row: a.mp3\n"
              "preview a.mp3 -> b.mp3: Conflict " +
                  ReasonPrinted(RowReason::NoPermission) +
                  "\n"
                  "rename a.mp3 -> b.mp3: Failed " +
                  ReasonPrinted(RowReason::NoPermission) + "\n");
    EXPECT_EQ(SnapshotOf(m_work.PathOf("music")), (Entries{{"a.mp3", "song"}}));
}

// A folder nobody may list is not an empty folder: Load says so and keeps the rows it had.
TEST_F(OtherUserTest, FolderThatMayNotBeListedSaysSoAndKeepsTheTable) {
    m_work.AddFolder("other");
    m_work.AddFile("other/kept.mp3", "kept song");
    m_work.AddFolder("music");
    m_work.AddFile("music/a.mp3", "song");
    ASSERT_EQ(chmod(m_work.PathOf("music").c_str(), 0311), 0);

    EXPECT_EQ(Probe("--first " + Quoted("other") + " " + Quoted("music")),
              "load failure: " + std::to_string(static_cast<int>(ListingFailure::NoPermission)) +
                  "\n"
                  "files: 1\n"
                  "row: kept.mp3\n"
                  "preview kept.mp3 -> kept.mp3: Unchanged " +
                  ReasonPrinted(RowReason::None) +
                  "\n"
                  "rename kept.mp3 -> kept.mp3: Unchanged " +
                  ReasonPrinted(RowReason::None) + "\n");
    chmod(m_work.PathOf("music").c_str(), 0755);
    EXPECT_EQ(SnapshotOf(m_work.PathOf("music")), (Entries{{"a.mp3", "song"}}));
    EXPECT_EQ(SnapshotOf(m_work.PathOf("other")), (Entries{{"kept.mp3", "kept song"}}));
}

}  // namespace
