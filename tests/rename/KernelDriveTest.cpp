// Linux's own file systems, each on an image of its own: what the program learns of the drive,
// which names it takes, and how undo tells a file kept from a file put in its place. On each a
// file is known by its device and inode number, and by its birth time where a drive gives an
// inode number again (ext4 and xfs often give a removed file's number to the next file made; btrfs
// numbers files anew but reports each subvolume as a device of its own).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "fileops/posix/PosixFolder.h"
#include "tests/journal/Renamings.h"
#include "tests/rename/FolderEntries.h"
#include "tests/support/DriveImage.h"
#include "tests/support/TempFolder.h"

namespace {

class KernelDriveTest : public testing::TestWithParam<DriveCase> {
protected:
    void SetUp() override {
        m_image = std::make_unique<MountedImage>(GetParam());
        if (m_image->MaySkip()) {
            GTEST_SKIP() << GetParam().name << " not tried: " << m_image->WhyNotMounted();
        }
        ASSERT_EQ(m_image->WhyNotMounted(), "");
        // A file system makes folders of its own at its root (ext4's lost+found).
        m_music = std::make_unique<TempFolder>(m_image->Path());
    }

    std::unique_ptr<MountedImage> m_image;
    std::unique_ptr<TempFolder> m_music;
};

TEST_P(KernelDriveTest, TellsLetterCaseApartAndTakesEveryByteButTheSlash) {
    const std::unique_ptr<Folder> folder = OpenPosixFolder(m_music->Path());
    ASSERT_NE(folder, nullptr);
    const DriveRules rules = folder->Drive();
    EXPECT_EQ(rules.Family, DriveFamily::Ordinary);
    EXPECT_FALSE(rules.IgnoresCase);
    EXPECT_FALSE(rules.WindowsCharacters);
    EXPECT_FALSE(rules.AsciiOnly);
    EXPECT_FALSE(rules.ReadOnly);
    EXPECT_EQ(rules.MaxNameLength, 255u);
    EXPECT_EQ(folder->Rule(), IdentityRule::DeviceAndInode);

    // Each goes through but the name one byte too long; the case-only rename is a plain one.
    const std::string longest = std::string(251, 'x') + ".mp3";
    const std::vector<Renaming> batch = {
        {"1.mp3", "q:*?.mp3"},        {"2.mp3", "dot.mp3."},    {"3.mp3", "space.mp3 "},
        {"4.mp3", longest},           {"5.mp3", "x" + longest}, {"Track.mp3", "track.mp3"},
        {"7.mp3", "Caf\xC3\xA9.mp3"},
    };
    Entries expected;
    for (const Renaming& file : batch) {
        m_music->AddFile(file.OldName);
        expected[file.OldName == "5.mp3" ? file.OldName : file.NewName] = file.OldName;
    }
    RenameModel model(PlatformFileSystem());
    LoadAndName(model, m_music->Path(), batch);
    model.Options.c0 = model.Options.c1 = model.Options.c2 = model.Options.c5 = false;
    model.Rename();
    EXPECT_EQ(SnapshotOf(m_music->Path()), expected);
    for (std::size_t row = 0; row < model.Reports().size(); ++row) {
        const bool tooLong = model.Plan().Rows[row].OldName == "5.mp3";
        EXPECT_EQ(model.Reports()[row].State, tooLong ? RowState::Failed : RowState::Renamed)
            << model.ResultLine(row);
        EXPECT_EQ(model.Reports()[row].Reason,
                  tooLong ? RowReason::TooLongForDrive : RowReason::None);
    }
}

// The file a rename gave the name "b2.mp3" is removed and another made under that name, which
// the drive may give the same inode number; a file written in place keeps its identity. The
// undo takes the others back and leaves the newcomer alone, saying so.
TEST_P(KernelDriveTest, UndoNeverTakesAFileMadeInTheRenamedOnesPlace) {
    const std::vector<Renaming> batch = {
        {"a1.mp3", "a2.mp3"}, {"b1.mp3", "b2.mp3"}, {"c1.mp3", "c2.mp3"}};
    for (const Renaming& file : batch) {
        m_music->AddFile(file.OldName);
    }
    TempFolder state;
    const std::unique_ptr<StateFolder> journals = OpenStateFolder(state.Path());
    JournalStore store(*journals);
    RenameModel model(PlatformFileSystem());
    model.UseJournals(&store);
    LoadAndName(model, m_music->Path(), batch);
    model.Rename();
    std::optional<UndoableRename> record = model.TakeLastRename();
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->Batch.FileName.empty());

    struct stat before {};
    ASSERT_EQ(stat(m_music->PathOf("b2.mp3").c_str(), &before), 0);
    ASSERT_EQ(unlink(m_music->PathOf("b2.mp3").c_str()), 0);
    m_music->AddFile("b2.mp3", "another song");
    struct stat after {};
    ASSERT_EQ(stat(m_music->PathOf("b2.mp3").c_str(), &after), 0);
    std::cout << GetParam().name << ": the file made in the renamed one's place has "
              << (after.st_ino == before.st_ino ? "the same" : "another") << " inode number\n";
    m_music->AddFile("c2.mp3", "c1.mp3, tags edited in place");

    model.UndoRename(*record);
    EXPECT_EQ(SnapshotOf(m_music->Path()), (Entries{{"a1.mp3", "a1.mp3"},
                                                    {"b2.mp3", "another song"},
                                                    {"c1.mp3", "c1.mp3, tags edited in place"}}));
    ASSERT_EQ(model.Reports().size(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        const bool replaced = model.Plan().Rows[row].OldName == "b2.mp3";
        EXPECT_EQ(model.Reports()[row].State, replaced ? RowState::Failed : RowState::Renamed)
            << model.ResultLine(row);
        if (replaced) {
            EXPECT_EQ(model.Reports()[row].Reason, RowReason::ReplacedMeanwhile);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachDrive, KernelDriveTest,
                         testing::Values(Ext4Kernel, XfsKernel, BtrfsKernel, TmpfsKernel),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
