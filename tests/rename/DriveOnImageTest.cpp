#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "fileops/Leftovers.h"
#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/DriveImage.h"
#include "tests/support/ResultLines.h"

namespace {

// A drive the tests mount, with what the program must find out about it.
struct ImageDrive {
    DriveCase drive;
    DriveFamily family;
    bool asciiOnly;
};

void PrintTo(const ImageDrive& row, std::ostream* out) {
    *out << row.drive.name;
}

const std::string Eacute = "\xC3\xA9";
const std::string LongName = std::string(252, 'x') + ".mp3";  // 256 bytes and characters

// One row of a batch: the file, the name the title cell gives it, and what both actions say.
struct BatchRow {
    std::string oldName;
    std::string newName;
    RowReason reason;  // None for a row that goes through
    char character = 0;
};

std::vector<BatchRow> BatchFor(const ImageDrive& drive) {
    const RowReason notUtf8 =
        drive.asciiOnly ? RowReason::DriveTakesOnlyAscii : RowReason::NameNotUtf8;
    const RowReason eacute = drive.asciiOnly ? RowReason::DriveTakesOnlyAscii : RowReason::None;
    return {
        {"01.mp3", "q:*?.mp3", RowReason::DriveCannotHoldCharacter, ':'},
        {"02.mp3", "dot.mp3.", RowReason::NameEndsInDot},
        {"03.mp3", "space.mp3 ", RowReason::NameEndsInSpace},
        {"04.mp3", LongName, RowReason::TooLongForDrive},
        {"05.mp3", "\xE9t\xE9.mp3", notUtf8},
        {"06.mp3", "Caf" + Eacute + ".mp3", eacute},
        {"Track.mp3", "track.mp3", RowReason::None},
        {"08.mp3", "plain.mp3", RowReason::None},
    };
}

class DriveOnImageTest : public testing::TestWithParam<ImageDrive> {
protected:
    void SetUp() override {
        m_image = std::make_unique<MountedImage>(GetParam().drive);
        if (m_image->MaySkip()) {
            GTEST_SKIP() << GetParam().drive.name << " not tried: " << m_image->WhyNotMounted();
        }
        ASSERT_EQ(m_image->WhyNotMounted(), "");
    }

    // Loads the folder with one file per row, each holding its old name, and sets the title
    // cells so that the template "%title%" with every rule off gives each row its new name.
    void LoadBatch(const std::vector<BatchRow>& rows) {
        for (const BatchRow& row : rows) {
            m_image->AddFile(row.oldName, row.oldName);
        }
        m_model.FolderPath = m_image->Path();
        m_model.LoadFiles();
        ASSERT_EQ(m_model.FileCount(), static_cast<int>(rows.size()));
        m_model.Options = NamingOptions{};
        m_model.Options.Template = "%title%";
        m_model.Options.c0 = m_model.Options.c1 = m_model.Options.c2 = m_model.Options.c5 = false;
        for (int row = 1; row <= m_model.FileCount(); ++row) {
            const std::string& oldName = m_model.Table().Cell(FileTable::OldFile, row);
            for (const BatchRow& wanted : rows) {
                if (wanted.oldName == oldName) {
                    m_model.Table().SetCell(FileTable::Title, row, wanted.newName);
                }
            }
        }
    }

    // The row's index in the last action's lines by its old name; past the end when missing.
    std::size_t IndexOf(const std::string& oldName) const {
        std::size_t index = 0;
        while (index < m_model.Plan().Rows.size() &&
               m_model.Plan().Rows[index].OldName != oldName) {
            ++index;
        }
        return index;
    }
    RowOutcome ReportOf(const std::string& oldName) const {
        const std::size_t index = IndexOf(oldName);
        return index < m_model.Reports().size() ? m_model.Reports()[index]
                                                : RowOutcome{RowState::Cancelled};
    }
    char CharacterOf(const std::string& oldName) const {
        const std::size_t index = IndexOf(oldName);
        return index < m_model.Plan().Rows.size() ? m_model.Plan().Rows[index].Character : '?';
    }

    std::unique_ptr<MountedImage> m_image;
    RenameModel m_model{PlatformFileSystem()};
};

TEST_P(DriveOnImageTest, KnowsWhatTheDriveIs) {
    const std::unique_ptr<Folder> folder = OpenPosixFolder(m_image->Path());
    ASSERT_NE(folder, nullptr);
    const DriveRules rules = folder->Drive();
    EXPECT_EQ(rules.Family, GetParam().family);
    EXPECT_EQ(rules.AsciiOnly, GetParam().asciiOnly);
    EXPECT_TRUE(rules.WindowsCharacters);
    EXPECT_TRUE(rules.IgnoresCase);
    EXPECT_FALSE(rules.ReadOnly);
    EXPECT_EQ(folder->WhyNoRenames(), std::nullopt);
}

// Preview refuses exactly the rows Rename refuses, with the same reasons; the refused rows
// keep their files, the others are renamed, and the disk holds every file with its contents.
TEST_P(DriveOnImageTest, PreviewAndRenameAgreeAndNothingIsLost) {
    const std::vector<BatchRow> rows = BatchFor(GetParam());
    LoadBatch(rows);

    m_model.Preview();
    for (const BatchRow& row : rows) {
        SCOPED_TRACE("Preview " + row.oldName);
        EXPECT_EQ(ReportOf(row.oldName).State,
                  row.reason == RowReason::None ? RowState::Ready : RowState::Conflict);
        EXPECT_EQ(ReportOf(row.oldName).Reason, row.reason);
        EXPECT_EQ(CharacterOf(row.oldName), row.character);
    }
    m_model.Rename();
    Entries expected;
    for (const BatchRow& row : rows) {
        SCOPED_TRACE("Rename " + row.oldName);
        const bool goesThrough = row.reason == RowReason::None;
        EXPECT_EQ(ReportOf(row.oldName).State, goesThrough ? RowState::Renamed : RowState::Failed);
        EXPECT_EQ(ReportOf(row.oldName).Reason, row.reason);
        expected[goesThrough ? row.newName : row.oldName] = row.oldName;
    }
    EXPECT_EQ(SnapshotOf(m_image->Path()), expected);
}

// With the rule on, the refused characters become "_", dots and blanks after ".mp3" go, and
// those rows go through; a name too long stays refused.
TEST_P(DriveOnImageTest, ReplacementRuleMakesTheRefusedRowsGoThrough) {
    const std::vector<BatchRow> rows = BatchFor(GetParam());
    LoadBatch(rows);
    m_model.Options.ReplaceWhatDriveCannotHold = true;

    m_model.Preview();
    const std::vector<std::string> previewLines = ResultLines(m_model);
    m_model.Rename();

    EXPECT_EQ(ResultLines(m_model), previewLines);
    const std::string cafe = GetParam().asciiOnly ? "Caf_.mp3" : "Caf" + Eacute + ".mp3";
    EXPECT_EQ(SnapshotOf(m_image->Path()), (Entries{{"q___.mp3", "01.mp3"},
                                                    {"dot.mp3", "02.mp3"},
                                                    {"space.mp3", "03.mp3"},
                                                    {"04.mp3", "04.mp3"},
                                                    {"_t_.mp3", "05.mp3"},
                                                    {cafe, "06.mp3"},
                                                    {"track.mp3", "Track.mp3"},
                                                    {"plain.mp3", "08.mp3"}}));
    EXPECT_EQ(ReportOf("04.mp3").State, RowState::Failed);
    EXPECT_EQ(ReportOf("04.mp3").Reason, RowReason::TooLongForDrive);
}

INSTANTIATE_TEST_SUITE_P(EachDrive, DriveOnImageTest,
                         testing::Values(ImageDrive{VfatFuse, DriveFamily::Fat, true},
                                         ImageDrive{ExfatFuse, DriveFamily::Exfat, false},
                                         ImageDrive{VfatKernel, DriveFamily::Fat, false},
                                         ImageDrive{ExfatKernel, DriveFamily::Exfat, false}),
                         [](const testing::TestParamInfo<ImageDrive>& info) {
                             return std::string(info.param.drive.name);
                         });

// A drive mounted read-only: Preview marks every row, Rename makes no call, nothing changes.
TEST(ReadOnlyDriveTest, EveryRowIsRefusedBeforeAnyCall) {
    MountedImage image(VfatFuse);
    if (image.MaySkip()) {
        GTEST_SKIP() << "fusefat not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    image.AddFile("a.mp3", "song a");
    image.AddFile("b.mp3", "song b");
    ASSERT_TRUE(image.Remount(VfatFuseReadOnly)) << image.WhyNotMounted();
    const Entries before = {{"a.mp3", "song a"}, {"b.mp3", "song b"}};
    ASSERT_EQ(SnapshotOf(image.Path()), before);

    RenameModel model(PlatformFileSystem());
    model.FolderPath = image.Path();
    model.LoadFiles();
    ASSERT_EQ(model.FileCount(), 2);
    model.Preview();
    for (const RowOutcome& report : model.Reports()) {
        EXPECT_EQ(report.State, RowState::Conflict);
        EXPECT_EQ(report.Reason, RowReason::ReadOnlyDrive);
    }
    model.Rename();
    for (const RowOutcome& report : model.Reports()) {
        EXPECT_EQ(report.State, RowState::Failed);
        EXPECT_EQ(report.Reason, RowReason::ReadOnlyDrive);
    }
    EXPECT_EQ(SnapshotOf(image.Path()), before);
}

// What a killed rename left on a drive that renames only by replacing: the next Load lists
// neither the file under a temporary name nor a reservation; it removes the reservations (of a
// new name or of a temporary one), keeps the song under its temporary name for the journal and
// says so. A file is a reservation by its marker alone: an empty file, or one that only begins
// like a marker, is a row and stays.
TEST(LeftoversOnImageTest, LoadListsNoLeftoverAndCountsThem) {
    for (const DriveCase& drive : {VfatFuse, ExfatFuse}) {
        SCOPED_TRACE(drive.name);
        MountedImage image(drive);
        if (image.MaySkip()) {
            GTEST_SKIP() << drive.name << " not tried: " << image.WhyNotMounted();
        }
        ASSERT_EQ(image.WhyNotMounted(), "");
        image.AddFile(TemporaryName(4711, 0), "song under a temporary name");
        image.AddFile(TemporaryName(4711, 1), ReservationMarker(4711));
        image.AddFile("held.mp3", ReservationMarker(4711));
        image.AddFile("empty.mp3", "");
        image.AddFile("begins.mp3", ReservationMarker(4711) + "and then a song");
        image.AddFile("song.mp3", "song");
        const Entries before = SnapshotOf(image.Path());

        RenameModel model(PlatformFileSystem());
        model.FolderPath = image.Path();
        model.LoadFiles();

        std::vector<std::string> rows;
        for (int row = 1; row <= model.FileCount(); ++row) {
            rows.push_back(model.Table().Cell(FileTable::OldFile, row));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"begins.mp3", "empty.mp3", "song.mp3"}));
        EXPECT_EQ(model.LeftoverCount(), 1u);
        Entries withoutReservation = before;
        withoutReservation.erase("held.mp3");
        withoutReservation.erase(TemporaryName(4711, 1));
        EXPECT_EQ(SnapshotOf(image.Path()), withoutReservation);
    }
}

// NTFS through ntfs-3g tells letter case apart and takes ":" and a dot at the end; it needs
// UTF-8, which is refused before the call.
TEST(NtfsImageTest, KeepsNtfsRulesAndRefusesOnlyWhatItCannotHold) {
    MountedImage image(NtfsFuse);
    if (image.MaySkip()) {
        GTEST_SKIP() << "ntfs-3g not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    image.AddFile("a.mp3", "song a");
    image.AddFile("b.mp3", "song b");
    image.AddFile("Track.mp3", "song c");
    const std::unique_ptr<Folder> folder = OpenPosixFolder(image.Path());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Drive().Family, DriveFamily::Ntfs);
    EXPECT_FALSE(folder->Drive().IgnoresCase);

    EXPECT_EQ(folder->RenameEntry("a.mp3", "a:b.mp3.").Failure, std::nullopt);
    EXPECT_EQ(folder->RenameEntry("b.mp3", "\xE9.mp3").Failure, RenameFailure::NameRefusedByDrive);
    EXPECT_EQ(folder->RenameEntry("Track.mp3", "track.mp3").Failure, std::nullopt);
    EXPECT_EQ(SnapshotOf(image.Path()),
              (Entries{{"a:b.mp3.", "song a"}, {"b.mp3", "song b"}, {"track.mp3", "song c"}}));
}

// fusefat renames a folder and drops what it held, so a folder is never renamed there.
TEST(FusefatFolderTest, FolderIsNotRenamedWhereItWouldBeEmptied) {
    MountedImage image(VfatFuse);
    if (image.MaySkip()) {
        GTEST_SKIP() << "fusefat not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    ASSERT_TRUE(std::filesystem::create_directory(image.PathOf("album.mp3")));
    image.AddFile("album.mp3/inside.mp3", "song");
    const std::unique_ptr<Folder> folder = OpenPosixFolder(image.Path());
    ASSERT_NE(folder, nullptr);

    const RenameResult result = folder->RenameEntry("album.mp3", "renamed.mp3");

    EXPECT_EQ(result.Failure, RenameFailure::FolderWouldBeEmptied);
    EXPECT_EQ(SnapshotOf(image.Path()), (Entries{{"album.mp3", "<folder>"}}));
    EXPECT_EQ(SnapshotOf(image.PathOf("album.mp3")), (Entries{{"inside.mp3", "song"}}));
}

// fusefat gives a renamed file the time of the rename: an undo still knows each file it renamed,
// a swap included, and gives it its old name with its contents.
TEST(FusefatUndoTest, UndoFindsTheFilesWhoseTimesTheRenameMoved) {
    MountedImage image(VfatFuse);
    if (image.MaySkip()) {
        GTEST_SKIP() << "fusefat not tried: " << image.WhyNotMounted();
    }
    ASSERT_EQ(image.WhyNotMounted(), "");
    image.AddFile("a.mp3", "song a");
    image.AddFile("b.mp3", "song bb");
    image.AddFile("c.mp3", "song ccc");
    const Entries before = SnapshotOf(image.Path());
    // FAT counts its times in steps of two seconds: the rename falls in a later one.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    RenameModel model(PlatformFileSystem());
    model.FolderPath = image.Path();
    model.Options.Template = "%artist%.mp3";
    model.LoadFiles();
    ASSERT_EQ(model.FileCount(), 3);
    for (const auto& [row, artist] : {std::pair{1, "b"}, {2, "a"}, {3, "d"}}) {
        model.Table().SetCell(FileTable::Artist, row, artist);
    }
    model.Rename();
    ASSERT_EQ(SnapshotOf(image.Path()),
              (Entries{{"a.mp3", "song bb"}, {"b.mp3", "song a"}, {"d.mp3", "song ccc"}}));

    std::optional<UndoableRename> record = model.TakeLastRename();
    ASSERT_TRUE(record.has_value());
    model.UndoRename(*record);

    EXPECT_EQ(SnapshotOf(image.Path()), before);
}

}  // namespace
