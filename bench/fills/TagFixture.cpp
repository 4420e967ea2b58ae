/*
 * Derives every row from its number alone and writes it out as a small tagged file.
 * MakeTaggedFiles takes each row from TaggedRow, turns it into ten text frames plus padding, and
 * puts the tag in front of audio that all files share.
 */
#include "bench/fills/TagFixture.h"

#include <fstream>

#include "bench/throughput/BenchFixture.h"
#include "core/TrackNumber.h"
#include "tests/support/Mp3Bytes.h"

namespace {

constexpr int kFrameBytes = 417;
constexpr std::size_t kPadding = 1024;

}  // namespace

// Remainders make the values repeat at different intervals. For k = 100 the artist is "DJ Artist
// 3", the album "Album 0", the year 2000, the tempo 120 and the key "5A", with no mix as 100 % 3
// is 1.
RowFields TaggedRow(int k) {
    RowFields row{std::to_string(k), "DJ Artist " + std::to_string(k % 97),
                  "Song Title Number " + std::to_string(k), k % 3 == 0 ? "Extended Mix" : ""};
    row.Album = "Album " + std::to_string(k % 50);
    row.Year = std::to_string(1990 + k % 30);
    row.Disc = std::to_string(1);
    row.Genre = "Deep House";
    row.AlbumArtist = "Various Artists";
    row.Bpm = std::to_string(120 + k % 10);
    row.Key = std::to_string(1 + k % 12) + "A";
    return row;
}

bool MakeTaggedFiles(const std::string& folder, int count, int audioBytes) {
    // One more than the whole frames that fit, so there is at least one: 32768 / 417 gives 78,
    // hence 79.
    const std::string audio = MpegFrames(audioBytes / kFrameBytes + 1);
    for (int k = 1; k <= count; ++k) {
        const RowFields row = TaggedRow(k);
        // The mix gets no frame of its own: file 3 has the title "Song Title Number 3 (Extended
        // Mix)".
        const std::string title =
            row.Remix.empty() ? row.Title : row.Title + " (" + row.Remix + ")";
        const std::string frames = Id3v2TextFrame(4, "TIT2", title, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TPE1", row.Artist, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TRCK", row.Track, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TALB", row.Album, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TDRC", row.Year, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TPOS", row.Disc, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TCON", row.Genre, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TPE2", row.AlbumArtist, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TBPM", row.Bpm, Id3Encoding::Utf8) +
                                   Id3v2TextFrame(4, "TKEY", row.Key, Id3Encoding::Utf8) +
                                   std::string(kPadding, '\0');
        std::ofstream file(folder + "/" + FixtureFileName(k), std::ios::binary);
        file << Id3v2Tag(4, 0, frames) << audio;
        // A failed open also makes the write fail, so one check covers both; files written earlier
        // stay in the folder.
        if (!file) {
            return false;
        }
    }
    return true;
}
