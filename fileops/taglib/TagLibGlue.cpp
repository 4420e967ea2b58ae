/*
 * Turns the tags of an MP3 into one set of UTF-8 fields. Both public functions take a v2.4
 * extended header out of the tag if they can, let TagLib parse the result, and then mend fields
 * left empty from the raw tag bytes with the tolerant reader. FieldsOfCompleteId3v2 works on bytes
 * in memory and gives up unless track, artist and title all come out. ReadTagFields works on a
 * stream and lets the other tags fill what ID3v2 leaves empty.
 */
#include "fileops/taglib/TagLibGlue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <apetag.h>
#include <id3v1tag.h>
#include <id3v2framefactory.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <tbytevectorstream.h>
#include <textidentificationframe.h>
#include <tiostream.h>

#include "fileops/taglib/Id3v2Layout.h"
#include "fileops/taglib/Id3v2TextFrames.h"
#include "fileops/taglib/TolerantId3v2.h"

namespace {

constexpr long kId3v1Size = 128;
// The text frames the fields come from stand first in any tag seen; a tag larger than this holds
// pictures after them.
constexpr std::uint64_t kLargestTolerantRead = 1 << 20;

std::string Utf8Of(const TagLib::String& text) {
    return text.to8Bit(true);
}

// The view borrows the vector's bytes, so the vector has to outlive it.
std::string_view ViewOf(const TagLib::ByteVector& bytes) {
    return {bytes.data(), bytes.size()};
}

// A text frame keeps its values apart, so each becomes an entry of its own; a frame of another
// class gives the single string TagLib makes of it.
std::vector<std::string> ValuesOf(const TagLib::ID3v2::Frame& frame) {
    std::vector<std::string> values;
    const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(&frame);
    if (text == nullptr) {
        values.push_back(Utf8Of(frame.toString()));
        return values;
    }
    for (const TagLib::String& value : text->fieldList()) {
        values.push_back(Utf8Of(value));
    }
    return values;
}

// The fields the text frames of `tag` give, each from the first frame of its ID.
TagFields Id3v2Fields(const TagLib::ID3v2::Tag& tag) {
    TagFields fields;
    const TagLib::ID3v2::FrameListMap& frames = tag.frameListMap();
    for (const Id3v2TextFrame& frame : kId3v2TextFrames) {
        const auto found = frames.find(
            TagLib::ByteVector(frame.Id.data(), static_cast<unsigned int>(frame.Id.size())));
        if (found != frames.end() && !found->second.isEmpty()) {
            PutFrameValues(fields, frame, ValuesOf(*found->second.front()));
        }
    }
    return fields;
}

// TagLib's merged tag gives the track as a number, which would turn "3/12" into 3. The ID3v2 and
// APE texts are therefore taken as written, and only ID3v1, which holds a bare number, is
// converted. There 0 means no track.
std::string TrackText(TagLib::MPEG::File& file, const TagFields& id3v2) {
    if (!id3v2.Track.empty()) {
        return id3v2.Track;
    }
    if (file.hasAPETag()) {
        const TagLib::APE::ItemListMap& items = file.APETag()->itemListMap();
        const auto track = items.find("TRACK");
        if (track != items.end()) {
            std::string text = Utf8Of(track->second.toString());
            if (!text.empty()) {
                return text;
            }
        }
    }
    if (file.hasID3v1Tag() && file.ID3v1Tag()->track() > 0) {
        return std::to_string(file.ID3v1Tag()->track());
    }
    return {};
}

// The ID3v2 fields TagLib gives, with those it left empty taken from the tolerant reader when
// that reads text for them in `tagBytes`, the tag the file starts with.
TagFields MendedId3v2Fields(TagLib::MPEG::File& file, std::string_view tagBytes) {
    TagFields fields = file.hasID3v2Tag() ? Id3v2Fields(*file.ID3v2Tag()) : TagFields();
    bool anyEmpty = false;
    for (const Id3v2TextFrame& frame : kId3v2TextFrames) {
        anyEmpty = anyEmpty || (fields.*frame.Field).empty();
    }
    if (!anyEmpty) {
        return fields;
    }
    const std::optional<TagFields> tolerant = TolerantId3v2Fields(tagBytes);
    if (!tolerant) {
        return fields;
    }
    for (const Id3v2TextFrame& frame : kId3v2TextFrames) {
        std::string& field = fields.*frame.Field;
        const std::string& read = (*tolerant).*frame.Field;
        // TagLib's own text is never overwritten. Reader changes to Tolerant only when the
        // tolerant reader has really supplied a field, not merely because it was asked.
        if (field.empty() && !read.empty()) {
            field = read;
            fields.Reader = TagReaderKind::Tolerant;
        }
    }
    return fields;
}

// The first bytes of `stream` up to the end of the ID3v2 tag they start with, or nothing when
// they start with none.
TagLib::ByteVector TagBytesOf(TagLib::IOStream& stream) {
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(kId3v2HeaderSize);
    stream.seek(0);
    const std::optional<Id3v2Header> header = ParseId3v2Header(ViewOf(head));
    if (!header) {
        return {};
    }
    // The header's claim is capped at 1 MiB, so a tag of 5 MiB gives its first 1,048,576 bytes,
    // and the tolerant reader sees the frames that lie whole within them.
    const TagLib::ByteVector tag =
        stream.readBlock(static_cast<unsigned long>(std::min<std::uint64_t>(
            kId3v2HeaderSize + std::uint64_t{header->BodySize}, kLargestTolerantRead)));
    stream.seek(0);
    return tag;
}

TagReadResult FieldsOf(TagLib::MPEG::File& file, std::string_view tagBytes) {
    TagReadResult result;
    if (!file.isValid()) {
        result.Failure = TagReadFailure::Unreadable;
        return result;
    }
    // ID3v2 first; for the fields the other tags know, the merged tag answers each from the
    // first tag that has it.
    TagFields fields = MendedId3v2Fields(file, tagBytes);
    const TagLib::Tag* tags = file.tag();
    // Worked out before the merged tag is asked for the other fields, because it needs the track
    // as text. `fields` still holds only ID3v2 values here.
    fields.Track = TrackText(file, fields);
    auto fallBack = [](std::string& field, const TagLib::String& merged) {
        if (field.empty()) {
            field = Utf8Of(merged);
        }
    };
    fallBack(fields.Artist, tags->artist());
    fallBack(fields.Title, tags->title());
    fallBack(fields.Album, tags->album());
    fallBack(fields.Genre, tags->genre());
    // TagLib gives 0 for a missing year, which must not become the text "0".
    if (fields.Year.empty() && tags->year() > 0) {
        fields.Year = std::to_string(tags->year());
    }
    result.Fields = std::move(fields);
    if (result.Fields.Track.empty() && result.Fields.Artist.empty() &&
        result.Fields.Title.empty()) {
        const bool anyTag = file.hasID3v2Tag() || file.hasAPETag() || file.hasID3v1Tag();
        // Reached when track, artist and title are all empty, even if an album or year was found.
        // Any tag, or an MPEG frame at some offset, is enough to count the file as an MP3 without
        // a usable tag; with neither it is not an MP3. The fields found stay in the result.
        result.Failure =
            anyTag || file.firstFrameOffset() >= 0 ? TagReadFailure::NoTag : TagReadFailure::NotMp3;
    }
    return result;
}

TagReadResult ReadFrom(TagLib::IOStream& stream) {
    // Has to live until FieldsOf returns, since that function is given only a view of it. The MPEG
    // file likewise borrows `stream` and does not own it.
    const TagLib::ByteVector tagBytes = TagBytesOf(stream);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false,
                            TagLib::AudioProperties::Fast);
    return FieldsOf(file, ViewOf(tagBytes));
}

// The tag of `stream` without its v2.4 extended header, followed by the stream's ID3v1 tag if
// it ends in one; nothing when the tag has no such header.
std::optional<TagLib::ByteVector> RepairedTagCopy(TagLib::IOStream& stream) {
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(kId3v2HeaderSize);
    const std::optional<Id3v2Header> header = ParseId3v2Header(ViewOf(head));
    if (!header || header->MajorVersion != 4) {
        return std::nullopt;
    }
    stream.seek(0);
    const long length = stream.length();
    // A file cut short inside its tag is shorter than its header claims, so the smaller length
    // counts.
    const long tagSize =
        std::min<long>(length, kId3v2HeaderSize + static_cast<long>(header->BodySize));
    const TagLib::ByteVector tag = stream.readBlock(static_cast<unsigned long>(tagSize));
    std::optional<std::string> repaired = WithoutV24ExtendedHeader(ViewOf(tag));
    if (!repaired) {
        return std::nullopt;
    }
    TagLib::ByteVector copy(repaired->data(), static_cast<unsigned int>(repaired->size()));
    // The 128 bytes must lie wholly behind the ID3v2 tag, or bytes of that tag could be taken for
    // an ID3v1 tag. A file of 1,000 bytes with a tag of 900 has only 100 left, and nothing is
    // appended.
    if (length - tagSize >= kId3v1Size) {
        stream.seek(-kId3v1Size, TagLib::IOStream::End);
        const TagLib::ByteVector last = stream.readBlock(kId3v1Size);
        if (last.startsWith("TAG")) {
            copy.append(last);
        }
    }
    return copy;
}

}  // namespace

std::optional<TagFields> FieldsOfCompleteId3v2(std::string_view fileStart) {
    const std::optional<Id3v2Header> header = ParseId3v2Header(fileStart);
    // The whole body must be in `fileStart`: a tag cut off here could lack frames that the file
    // does hold.
    if (!header || fileStart.size() - kId3v2HeaderSize < header->BodySize) {
        return std::nullopt;
    }
    const std::string_view tag = fileStart.substr(0, kId3v2HeaderSize + header->BodySize);
    // `bytes` points into this string when there is one, so it has to stay alive until the fields
    // have been mended from `bytes`.
    const std::optional<std::string> repaired = WithoutV24ExtendedHeader(tag);
    const std::string_view bytes = repaired ? std::string_view(*repaired) : tag;
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false,
                            TagLib::AudioProperties::Fast);
    if (!file.isValid() || !file.hasID3v2Tag()) {
        return std::nullopt;
    }
    TagFields fields = MendedId3v2Fields(file, bytes);
    // Album, year and genre may be empty here; the caller decides whether the tags at the file's
    // end are worth a look for them.
    if (fields.Track.empty() || fields.Artist.empty() || fields.Title.empty()) {
        return std::nullopt;
    }
    return fields;
}

TagReadResult ReadTagFields(TagLib::IOStream& stream) {
    // The copy holds only tags and no audio, and the rest of the reading is done on it in memory.
    if (std::optional<TagLib::ByteVector> copy = RepairedTagCopy(stream)) {
        TagLib::ByteVectorStream repaired(*copy);
        return ReadFrom(repaired);
    }
    // RepairedTagCopy has moved the read position even when it returns nothing.
    stream.seek(0);
    return ReadFrom(stream);
}
