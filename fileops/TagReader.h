#pragma once

#include <string>

// Why a file's tag fields could not be read.
enum class TagReadFailure {
    None,
    NoTag,           // an MP3 file without an ID3 or APE tag naming a track, artist or title
    Unreadable,      // the file exists but could not be opened or read
    NotMp3,          // neither a tag nor MPEG audio at its start
    FileGone,        // no entry of that name any more
    NotRegularFile,  // a folder, a FIFO, a device
};

// Which reader gave a file's fields.
enum class TagReaderKind {
    TagLib,
    // The program's own reader of ID3v2 text frames, for tags that TagLib rejects or reads
    // without the text their frames hold.
    Tolerant,
};

// The fields of one file's tags as the tag gives them, in UTF-8; a field the tags lack is
// empty, and the values of a frame that holds several are joined with ", ". Track is the text
// of the track field, total included ("3/12"), and so is Disc; Year is the recording time as
// written ("2003-05-01"); Genre has genre numbers turned into their names.
struct TagFields {
    std::string Track;
    std::string Artist;
    std::string Title;
    std::string Album{};
    std::string Year{};
    std::string Disc{};
    std::string Genre{};
    std::string AlbumArtist{};
    std::string Bpm{};
    std::string Key{};
    TagReaderKind Reader = TagReaderKind::TagLib;
};

struct TagReadResult {
    TagReadFailure Failure = TagReadFailure::None;
    TagFields Fields;
};

// Reads the tags of one file at a time, never writing to it. Read may be called from several
// threads at once.
class TagReader {
public:
    virtual ~TagReader() = default;
    virtual TagReadResult Read(const std::string& path) const = 0;
};

// The reader of the platform the program was built for.
const TagReader& PlatformTagReader();
