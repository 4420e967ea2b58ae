// A few thousand damaged tag files through the real fill from tags: every byte flipped,
// size field overwritten or file cut short must end in a row filled or a reason, never in a
// crash, a hang, a cell over 100 bytes or a file changed. The seed is printed; set
// VANTREL_REPLAY_SEED to repeat a run.

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RenameModel.h"
#include "core/TableFills.h"
#include "core/TagCells.h"
#include "fileops/FileSystem.h"
#include "fileops/TagReader.h"
#include "tests/support/Mp3Bytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSeed.h"

namespace {

constexpr int kFiles = 3000;

std::vector<std::string> SoundFiles() {
    const std::string audio = MpegFrames(2);
    const auto v23 = [](std::string_view id, std::string_view text) {
        return Id3v2TextFrame(3, id, text, Id3Encoding::Utf16WithBom);
    };
    const auto v24 = [](std::string_view id, std::string_view text) {
        return Id3v2TextFrame(4, id, text, Id3Encoding::Utf8);
    };
    return {
        Id3v2Tag(3, 0, v23("TIT2", "Jóga (Dub Mix)") + v23("TPE1", "Björk") + v23("TRCK", "3/12")) +
            audio,
        Id3v2Tag(4, 0x40,
                 Id3v24ExtendedHeader() + v24("TIT2", "Glósóli") + v24("TPE1", "Sigur Rós") +
                     v24("TRCK", "2")) +
            audio,
        Id3v2Tag(2, 0,
                 Id3v2TextFrame(2, "TT2", "Old", Id3Encoding::Latin1) +
                     Id3v2TextFrame(2, "TP1", "Band", Id3Encoding::Utf16BigEndian)) +
            audio,
        Id3v2Tag(3, 0x80, Unsynchronised(v23("TIT2", "ÿÿ") + v23("TPE1", "Sync"))) + audio,
        audio + Id3v1Tag("V1 Title", "V1 Artist", 4),
    };
}

std::string Damaged(std::string bytes, std::mt19937& random) {
    const auto at = [&] {
        return std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
    };
    const auto byte = [&] {
        return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    };
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:  // a few bytes anywhere
            for (int i = std::uniform_int_distribution<int>(1, 8)(random); i > 0; --i) {
                bytes[at()] = byte();
            }
            break;
        case 1:  // a size field of the tag or of its first frame
            for (std::size_t i = 0; i < 4; ++i) {
                bytes[(random() % 2 == 0 ? 6 : 14) + i] = byte();
            }
            break;
        case 2:  // cut short
            bytes.resize(at());
            break;
        default:  // bytes inserted
            bytes.insert(at(),
                         std::string(std::uniform_int_distribution<int>(1, 64)(random), byte()));
            break;
    }
    return bytes;
}

bool IsCleanCell(const std::string& cell) {
    if (cell.size() > kTagCellLimit) {
        return false;
    }
    for (const char c : cell) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

TEST(TagFillReplayTest, DamagedTagsGiveCellsOrReasons) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(TestSeed("VANTREL_REPLAY_SEED")));

    TempFolder folder;
    const std::vector<std::string> sounds = SoundFiles();
    std::vector<std::string> contents;
    for (int i = 0; i < kFiles; ++i) {
        contents.push_back(Damaged(sounds[static_cast<std::size_t>(i) % sounds.size()], random));
        folder.AddFile("f" + std::to_string(100000 + i) + ".mp3", contents.back());
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder.Path();
    model.LoadFiles();
    ASSERT_EQ(model.FileCount(), kFiles);

    const FillReport report = FillFromTags(model, PlatformTagReader(), {});

    EXPECT_EQ(report.Rows.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(report.Count(RowFillOutcome::NotReached), 0u);
    for (int row = 1; row <= kFiles; ++row) {
        for (const int column :
             {FileTable::Track, FileTable::Artist, FileTable::Title, FileTable::Remix}) {
            ASSERT_TRUE(IsCleanCell(model.Table().Cell(column, row))) << "row " << row;
        }
        const std::string name = "f" + std::to_string(100000 + row - 1) + ".mp3";
        ASSERT_EQ(folder.Content(name), contents[static_cast<std::size_t>(row) - 1]) << name;
    }
    // Most damage leaves something readable: the fill still fills.
    EXPECT_GT(report.Count(RowFillOutcome::Filled), static_cast<std::size_t>(kFiles) / 2);
}

}  // namespace
