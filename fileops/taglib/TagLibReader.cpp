#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tiostream.h>

#include "fileops/TagReader.h"
#include "fileops/taglib/Id3v1Text.h"
#include "fileops/taglib/Id3v2Layout.h"
#include "fileops/taglib/TagFile.h"
#include "fileops/taglib/TagLibGlue.h"
#include "fileops/taglib/TagLibModule.h"

namespace {

// Most tags, padding included, fit in this: one read gives the whole tag.
constexpr std::size_t kFirstRead = 4096;
// A tag claiming more than this is read the slow way, through TagLib's own stream.
constexpr std::size_t kLargestQuickTag = 1 << 20;

TagReadResult Failed(TagReadFailure failure) {
    return {failure, {}};
}

// The first bytes of the file, as many as its ID3v2 tag takes when it starts with one.
std::string FileStart(const TagFile& file) {
    std::string bytes(kFirstRead, '\0');
    const std::size_t got = file.ReadAt(0, bytes.data(), bytes.size());
    bytes.resize(got);
    const std::optional<Id3v2Header> header = ParseId3v2Header(bytes);
    if (!header) {
        return bytes;
    }
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(kId3v2HeaderSize + header->BodySize, file.Size()));
    if (wanted > bytes.size() && wanted <= kLargestQuickTag && got == kFirstRead) {
        const std::size_t had = bytes.size();
        bytes.resize(wanted);
        bytes.resize(had + file.ReadAt(had, bytes.data() + had, wanted - had));
    }
    return bytes;
}

// Whether the file ends with an ID3v1 tag or an APE tag (before an ID3v1 one or not), which
// can give the album, year and genre a complete ID3v2 tag lacks.
bool EndsWithAnotherTag(const TagFile& file) {
    constexpr std::size_t kId3v1Bytes = 128;
    constexpr std::size_t kApeFooterBytes = 32;
    char end[kId3v1Bytes + kApeFooterBytes] = {};
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof end, file.Size()));
    const std::string_view bytes(end, file.ReadAt(file.Size() - wanted, end, wanted));
    const auto holdsAt = [&](std::size_t fromEnd, std::string_view id) {
        return bytes.size() >= fromEnd && bytes.substr(bytes.size() - fromEnd, id.size()) == id;
    };
    return holdsAt(kId3v1Bytes, "TAG") || holdsAt(kApeFooterBytes, "APETAGEX") ||
           holdsAt(kId3v1Bytes + kApeFooterBytes, "APETAGEX");
}

bool LacksWhatEndTagsHold(const TagFields& fields) {
    return fields.Album.empty() || fields.Year.empty() || fields.Genre.empty();
}

// A file whose ID3v2 tag gives every field is read in one or two reads and its tag parsed in
// memory; any other goes through TagLib's file stream, which also looks for the APE and ID3v1
// tags at the end. (On 10,000 warm files the quick way took the whole fill from 1.8 to 0.8
// times a minimal single-threaded loop.)
class TagLibReader : public TagReader {
public:
    TagReadResult Read(const std::string& path) const override {
        TagFile file(path);
        if (file.Failure() != TagReadFailure::None) {
            return Failed(file.Failure());
        }
        try {
            std::optional<TagFields> fields = FieldsOfCompleteId3v2(FileStart(file));
            if (fields && !(LacksWhatEndTagsHold(*fields) && EndsWithAnotherTag(file))) {
                return {TagReadFailure::None, std::move(*fields)};
            }
            const std::unique_ptr<TagLib::IOStream> stream = file.Stream();
            return stream ? ReadTagFields(*stream) : Failed(TagReadFailure::Unreadable);
        } catch (const std::exception&) {
            // TagLib allocates what a tag claims to hold; a file it cannot hold in memory
            // is one it cannot read.
            return Failed(TagReadFailure::Unreadable);
        }
    }
};

}  // namespace

#ifdef _WIN32
// The entry alone leaves the module: with no symbol marked, every one of TagLib's would.
__declspec(dllexport)
#endif
    const TagReader* VantrelTagLibReader() {
    static const TagLibReader reader = [] {
        ReadId3v1InTheLocalesCharacterSet();
        return TagLibReader();
    }();
    return &reader;
}
