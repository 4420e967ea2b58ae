// The TagLib reader on real files in a temporary folder: tags TagLib writes itself, tags
// written byte by byte that it reads with difficulty or not at all, and entries that are not
// MP3 files. The same cases run on Windows, where paths are UTF-16 and no entry is a FIFO.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "fileops/TagReader.h"
#include "tests/support/Mp3Bytes.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf8Path.h"

namespace {

// Builds a version 2.3 frame, so it belongs in an Id3v2Tag whose major is 3: version 2.4 writes
// frame sizes differently.
std::string V23Text(std::string_view id, std::string_view text) {
    return Id3v2TextFrame(3, id, text, Id3Encoding::Latin1);
}

// Binary mode keeps Windows from translating line ends, which would hide or invent a change. A
// file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ReaderCase {
    const char* Name;
    // Makes the entry at the path it is given.
    std::function<void(const std::string&)> Make;
    TagReadFailure Failure;
    // Listed as track, artist, title. Failure rows leave them empty and are compared all the same,
    // so a failed read must hand back no text.
    TagFields Fields;
};

// The returned function owns a copy of the bytes, since it runs long after the table's arguments
// are gone. The temporary stream closes at the end of its statement, so the file is complete
// before anything reads it.
std::function<void(const std::string&)> Bytes(std::string bytes) {
    return [bytes](const std::string& path) {
        std::ofstream(Utf8Path(path), std::ios::binary) << bytes;
    };
}

std::function<void(const std::string&)> Tagged(TagFields fields, int major, Id3Encoding encoding) {
    return [=](const std::string& path) { WriteTaggedMp3(path, fields, major, encoding); };
}

// Must stay above kCases: globals in one file are built in order of definition, and the rows there
// already use this string while they are built.
const std::string kAudio = MpegFrames(6);

// Flag 0x40 announces the extended header, which stands before the first frame. TRCK comes last
// and is very short, ten header bytes, an encoding byte and one digit, so a reader that loses the
// last frame shows up as an empty track.
std::string ExtendedHeaderTag() {
    const std::string frames = Id3v2TextFrame(4, "TIT2", "Hoppípolla", Id3Encoding::Utf8) +
                               Id3v2TextFrame(4, "TPE1", "Sigur Rós", Id3Encoding::Utf8) +
                               Id3v2TextFrame(4, "TRCK", "2", Id3Encoding::Utf8);
    return Id3v2Tag(4, 0x40, Id3v24ExtendedHeader() + frames) + kAudio;
}

// Without a track in the v2 tag the whole file is read, ID3v1 and all.
std::string ExtendedHeaderTagAndV1() {
    // TagLib 1.13 loses a last frame that starts within 16 bytes of the tag's end.
    const std::string frames = Id3v2TextFrame(4, "TIT2", "Svefn-g-englar", Id3Encoding::Utf8) +
                               Id3v2TextFrame(4, "TPE1", "Múm", Id3Encoding::Utf8);
    // ID3v1 is the last 128 bytes of a file, so nothing may follow it. Its title and artist differ
    // from the v2 ones: the row expects track 6 from here and the other two from the v2 tag.
    return Id3v2Tag(4, 0x40, Id3v24ExtendedHeader() + frames) + kAudio +
           Id3v1Tag("V1 Title", "V1 Artist", 6);
}

std::string UnsynchronisedTag() {
    // "ÿ" is 0xFF in Latin-1: unsynchronisation puts a zero after it, which the reader drops.
    const std::string frames = V23Text("TIT2", "Gÿ ÿ Song") + V23Text("TPE1", "Unsync");
    // The frames are built first and unsynchronised as a whole, so their size fields count the
    // bytes without the added zeros. A reader has to drop the zeros before it steps from frame to
    // frame, or it would look for TPE1 too early.
    return Id3v2Tag(3, 0x80, Unsynchronised(frames)) + kAudio;
}

std::string TagClaimingTooMuch() {
    const std::string frames = V23Text("TIT2", "Liar") + V23Text("TPE1", "Claims 200 MB");
    // The last argument is the size the header claims, 209,715,200 bytes. It stays below 2^28, the
    // most that the header's four bytes of seven bits can express. Both real frames must still be
    // read, though the file ends long before the claimed size.
    return Id3v2Tag(3, 0, frames, 200u * 1024 * 1024) + kAudio;
}

std::string TruncatedFrameTag() {
    // A frame header is four letters of id, four size bytes and two flag bytes, so index 7 is the
    // lowest size byte. The damaged frame goes last: the artist before it is still expected, while
    // the title comes back empty.
    std::string title = V23Text("TIT2", "Cut short");
    title[7] = '\x7F';  // its size says 127 bytes; the tag ends long before
    return Id3v2Tag(3, 0, V23Text("TPE1", "Whole") + title) + kAudio;
}

std::string TenMegabyteTag() {
    // After the id come four size bytes and two flag bytes. 0x00A00000 is 10 * 1024 * 1024, the
    // number of x bytes that follow, so the two must change together. The length 6 is needed
    // because a plain literal would end at its first zero.
    std::string big =
        "PRIV" + std::string("\x00\xA0\x00\x00\x00\x00", 6) + std::string(10 * 1024 * 1024, 'x');
    // The artist stands behind the big frame, so it is found only if the reader steps over all ten
    // megabytes.
    const std::string frames = V23Text("TIT2", "Big") + big + V23Text("TPE1", "After It");
    return Id3v2Tag(3, 0, frames) + kAudio;
}

// Rows without a track in any tag expect an empty one, not a failure. Sound without a tag is
// NoTag, while bytes with neither sound nor tag are NotMp3. A link to itself is Unreadable rather
// than FileGone, because the entry does exist.
const ReaderCase kCases[] = {
    {"v1 only",
     Bytes(kAudio + Id3v1Tag("Title One", "Artist One", 7)),
     TagReadFailure::None,
     {"7", "Artist One", "Title One"}},
    {"v2.3 UTF-16 by TagLib",
     Tagged({"3/12", "Björk", "Jóga"}, 3, Id3Encoding::Utf16WithBom),
     TagReadFailure::None,
     {"3/12", "Björk", "Jóga"}},
    {"v2.4 UTF-8 by TagLib",
     Tagged({"01", "Sigur Rós", "Glósóli"}, 4, Id3Encoding::Utf8),
     TagReadFailure::None,
     {"01", "Sigur Rós", "Glósóli"}},
    {"v2.4 UTF-16BE by TagLib",
     Tagged({"4", "Ólafur", "Ljós"}, 4, Id3Encoding::Utf16BigEndian),
     TagReadFailure::None,
     {"4", "Ólafur", "Ljós"}},
    {"v2.2 by hand",
     Bytes(Id3v2Tag(2, 0,
                    Id3v2TextFrame(2, "TT2", "Old Song", Id3Encoding::Latin1) +
                        Id3v2TextFrame(2, "TP1", "Old Band", Id3Encoding::Utf16WithBom) +
                        Id3v2TextFrame(2, "TRK", "11", Id3Encoding::Latin1)) +
           kAudio),
     TagReadFailure::None,
     {"11", "Old Band", "Old Song"}},
    {"v2 and v1: v2 wins, v1 fills what v2 lacks",
     Bytes(Id3v2Tag(3, 0, V23Text("TIT2", "V2 Title") + V23Text("TPE1", "V2 Artist")) + kAudio +
           Id3v1Tag("V1 Title", "V1 Artist", 9)),
     TagReadFailure::None,
     {"9", "V2 Artist", "V2 Title"}},
    {"v2.4 extended header keeps its last frame",
     Bytes(ExtendedHeaderTag()),
     TagReadFailure::None,
     {"2", "Sigur Rós", "Hoppípolla"}},
    {"v2.4 extended header, track from v1",
     Bytes(ExtendedHeaderTagAndV1()),
     TagReadFailure::None,
     {"6", "Múm", "Svefn-g-englar"}},
    {"v2.3 unsynchronised",
     Bytes(UnsynchronisedTag()),
     TagReadFailure::None,
     {"", "Unsync", "Gÿ ÿ Song"}},
    {"size claims 200 MB in a few kB",
     Bytes(TagClaimingTooMuch()),
     TagReadFailure::None,
     {"", "Claims 200 MB", "Liar"}},
    {"truncated frame", Bytes(TruncatedFrameTag()), TagReadFailure::None, {"", "Whole", ""}},
    {"10 MB tag", Bytes(TenMegabyteTag()), TagReadFailure::None, {"", "After It", "Big"}},
    {"no tag", Bytes(kAudio), TagReadFailure::NoTag, {}},
    {"text named .mp3", Bytes(std::string(3000, 'a')), TagReadFailure::NotMp3, {}},
    {"empty file", Bytes(""), TagReadFailure::NotMp3, {}},
    {"directory",
     [](const std::string& path) { std::filesystem::create_directory(Utf8Path(path)); },
     TagReadFailure::NotRegularFile,
     {}},
    {"gone", [](const std::string&) {}, TagReadFailure::FileGone, {}},
#ifndef _WIN32
    {"FIFO",
     [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
     TagReadFailure::NotRegularFile,
     {}},
    {"symbolic link to itself",
     [](const std::string& path) { std::filesystem::create_symlink(path, path); },
     TagReadFailure::Unreadable,
     {}},
#endif
};

// Makes each entry under its own numbered name, reads it once, then compares the outcome with the
// row and the file's bytes with those from before the read.
TEST(TagLibReaderTest, ReadsEachKindOfFileAndChangesNone) {
    TempFolder folder;
    int index = 0;
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        // Some case names hold characters that Windows refuses in a file name.
        const std::string path = folder.PathOf("case " + std::to_string(++index) + ".mp3");
        c.Make(path);
        std::error_code noEntry;
        // The error_code overload matters for the link to itself, where the other one would throw.
        // Only regular files are read whole: opening a FIFO that has no writer would block the
        // test.
        const bool regular = std::filesystem::is_regular_file(Utf8Path(path), noEntry);
        const std::string before = regular ? ReadWhole(path) : "";

        const TagReadResult result = PlatformTagReader().Read(path);

        EXPECT_EQ(result.Failure, c.Failure);
        EXPECT_EQ(result.Fields.Track, c.Fields.Track);
        EXPECT_EQ(result.Fields.Artist, c.Fields.Artist);
        EXPECT_EQ(result.Fields.Title, c.Fields.Title);
        if (regular) {
            EXPECT_EQ(ReadWhole(path), before);
        }
    }
}

// Names outside every ANSI code page: on Windows only a UTF-16 path opens them.
// ID3v1 keeps the album at byte 63 (30 bytes), the year at 93 (4) and the genre number last.
std::string Id3v1WithAlbum(const std::string& album, const std::string& year, char genre) {
    std::string tag = Id3v1Tag("V1 Title", "V1 Artist", 3);
    // "TAG", the title and the artist take 3 + 30 + 30 = 63 bytes. Each replace overwrites as many
    // bytes as it writes, so the length and the later offsets hold; an album over 30 bytes would
    // run into the year.
    tag.replace(63, album.size(), album);
    tag.replace(93, year.size(), year);
    tag.back() = genre;
    return tag;
}

// The v2 tag has track, artist and title, so a reader could stop there; the first two rows demand
// that it still looks at the end of the file. The v1 track is 3, so the expected 5 also shows that
// v2 wins.
TEST(TagLibReaderTest, TakesWhatACompleteV2TagLacksFromTheTagAtTheEnd) {
    const std::string v2 = Id3v2Tag(
        3, 0, V23Text("TIT2", "V2 Title") + V23Text("TPE1", "V2 Artist") + V23Text("TRCK", "5"));
    const std::string v2WithAlbum =
        Id3v2Tag(3, 0,
                 V23Text("TIT2", "V2 Title") + V23Text("TPE1", "V2 Artist") + V23Text("TRCK", "5") +
                     V23Text("TALB", "V2 Album"));
    struct Case {
        const char* name;
        std::string bytes;
        std::string album, year, genre;
    };
    const Case cases[] = {
        {"v1 gives album, year and genre", v2 + kAudio + Id3v1WithAlbum("V1 Album", "1999", 17),
         "V1 Album", "1999", "Rock"},
        {"v2's album wins over v1's", v2WithAlbum + kAudio + Id3v1WithAlbum("V1 Album", "1999", 17),
         "V2 Album", "1999", "Rock"},
        {"no tag at the end", v2 + kAudio, "", "", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name here, so a new row must avoid characters that
        // Windows refuses, such as a colon or a double quote.
        const std::string path = folder.PathOf(std::string(c.name) + ".mp3");
        Bytes(c.bytes)(path);
        const TagReadResult result = PlatformTagReader().Read(path);
        EXPECT_EQ(result.Failure, TagReadFailure::None);
        EXPECT_EQ(result.Fields.Track, "5");
        EXPECT_EQ(result.Fields.Title, "V2 Title");
        EXPECT_EQ(result.Fields.Album, c.album);
        EXPECT_EQ(result.Fields.Year, c.year);
        EXPECT_EQ(result.Fields.Genre, c.genre);
    }
}

// Each name is read twice under the same path, first with a full v2 tag and then with ID3v1 alone,
// so that both ways of opening a file meet the name.
TEST(TagLibReaderTest, ReadsFilesByNamesInAnyScript) {
    TempFolder folder;
    for (const char* name : {"Кино — Группа крови.mp3", "歌.mp3", "Ἀθῆναι 🎵.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.PathOf(name);
        WriteTaggedMp3(path, {"8", "Кино", name}, 4, Id3Encoding::Utf8);
        const TagReadResult quick = PlatformTagReader().Read(path);
        EXPECT_EQ(quick.Failure, TagReadFailure::None);
        EXPECT_EQ(quick.Fields.Title, name);
        // Without a track in its ID3v2 tag the file goes through TagLib's own stream.
        std::ofstream(Utf8Path(path), std::ios::binary)
            << kAudio + Id3v1Tag("V1 Title", "V1 Artist", 5);
        // Opening for output emptied the file first, so nothing of the v2 tag is left and the
        // title must now be the v1 one.
        const TagReadResult streamed = PlatformTagReader().Read(path);
        EXPECT_EQ(streamed.Failure, TagReadFailure::None);
        EXPECT_EQ(streamed.Fields.Track, "5");
        EXPECT_EQ(streamed.Fields.Title, "V1 Title");
    }
}

#ifdef _WIN32

std::wstring WidePath(const std::string& utf8) {
    return Utf8Path(utf8).wstring();
}

// A file that nobody else has open can be opened without sharing.
bool NobodyHasOpen(const std::string& path) {
    // Share mode 0 makes the call fail while another handle is open. The backup flag is what lets
    // CreateFileW open a directory, which the test below also passes in. A missing file gives
    // false too.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

TEST(TagLibReaderTest, ClosesEveryFileItOpens) {
    TempFolder folder;
    const std::string quick = folder.PathOf("quick.mp3");
    WriteTaggedMp3(quick, {"1", "A", "T"}, 4, Id3Encoding::Utf8);
    const std::string streamed = folder.PathOf("streamed.mp3");
    Bytes(kAudio + Id3v1Tag("T", "A", 1))(streamed);
    const std::string text = folder.PathOf("text.mp3");
    Bytes(std::string(3000, 'a'))(text);
    const std::string subfolder = folder.PathOf("folder.mp3");
    std::filesystem::create_directory(Utf8Path(subfolder));
    // Covers a file read from its v2 tag, one with ID3v1 alone, one that is no MP3 and a folder,
    // so the early exits must close their handles as well.
    for (const std::string& path : {quick, streamed, text, subfolder}) {
        SCOPED_TRACE(path);
        PlatformTagReader().Read(path);
        EXPECT_TRUE(NobodyHasOpen(path));
    }
}

// Reading shares the file for every use, so that a rename or a write by another program is not
// refused while tags are read; a file held without sharing cannot be read.
TEST(TagLibReaderTest, AFileHeldWithoutSharingIsUnreadable) {
    TempFolder folder;
    const std::string path = folder.PathOf("held.mp3");
    WriteTaggedMp3(path, {"1", "A", "T"}, 4, Id3Encoding::Utf8);
    const HANDLE held = CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without this handle the next check would prove nothing, so the test stops here if it cannot
    // be had.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(PlatformTagReader().Read(path).Failure, TagReadFailure::Unreadable);
    CloseHandle(held);
    // The same path reads normally once the handle is closed, which shows that the hold, not the
    // file, caused the failure.
    EXPECT_EQ(PlatformTagReader().Read(path).Fields.Title, "T");
}

#else

// Listing the directory opens a descriptor of its own. It is counted in every call, so it cancels
// out when two counts are compared.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

TEST(TagLibReaderTest, ClosesEveryFileItOpens) {
    TempFolder folder;
    const std::string tagged = folder.PathOf("tagged.mp3");
    WriteTaggedMp3(tagged, {"1", "A", "T"}, 4, Id3Encoding::Utf8);
    const std::string fifo = folder.PathOf("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::size_t before = OpenDescriptors();
    // A hundred rounds make a leak plain: one descriptor lost per round would leave the count 100
    // higher. The FIFO also shows that Read returns without waiting for a writer.
    for (int i = 0; i < 100; ++i) {
        PlatformTagReader().Read(tagged);
        PlatformTagReader().Read(fifo);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(TagLibReaderTest, AFileWithoutReadPermissionIsUnreadable) {
    // Permission bits do not stop root, so the read would succeed and the expectation below would
    // fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TempFolder folder;
    const std::string path = folder.PathOf("locked.mp3");
    // Readable, this file would give NoTag, so Unreadable can come only from the permissions
    // removed next.
    std::ofstream(path, std::ios::binary) << kAudio;
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(PlatformTagReader().Read(path).Failure, TagReadFailure::Unreadable);
}

#endif

}  // namespace
