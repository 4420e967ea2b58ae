#include "fileops/taglib/TagLibGlue.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <apetag.h>
#include <id3v1tag.h>
#include <id3v2framefactory.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <tbytevectorstream.h>
#include <tiostream.h>

#include "fileops/taglib/Id3v2Layout.h"

namespace {

constexpr long kId3v1Size = 128;

std::string Utf8Of(const TagLib::String& text) {
    return text.to8Bit(true);
}

std::string_view ViewOf(const TagLib::ByteVector& bytes) {
    return {bytes.data(), bytes.size()};
}

std::string Id3v2TrackText(const TagLib::ID3v2::Tag& tag) {
    const TagLib::ID3v2::FrameListMap& frames = tag.frameListMap();
    const auto track = frames.find("TRCK");
    if (track == frames.end() || track->second.isEmpty()) {
        return {};
    }
    return Utf8Of(track->second.front()->toString());
}

std::string TrackText(TagLib::MPEG::File& file) {
    if (file.hasID3v2Tag()) {
        std::string text = Id3v2TrackText(*file.ID3v2Tag());
        if (!text.empty()) {
            return text;
        }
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

TagReadResult FieldsOf(TagLib::MPEG::File& file) {
    TagReadResult result;
    if (!file.isValid()) {
        result.Failure = TagReadFailure::Unreadable;
        return result;
    }
    // The merged tag answers each field from the first tag that has it.
    const TagLib::Tag* tags = file.tag();
    result.Fields = {TrackText(file), Utf8Of(tags->artist()), Utf8Of(tags->title())};
    const TagFields& fields = result.Fields;
    if (fields.Track.empty() && fields.Artist.empty() && fields.Title.empty()) {
        const bool anyTag = file.hasID3v2Tag() || file.hasAPETag() || file.hasID3v1Tag();
        result.Failure =
            anyTag || file.firstFrameOffset() >= 0 ? TagReadFailure::NoTag : TagReadFailure::NotMp3;
    }
    return result;
}

TagReadResult ReadFrom(TagLib::IOStream& stream) {
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false,
                            TagLib::AudioProperties::Fast);
    return FieldsOf(file);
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
    const long tagSize =
        std::min<long>(length, kId3v2HeaderSize + static_cast<long>(header->BodySize));
    const TagLib::ByteVector tag = stream.readBlock(static_cast<unsigned long>(tagSize));
    std::optional<std::string> repaired = WithoutV24ExtendedHeader(ViewOf(tag));
    if (!repaired) {
        return std::nullopt;
    }
    TagLib::ByteVector copy(repaired->data(), static_cast<unsigned int>(repaired->size()));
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
    if (!header || fileStart.size() - kId3v2HeaderSize < header->BodySize) {
        return std::nullopt;
    }
    const std::string_view tag = fileStart.substr(0, kId3v2HeaderSize + header->BodySize);
    const std::optional<std::string> repaired = WithoutV24ExtendedHeader(tag);
    const std::string_view bytes = repaired ? std::string_view(*repaired) : tag;
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false,
                            TagLib::AudioProperties::Fast);
    if (!file.isValid() || !file.hasID3v2Tag()) {
        return std::nullopt;
    }
    const TagLib::ID3v2::Tag& id3v2 = *file.ID3v2Tag();
    TagFields fields{Id3v2TrackText(id3v2), Utf8Of(id3v2.artist()), Utf8Of(id3v2.title())};
    if (fields.Track.empty() || fields.Artist.empty() || fields.Title.empty()) {
        return std::nullopt;
    }
    return fields;
}

TagReadResult ReadTagFields(TagLib::IOStream& stream) {
    if (std::optional<TagLib::ByteVector> copy = RepairedTagCopy(stream)) {
        TagLib::ByteVectorStream repaired(*copy);
        return ReadFrom(repaired);
    }
    stream.seek(0);
    return ReadFrom(stream);
}
