/*
 * Makes a tagged MP3 in two steps: silent frames are written as a plain file, then TagLib reopens
 * it and adds the tag. Each non-empty field becomes a text frame that keeps the encoding it is to
 * be saved in. Nothing of the tag reaches the disk before the save at the end, and a failed save
 * throws.
 */
#include "tests/support/TaggedMp3.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <id3v2tag.h>
#include <mpegfile.h>
#include <textidentificationframe.h>

#include "tests/support/Utf8Path.h"

namespace {

TagLib::String::Type TypeOf(Id3Encoding encoding) {
    switch (encoding) {
        case Id3Encoding::Latin1:
            return TagLib::String::Latin1;
        case Id3Encoding::Utf16WithBom:
            return TagLib::String::UTF16;
        case Id3Encoding::Utf16BigEndian:
            return TagLib::String::UTF16BE;
        case Id3Encoding::Utf8:
            return TagLib::String::UTF8;
    }
    return TagLib::String::UTF8;
}

void AddText(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text,
             Id3Encoding encoding) {
    // An empty field gets no frame at all, rather than a frame with empty text.
    if (text.empty()) {
        return;
    }
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TypeOf(encoding));
    frame->setText(TagLib::String(text, TagLib::String::UTF8));
    // The tag owns the frame from here on and deletes it.
    tag.addFrame(frame);
}

}  // namespace

void WriteTaggedMp3(const std::string& path, const TagFields& fields, int major,
                    Id3Encoding encoding) {
    const std::filesystem::path filePath = Utf8Path(path);
    // The unnamed stream is flushed and closed at the end of this statement, before TagLib opens
    // the file.
    std::ofstream(filePath, std::ios::binary) << MpegFrames(8);
    TagLib::MPEG::File file(filePath.c_str(), false);
    // With true, TagLib creates the tag the new file lacks, so the pointer is not null.
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    AddText(tag, "TRCK", fields.Track, encoding);
    AddText(tag, "TPE1", fields.Artist, encoding);
    AddText(tag, "TIT2", fields.Title, encoding);
    AddText(tag, "TALB", fields.Album, encoding);
    AddText(tag, major == 3 ? "TYER" : "TDRC", fields.Year, encoding);
    AddText(tag, "TPOS", fields.Disc, encoding);
    AddText(tag, "TCON", fields.Genre, encoding);
    AddText(tag, "TPE2", fields.AlbumArtist, encoding);
    AddText(tag, "TBPM", fields.Bpm, encoding);
    AddText(tag, "TKEY", fields.Key, encoding);
    const auto version = major == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, version)) {
        throw std::runtime_error("TagLib could not tag " + path);
    }
}
