// The tolerant reader on tags written byte by byte in the layouts TagLib 1.13 gives up on, each
// described where it is made; then the whole reader on files holding them, where TagLib reads
// first and the tolerant reader fills in only what it left empty.

#include "fileops/taglib/TolerantId3v2.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "fileops/TagReader.h"
#include "tests/support/Mp3Bytes.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"

namespace {

std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Synchsafe32(std::uint32_t value) {
    return {static_cast<char>((value >> 21) & 0x7f), static_cast<char>((value >> 14) & 0x7f),
            static_cast<char>((value >> 7) & 0x7f), static_cast<char>(value & 0x7f)};
}

// A v2.3 frame: four ID bytes, a four-byte plain size, two flag bytes, then `data`.
std::string V23Frame(std::string_view id, std::string_view data, std::uint8_t format = 0) {
    return std::string(id) + BigEndian32(static_cast<std::uint32_t>(data.size())) + '\0' +
           static_cast<char>(format) + std::string(data);
}

// A v2.4 frame, its size synchsafe; `size` other than the data's is written instead.
std::string V24Frame(std::string_view id, std::string_view data, std::uint8_t format = 0,
                     std::uint32_t size = 0) {
    return std::string(id) +
           Synchsafe32(size != 0 ? size : static_cast<std::uint32_t>(data.size())) + '\0' +
           static_cast<char>(format) + std::string(data);
}

// Text frame data in Latin-1: the encoding byte 0, then the bytes.
std::string Latin1(std::string_view text) {
    return std::string(1, '\0') + std::string(text);
}

// UTF-16 little-endian without a byte order mark, as an old Windows tagger wrote it: encoding
// byte 1, then each ASCII letter followed by a zero byte.
std::string Utf16LeWithoutMark(std::string_view ascii) {
    std::string data(1, '\1');
    for (const char c : ascii) {
        data += c;
        data += '\0';
    }
    return data;
}

const std::string kTitleArtistTrack = V23Frame("TIT2", Latin1("Title")) +
                                      V23Frame("TPE1", Latin1("Artist")) +
                                      V23Frame("TRCK", Latin1("4"));

struct LayoutCase {
    const char* name;
    std::string tag;
    TagFields expected;
};

const LayoutCase
    kLayouts
        [] =
            {
                // "Date" has lower-case letters, which no frame ID holds; its size is sound, so the
                // reader
                // steps over it to the frames after.
                {"a first frame with an invalid ID",
                 Id3v2Tag(3, 0, V23Frame("Date", Latin1("2001")) + kTitleArtistTrack),
                 {"4", "Artist", "Title"}},
                // TENC with a size of 0 and no data, as an old Windows player wrote it: ten header
                // bytes
                // and straight on to the next frame.
                {"a zero-size first frame",
                 Id3v2Tag(3, 0, V23Frame("TENC", "") + kTitleArtistTrack),
                 {"4", "Artist", "Title"}},
                // A v2.4 TALB whose flags say a four-byte data length comes first, in a frame of
                // two bytes:
                // it cannot hold that, so it is skipped, and the frames after it are read.
                {"a frame whose flags need more bytes than its size",
                 Id3v2Tag(4, 0,
                          V24Frame("TALB", std::string("\0A", 2), 0x01) +
                              V24Frame("TIT2", Latin1("Title")) +
                              V24Frame("TPE1", Latin1("Artist")) + V24Frame("TRCK", Latin1("4"))),
                 {"4", "Artist", "Title"}},
                // Encoding 1 (UTF-16) with no byte order mark; every byte at an odd offset of the
                // text is
                // zero, so the text is little-endian.
                {"UTF-16 without a byte order mark",
                 Id3v2Tag(3, 0,
                          V23Frame("TIT2", Utf16LeWithoutMark("Title")) +
                              V23Frame("TPE1", Utf16LeWithoutMark("Artist"))),
                 {"", "Artist", "Title"}},
                // The same without a mark, but the zeros at even offsets: big-endian.
                {"UTF-16 without a byte order mark, big-endian",
                 Id3v2Tag(3, 0, V23Frame("TIT2", std::string("\1\0T\0i", 5))),
                 {"", "", "Ti"}},
                // v2.4 lists: values separated by a zero byte, joined with ", ".
                {"a list frame's values",
                 Id3v2Tag(4, 0,
                          V24Frame("TPE1", Latin1(std::string("One\0Two", 7))) +
                              V24Frame("TCON", Latin1(std::string("17\0Eurodisco", 12)))),
                 [] {
                     TagFields f;
                     f.Artist = "One, Two";
                     f.Genre = "Rock, Eurodisco";
                     return f;
                 }()},
                // v2.3 genre references in brackets, a name after them, and the same name only
                // once.
                {
                    "genre references", Id3v2Tag(3, 0, V23Frame("TCON", Latin1("(17)(RX)Rock"))),
                    [] {
                        TagFields f;
                        f.Genre = "Rock, Remix";
                        return f;
                    }()},
                // Every other field, from its v2.3 frame.
                {"the other fields",
                 Id3v2Tag(3, 0,
                          V23Frame("TALB", Latin1("Discovery")) + V23Frame("TYER", Latin1("2001")) +
                              V23Frame("TPOS", Latin1("1/2")) +
                              V23Frame("TPE2", Latin1("Various")) +
                              V23Frame("TBPM", Latin1("123")) + V23Frame("TKEY", Latin1("8A"))),
                 [] {
                     TagFields f;
                     f.Album = "Discovery";
                     f.Year = "2001";
                     f.Disc = "1/2";
                     f.AlbumArtist = "Various";
                     f.Bpm = "123";
                     f.Key = "8A";
                     return f;
                 }()},
                // v2.2: three-letter IDs and three-byte sizes.
                {"version 2.2",
                 Id3v2Tag(2, 0,
                          std::string("TT2\0\0\6", 6) + Latin1("Title") +
                              std::string("TP1\0\0\3", 6) + Latin1("Ar")),
                 {"", "Ar", "Title"}},
                // A frame claiming more bytes than the tag holds ends the reading; what came before
                // stays.
                {"a frame running past the tag's end",
                 Id3v2Tag(
                     4, 0,
                     V24Frame("TIT2", Latin1("Title")) + V24Frame("TPE1", Latin1("A"), 0, 500)),
                 {"", "", "Title"}},
                // A v2.4 size written as a plain number, as some taggers did: 0x80 is no synchsafe
                // byte.
                {"a v2.4 size that is not synchsafe",
                 Id3v2Tag(4, 0,
                          std::string("TIT2") + BigEndian32(129) + std::string(2, '\0') +
                              Latin1(std::string(128, 'x')) + V24Frame("TPE1", Latin1("A"))),
                 {"", "A", std::string(128, 'x')}},
};

TEST(TolerantId3v2Test, ReadsTheLayoutsTagLibDrops) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const std::optional<TagFields> fields = TolerantId3v2Fields(c.tag);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->Track, c.expected.Track);
        EXPECT_EQ(fields->Artist, c.expected.Artist);
        EXPECT_EQ(fields->Title, c.expected.Title);
        EXPECT_EQ(fields->Album, c.expected.Album);
        EXPECT_EQ(fields->Year, c.expected.Year);
        EXPECT_EQ(fields->Disc, c.expected.Disc);
        EXPECT_EQ(fields->Genre, c.expected.Genre);
        EXPECT_EQ(fields->AlbumArtist, c.expected.AlbumArtist);
        EXPECT_EQ(fields->Bpm, c.expected.Bpm);
        EXPECT_EQ(fields->Key, c.expected.Key);
        EXPECT_EQ(fields->Reader, TagReaderKind::Tolerant);
    }
    EXPECT_FALSE(TolerantId3v2Fields(MpegFrames(2)).has_value());
}

// The four layouts of the first cases in files, read by the program's reader: TagLib reads
// none of their text, and the row says the tolerant reader gave it.
TEST(TolerantId3v2Test, TheReaderFallsBackOnlyWhereTagLibReadsNothing) {
    TempFolder folder;
    for (std::size_t i = 0; i < 4; ++i) {
        const LayoutCase& c = kLayouts[i];
        SCOPED_TRACE(c.name);
        const std::string name = "layout " + std::to_string(i) + ".mp3";
        folder.AddFile(name, c.tag + MpegFrames(4));
        const TagReadResult result = PlatformTagReader().Read(folder.PathOf(name));
        EXPECT_EQ(result.Failure, TagReadFailure::None);
        EXPECT_EQ(result.Fields.Track, c.expected.Track);
        EXPECT_EQ(result.Fields.Artist, c.expected.Artist);
        EXPECT_EQ(result.Fields.Title, c.expected.Title);
        EXPECT_EQ(result.Fields.Reader, TagReaderKind::Tolerant);
    }
    // A tag TagLib reads whole stays TagLib's, its list joined with ", ".
    TagFields written;
    written.Track = "2";
    written.Artist = std::string("One\0Two", 7);
    written.Title = "Song";
    WriteTaggedMp3(folder.PathOf("clean.mp3"), written, 4, Id3Encoding::Utf8);
    const TagReadResult clean = PlatformTagReader().Read(folder.PathOf("clean.mp3"));
    EXPECT_EQ(clean.Fields.Artist, "One, Two");
    EXPECT_EQ(clean.Fields.Title, "Song");
    EXPECT_EQ(clean.Fields.Reader, TagReaderKind::TagLib);
}

}  // namespace
