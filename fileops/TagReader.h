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

// The fields of one file's tags as the tag gives them, in UTF-8; a field the tags lack is
// empty. Track is the text of the track field, total included ("3/12").
struct TagFields {
    std::string Track;
    std::string Artist;
    std::string Title;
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
