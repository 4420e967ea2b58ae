/*
 * Journals are written out with JournalText, read back with ParseJournal, and compared or expected
 * to be refused. SampleJournal gives one section with awkward names, and SampleRun puts a second,
 * ended section behind it. Most tests start from a newly built copy and either compare it through
 * ExpectSame or alter the value or its text. A refusal has to come back with no sections at all,
 * and where the reason is predictable the test names the defect too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Journal.h"
#include "tests/support/HandJournals.h"
#include "tests/support/RootedPath.h"

namespace {

// A swap through a temporary name, a chain, and a folder and names that no line-based format
// survives unescaped. The names are ones every platform allows; the folder, which is not a file
// name, holds the bytes a POSIX name may hold and a Windows one may not.
Journal SampleJournal() {
    Journal journal;
    journal.BatchId = "20261222T081938000001Z-00000001";
    journal.Folder = Rooted("/music/Odd folder %20\nname\x01\xff");
    journal.State = JournalState::Pending;
    // The final 1 would be lost if the number ever passed through a double, whose neighbouring
    // values are 256 apart at this size.
    journal.StartedNanoseconds = 1766391578000000001;
    // Steps and the tests below pick these rows by index, so their order matters. The literal %41
    // would come back as the letter A if the percent sign were not escaped. The numbers reach for
    // the edges as well: a negative last one, zeros, and the largest unsigned 64-bit value.
    journal.Files = {
        {"a.mp3", "b.mp3", "a.mp3.swap", {2049, 131, 4000, 1766391578123456789}},
        {"b.mp3", "a.mp3", "", {2049, 132, 4100, -5}},
        {"with space %.mp3", "caf\xc3\xa9 %41.mp3", "", {2049, 133, 0, 0}},
        {"-", "c.mp3", "", {18446744073709551615u, 1, 1, 1}},
    };
    // Each step names a row by index, and true sends it to its temporary name. So a.mp3 goes to
    // a.mp3.swap, b.mp3 to a.mp3, and a.mp3.swap to b.mp3; rows 2 and 3 then move directly. Row 1
    // can take a.mp3 only because row 0 has left it.
    journal.Steps = {{0, true}, {1, false}, {0, false}, {2, false}, {3, false}};
    return journal;
}

// A run over two folders: the sample, and a folder whose batch has ended, with names that the
// first section holds too.
std::vector<Journal> SampleRun() {
    Journal second;
    // The text holds one batch line for the whole run, ahead of its sections, so both sections
    // must share an id to be read back equal.
    second.BatchId = SampleJournal().BatchId;
    second.Folder = Rooted("/music/b");
    second.State = JournalState::Complete;
    second.StartedNanoseconds = 1766391579000000000;
    second.Files = {{"a.mp3", "c.mp3", "", {2049, 140, 10, 20}}};
    second.Steps = {{0, false}};
    return {SampleJournal(), second};
}

void ExpectSame(const Journal& a, const Journal& b) {
    EXPECT_EQ(a.BatchId, b.BatchId);
    EXPECT_EQ(a.Folder, b.Folder);
    EXPECT_EQ(a.State, b.State);
    EXPECT_EQ(a.StartedNanoseconds, b.StartedNanoseconds);
    // The assertion leaves only this helper, not the calling test, and keeps the loop below from
    // indexing past the shorter list.
    ASSERT_EQ(a.Files.size(), b.Files.size());
    for (std::size_t i = 0; i < a.Files.size(); ++i) {
        EXPECT_EQ(a.Files[i].OldName, b.Files[i].OldName);
        EXPECT_EQ(a.Files[i].NewName, b.Files[i].NewName);
        EXPECT_EQ(a.Files[i].TemporaryName, b.Files[i].TemporaryName);
        EXPECT_EQ(a.Files[i].Identity, b.Files[i].Identity);
    }
    EXPECT_EQ(a.Steps, b.Steps);
}

TEST(JournalFormatTest, ReadsBackEveryByteOfEveryNameInEachFolder) {
    const std::vector<Journal> written = SampleRun();
    const JournalReading reading = ParseJournal(JournalText(written));
    ASSERT_EQ(reading.Defect, JournalDefect::None);
    ASSERT_EQ(reading.Sections.size(), 2u);
    ExpectSame(reading.Sections[0], written[0]);
    ExpectSame(reading.Sections[1], written[1]);
}

// A large folder's file lines are written on several threads in rounds: every line must come
// back in its place, the checksum must hold over all of them, and a second folder after it
// must follow on.
TEST(JournalFormatTest, ReadsBackALargeFolderWrittenInParts) {
    std::vector<Journal> written = SampleRun();
    // The reference stays valid because the outer vector neither grows nor shrinks afterwards;
    // only the lists inside its first section change.
    Journal& large = written[0];
    large.Files.clear();
    large.Steps.clear();
    // 10,007 is prime, so the lines cannot be divided into equal parts of more than one line.
    // Every 97th file has a temporary name, which makes 104 longer lines and 10,111 steps. The
    // cast comes before the subtraction so that the first five files get -5 to -1 instead of
    // wrapping around.
    for (std::uint64_t i = 0; i < 10'007; ++i) {
        const std::string number = std::to_string(i);
        large.Files.push_back({"old %" + number + " .mp3",
                               "new caf\xc3\xa9 " + number + ".mp3",
                               i % 97 == 0 ? "swap " + number : "",
                               {2049, 1000 + i, i * 3, static_cast<std::int64_t>(i) - 5}});
        // The temporary step has to precede the file's final one. File 97 gives {97, true} and
        // then {97, false}, while file 98 gives only {98, false}.
        if (!large.Files.back().TemporaryName.empty()) {
            large.Steps.push_back({static_cast<std::uint32_t>(i), true});
        }
        large.Steps.push_back({static_cast<std::uint32_t>(i), false});
    }
    const JournalReading reading = ParseJournal(JournalText(written));
    ASSERT_EQ(reading.Defect, JournalDefect::None);
    ASSERT_EQ(reading.Sections.size(), 2u);
    ExpectSame(reading.Sections[0], written[0]);
    ExpectSame(reading.Sections[1], written[1]);
}

// What the previous version wrote, byte for byte: one folder, its state in the file's name.
TEST(JournalFormatTest, ReadsTheOneFolderJournalsOfThePreviousVersion) {
    const std::string written =
        "mp3vantrel journal 1\nstate pending\nbatch 20261222T081938000001Z-00000001\n"
        "folder /music/a\nstarted 1766391578000000001\n"
        "file 2049 131 4000 1766391578123456789 a.mp3 b.mp3 a.mp3.swap\n"
        "file 2049 132 4100 -5 b.mp3 a.mp3\nstep 0 temporary\nstep 1 new\nstep 0 new\n"
        "end 2 3 e446a36278074d33\n";
    Journal expected = SampleJournal();
    expected.Folder = "/music/a";
    // Cutting to two files would leave the sample's last two steps pointing at rows 2 and 3, so
    // the steps are replaced as well.
    expected.Files.resize(2);
    expected.Steps = {{0, true}, {1, false}, {0, false}};
    const JournalReading reading = ParseJournal(written);
    ASSERT_EQ(reading.Defect, JournalDefect::None);
    ASSERT_EQ(reading.Sections.size(), 1u);
    ExpectSame(reading.Sections[0], expected);
    // Dropping two characters removes the checksum's last digit and the newline, so it ends in 34
    // where 33 was right; the rest of the text is unchanged.
    EXPECT_EQ(ParseJournal(written.substr(0, written.size() - 2) + "4\n").Defect,
              JournalDefect::Damaged);
}

// Two rows with one new name: the first to get it keeps it, and the second stays as it was.
TEST(JournalFormatTest, AcceptsTwoFilesAskingForOneName) {
    Journal journal = SampleJournal();
    // Row 0 asks for b.mp3 too. Sharing a new name is accepted, whereas two rows with the same old
    // name are refused as inconsistent further down.
    journal.Files[3].NewName = "b.mp3";
    EXPECT_EQ(ParseJournal(JournalText({journal})).Sections.size(), 1u);
}

TEST(JournalFormatTest, WritesOneLinePerFileAndStepWithEscapedNames) {
    Journal journal;
    journal.BatchId = "B1";
    journal.Folder = "/m";
    journal.Files = {{"x y.mp3", "z%.mp3", "", {1, 2, 3, 4}}};
    journal.Steps = {{0, false}};
    Journal other = journal;
    other.Folder = "/n";
    other.State = JournalState::Undone;
    const std::string text = JournalText({journal, other});
    // State and start time were left unset in the first section, so this also pins their defaults,
    // pending and 0. The checksum depends on the lines before it, so a change to the wording or
    // order of a line needs a new checksum here too.
    EXPECT_EQ(text,
              "mp3vantrel journal 2\nbatch B1\n"
              "section pending\nfolder /m\nstarted 0\nfile 1 2 3 4 x%20y.mp3 z%25.mp3\nstep 0 new\n"
              "section undone\nfolder /n\nstarted 0\nfile 1 2 3 4 x%20y.mp3 z%25.mp3\nstep 0 new\n"
              "end 2 2 2 c39ce307a3e834a9\n");
}

TEST(JournalFormatTest, RefusesEveryCutOffCopy) {
    const std::string whole = JournalText(SampleRun());
    // The longest copy lacks only the final newline and must still be refused. Which defect is
    // given depends on the length: nothing at all is not a journal, while part of the first line
    // is a truncated one.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const JournalReading reading = ParseJournal(whole.substr(0, length));
        EXPECT_TRUE(reading.Sections.empty());
        EXPECT_NE(reading.Defect, JournalDefect::None);
    }
}

TEST(JournalFormatTest, RefusesAnyChangedByte) {
    const std::string whole = JournalText(SampleRun());
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        // Flipping the lowest bit is certain to give a different byte. It turns the header's
        // version 2 into 3 and a newline into another control character, so the reason for refusal
        // varies and is not compared.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        SCOPED_TRACE("byte " + std::to_string(at));
        EXPECT_TRUE(ParseJournal(changed).Sections.empty());
    }
}

TEST(JournalFormatTest, TellsWhyAForeignFileIsRefused) {
    const std::string whole = JournalText({SampleJournal()});
    // The size is judged before the content: the oversized text is only the letter x, yet it must
    // be called too large and not a foreign file. The ten megabytes of junk lie within the limit.
    // A beginning that matches the header counts as cut off, but an empty text does not. An extra
    // line after the end spoils an otherwise whole journal.
    const struct {
        const char* name;
        std::string bytes;
        JournalDefect expected;
    } cases[] = {
        {"empty", "", JournalDefect::NotAJournal},
        {"ten megabytes of junk", std::string(10u << 20, '\x9c'), JournalDefect::NotAJournal},
        {"text", "hello\nworld\n", JournalDefect::NotAJournal},
        {"first line cut", "mp3vantrel jour", JournalDefect::Truncated},
        {"later version", "mp3vantrel journal 3\nbatch B1\n", JournalDefect::NewerVersion},
        {"cut after the header", whole.substr(0, whole.find("file ")), JournalDefect::Truncated},
        {"bytes after the end", whole + "file 1 2 3 4 x y\n", JournalDefect::Damaged},
        {"too large", std::string(kMaxJournalBytes + 1, 'x'), JournalDefect::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalReading reading = ParseJournal(c.bytes);
        EXPECT_TRUE(reading.Sections.empty());
        EXPECT_EQ(reading.Defect, c.expected);
    }
}

// Journals with a good checksum whose content must still not be trusted.
TEST(JournalFormatTest, RefusesWellFormedJournalsThatCouldHarm) {
    // A change to the first folder's batch, or to the run's sections.
    const auto with = [](auto change) {
        // SampleRun builds new values at each call, so one case's change does not reach another.
        std::vector<Journal> run = SampleRun();
        change(run[0]);
        return run;
    };
    const auto withRun = [](auto change) {
        std::vector<Journal> run = SampleRun();
        change(run);
        return run;
    };
    // JournalText writes these values without objecting and with a matching checksum, so the
    // refusal must come from the checks on content. Step indices count within their own section: 1
    // is too high for the second folder, though the first has four files. The name "-" is already
    // row 3's old name, and c.mp3 is its new one. The name with NUL passes its length, 7, because
    // the string would otherwise end after x.
    const struct {
        const char* name;
        std::vector<Journal> run;
        JournalDefect expected;
    } cases[] = {
        {"folder not named from the root", with([](Journal& j) { j.Folder = "music/a"; }),
         JournalDefect::UnsafeName},
        {"folder named from the current one", with([](Journal& j) { j.Folder = "./a"; }),
         JournalDefect::UnsafeName},
        {"one folder in two sections",
         withRun([](std::vector<Journal>& r) { r[1].Folder = r[0].Folder; }),
         JournalDefect::Inconsistent},
        {"unsafe name in the second folder",
         withRun([](std::vector<Journal>& r) { r[1].Files[0].NewName = "../c.mp3"; }),
         JournalDefect::UnsafeName},
        {"step of the second folder beyond its files",
         withRun([](std::vector<Journal>& r) { r[1].Steps[0].File = 1; }),
         JournalDefect::Inconsistent},
        {"old name with a slash", with([](Journal& j) { j.Files[2].OldName = "../../etc/passwd"; }),
         JournalDefect::UnsafeName},
        {"new name with a slash", with([](Journal& j) { j.Files[3].NewName = "sub/c.mp3"; }),
         JournalDefect::UnsafeName},
        {"new name dot dot", with([](Journal& j) { j.Files[3].NewName = ".."; }),
         JournalDefect::UnsafeName},
        {"temporary name dot", with([](Journal& j) { j.Files[0].TemporaryName = "."; }),
         JournalDefect::UnsafeName},
        {"name with NUL", with([](Journal& j) { j.Files[2].NewName = std::string("x\0y.mp3", 7); }),
         JournalDefect::UnsafeName},
        {"two files from one name", with([](Journal& j) { j.Files[3].OldName = "a.mp3"; }),
         JournalDefect::Inconsistent},
        {"temporary name of another file",
         with([](Journal& j) { j.Files[0].TemporaryName = "c.mp3"; }), JournalDefect::Inconsistent},
        {"a file that keeps its name", with([](Journal& j) { j.Files[3].NewName = "-"; }),
         JournalDefect::Inconsistent},
        {"step beyond the files", with([](Journal& j) {
             j.Steps.push_back({9, false});
         }),
         JournalDefect::Inconsistent},
        {"a file moved twice", with([](Journal& j) {
             // Row 3 already has its final step at the end of the list, so this is a second one
             // for it.
             j.Steps.push_back({3, false});
         }),
         JournalDefect::Inconsistent},
        {"a file never moved", with([](Journal& j) { j.Steps.pop_back(); }),
         JournalDefect::Inconsistent},
        {"temporary step after the last",
         with([](Journal& j) { std::swap(j.Steps[0], j.Steps[2]); }), JournalDefect::Inconsistent},
        {"temporary step without a name", with([](Journal& j) {
             // Row 1 has no temporary name. Placed at the front, the step still comes before the
             // row's final one, so its order is not what gets it refused.
             j.Steps.insert(j.Steps.begin(), JournalStep{1, true});
         }),
         JournalDefect::Inconsistent},
        {"batch id that is no file name", with([](Journal& j) { j.BatchId = "../x"; }),
         JournalDefect::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalReading reading = ParseJournal(JournalText(c.run));
        // One bad section refuses the whole run, even when the folder before it is sound.
        EXPECT_TRUE(reading.Sections.empty());
        EXPECT_EQ(reading.Defect, c.expected);
    }
}

}  // namespace
