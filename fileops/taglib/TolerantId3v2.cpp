/*
 * Walks the frames of an ID3v2 tag by hand and decodes the text frames that feed a field.
 * TolerantId3v2Fields undoes a tag-wide unsynchronisation, steps over the extended header, and
 * then goes from frame to frame by the sizes in their headers. For a frame it wants, FrameData
 * strips what the flags added, TextValues splits and decodes the text, and PutFrameValues stores
 * it. A frame it cannot use is skipped, and only padding, a frame too large for the body or the
 * end of the body stops the walk. The byte helpers do no bounds checks, so their callers check
 * first.
 */
#include "fileops/taglib/TolerantId3v2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileops/Utf8Sequence.h"
#include "fileops/taglib/Id3v2Layout.h"
#include "fileops/taglib/Id3v2TextFrames.h"

namespace {

// These two are bits of the flags byte in the tag's header; the ones below belong to single
// frames.
constexpr std::uint8_t kUnsynchronisedTag = 0x80;
constexpr std::uint8_t kExtendedHeaderTag = 0x40;

// The second flags byte of a frame header, by version.
constexpr std::uint8_t kV23Compressed = 0x80;
constexpr std::uint8_t kV23Encrypted = 0x40;
constexpr std::uint8_t kV23Grouped = 0x20;
constexpr std::uint8_t kV24Grouped = 0x40;
constexpr std::uint8_t kV24Compressed = 0x08;
constexpr std::uint8_t kV24Encrypted = 0x04;
constexpr std::uint8_t kV24Unsynchronised = 0x02;
constexpr std::uint8_t kV24DataLength = 0x01;

// The first byte of a text frame's data; TextValues leaves the values of any other number empty.
enum Encoding : std::uint8_t { Latin1 = 0, Utf16 = 1, Utf16BigEndian = 2, Utf8 = 3 };

std::uint8_t ByteAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

// The bytes 00 00 01 02 give 258. `count` may be at most 4, or the first bytes are shifted out.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | ByteAt(bytes, at + i);
    }
    return value;
}

// Each byte carries seven bits, so 00 00 02 01 gives 2 * 128 + 1 = 257. The top bits are dropped
// without complaint; IsSynchsafe tells whether any was set.
std::uint32_t Synchsafe(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 7) | (ByteAt(bytes, at + i) & 0x7f);
    }
    return value;
}

bool IsSynchsafe(std::string_view bytes, std::size_t at) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (ByteAt(bytes, at + i) & 0x80) {
            return false;
        }
    }
    return true;
}

// Undoes the unsynchronisation scheme: every 0xFF 0x00 was 0xFF.
std::string Resynchronised(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        out.push_back(bytes[at]);
        // Only one zero is dropped after each 0xFF: FF 00 00 becomes FF 00. A 0xFF at the very end
        // stays as it is.
        if (ByteAt(bytes, at) == 0xFF && at + 1 < bytes.size() && bytes[at + 1] == '\0') {
            ++at;
        }
    }
    return out;
}

bool IsFrameIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsFrameId(std::string_view id) {
    for (const char c : id) {
        if (!IsFrameIdCharacter(c)) {
            return false;
        }
    }
    return !id.empty();
}

// Splits the code into groups of six bits behind a lead byte: U+00E9 becomes C3 A9. Surrogates are
// not checked here, so Utf16Text replaces them before calling.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

std::string Latin1Text(std::string_view bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        AppendUtf8(out, ByteAt(bytes, at));
    }
    return out;
}

// UTF-8 as written, each ill-formed byte replaced.
std::string Utf8Text(std::string_view bytes) {
    std::string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        // A length of 0 marks an ill-formed sequence. Moving on by a single byte lets a good
        // character right after it still be read.
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

// One UTF-16 value; `bigEndian` unless a byte order mark says otherwise.
std::string Utf16Text(std::string_view bytes, bool bigEndian) {
    std::size_t at = 0;
    // The mark is looked for in every value, since each value of a list may carry its own. It is
    // skipped and does not become part of the text.
    if (bytes.size() >= 2) {
        const std::uint32_t mark = BigEndian(bytes, 0, 2);
        if (mark == 0xFEFF || mark == 0xFFFE) {
            bigEndian = mark == 0xFEFF;
            at = 2;
        }
    }
    auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t first = ByteAt(bytes, i);
        const std::uint32_t second = ByteAt(bytes, i + 1);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::string out;
    // An odd byte left at the end makes no unit and is dropped.
    for (; at + 1 < bytes.size(); at += 2) {
        const std::uint32_t unit = unitAt(at);
        // A high and a low surrogate make one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = U+1F600. A surrogate without its partner falls through and is replaced below.
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? kReplacement : unit);
    }
    return out;
}

// Without a byte order mark the order is a guess: text that a Latin-1 reader would also read,
// as most tags hold, has a zero at every odd offset in little-endian order only.
bool LooksLittleEndian(std::string_view bytes) {
    // Stays false for text shorter than two bytes, which shows no order. The bytes 41 00 42 00
    // pass; 00 41 00 42 fail at the first odd offset.
    bool anyOdd = false;
    for (std::size_t at = 1; at < bytes.size(); at += 2) {
        if (bytes[at] != '\0') {
            return false;
        }
        anyOdd = true;
    }
    return anyOdd;
}

// The values of a text frame's data, split at its terminators.
std::vector<std::string> TextValues(std::string_view data) {
    std::vector<std::string> values;
    if (data.empty()) {
        return values;
    }
    const std::uint8_t encoding = ByteAt(data, 0);
    const std::string_view text = data.substr(1);
    const bool wide = encoding == Utf16 || encoding == Utf16BigEndian;
    // Settled once for the whole frame, so that later values without a mark follow the first one's
    // order. Read as big-endian, a little-endian mark is 0xFFFE.
    const bool bigEndian =
        encoding == Utf16BigEndian || (encoding == Utf16 && text.size() >= 2 &&
                                       BigEndian(text, 0, 2) != 0xFFFE && !LooksLittleEndian(text));
    // Stepping by whole units keeps zeros of two neighbouring characters from passing as a
    // terminator: in 01 00 00 41 the two zeros belong to different units.
    const std::size_t step = wide ? 2 : 1;
    std::size_t start = 0;
    for (std::size_t at = 0; at + step <= text.size(); at += step) {
        const bool terminator =
            wide ? (text[at] == '\0' && text[at + 1] == '\0') : text[at] == '\0';
        if (!terminator) {
            continue;
        }
        values.emplace_back(text.substr(start, at - start));
        start = at + step;
    }
    // Text after the last terminator is a value too, but a terminator at the end adds no empty
    // one. "A", 0, 0, "B" gives three values, the middle one empty.
    if (start < text.size()) {
        values.emplace_back(text.substr(start));
    }
    for (std::string& value : values) {
        switch (encoding) {
            case Latin1:
                value = Latin1Text(value);
                break;
            case Utf8:
                value = Utf8Text(value);
                break;
            case Utf16:
            case Utf16BigEndian:
                value = Utf16Text(value, bigEndian);
                break;
            default:
                value.clear();
                break;
        }
    }
    return values;
}

const Id3v2TextFrame* TextFrameOf(std::string_view id, std::uint8_t major) {
    for (const Id3v2TextFrame& frame : kId3v2TextFrames) {
        if ((major == 2 ? frame.V22Id : frame.Id) == id) {
            return &frame;
        }
    }
    return nullptr;
}

// The data of a frame once its flags' extra bytes are taken off and its unsynchronisation
// undone; nothing when it cannot be read as text.
std::optional<std::string> FrameData(std::string_view data, std::uint8_t major,
                                     std::uint8_t formatFlags) {
    std::size_t extra = 0;
    if (major == 3) {
        if (formatFlags & (kV23Compressed | kV23Encrypted)) {
            return std::nullopt;
        }
        extra = (formatFlags & kV23Grouped) ? 1 : 0;
    } else if (major == 4) {
        if (formatFlags & (kV24Compressed | kV24Encrypted)) {
            return std::nullopt;
        }
        // These bytes stand before the text: a grouped v2.4 frame with a data length has 1 + 4 = 5
        // of them.
        extra = ((formatFlags & kV24Grouped) ? 1 : 0) + ((formatFlags & kV24DataLength) ? 4 : 0);
    }
    if (extra >= data.size()) {
        return std::nullopt;
    }
    data.remove_prefix(extra);
    if (major == 4 && (formatFlags & kV24Unsynchronised)) {
        return Resynchronised(data);
    }
    return std::string(data);
}

// The size of the v2.4 frame whose header is at `at`: synchsafe as the version says, or as a
// plain number as some writers made it, whichever ends on the tag's end or another frame.
std::uint32_t V24FrameSize(std::string_view body, std::size_t at) {
    const std::uint32_t synchsafe = Synchsafe(body, at + 4);
    const std::uint32_t plain = BigEndian(body, at + 4, 4);
    // Both readings agree below 128, and a set top bit rules synchsafe out; either way the plain
    // number is right.
    if (!IsSynchsafe(body, at + 4) || plain == synchsafe) {
        return plain;
    }
    // A good end is the end of the body, a zero byte where padding starts, or four characters that
    // could be a frame ID. The bytes 00 00 01 00 mean 128 or 256, and this test picks between
    // them; when both or neither pass, synchsafe wins.
    auto landsWell = [&](std::uint32_t size) {
        const std::size_t next = at + 10 + size;
        return next == body.size() ||
               (next < body.size() && (body[next] == '\0' || (next + 4 <= body.size() &&
                                                              IsFrameId(body.substr(next, 4)))));
    };
    return landsWell(synchsafe) || !landsWell(plain) ? synchsafe : plain;
}

}  // namespace

std::optional<TagFields> TolerantId3v2Fields(std::string_view tagBytes) {
    const std::optional<Id3v2Header> header = ParseId3v2Header(tagBytes);
    if (!header || header->MajorVersion < 2 || header->MajorVersion > 4) {
        return std::nullopt;
    }
    const std::uint8_t major = header->MajorVersion;
    std::string_view rawBody = tagBytes.substr(kId3v2HeaderSize);
    rawBody = rawBody.substr(0, std::min<std::size_t>(rawBody.size(), header->BodySize));
    // Before 2.4 the whole tag is unsynchronised at once.
    const std::string resynchronised = (major < 4 && (header->Flags & kUnsynchronisedTag))
                                           ? Resynchronised(rawBody)
                                           : std::string();
    // `body` may point into `resynchronised`, which therefore has to live as long as the walk.
    std::string_view body = resynchronised.empty() ? rawBody : std::string_view(resynchronised);

    std::size_t at = 0;
    if (major >= 3 && (header->Flags & kExtendedHeaderTag) && body.size() >= 4) {
        // 2.3 counts the bytes after the size, 2.4 the size too.
        at = major == 3 ? 4 + std::size_t{BigEndian(body, 0, 4)} : std::size_t{Synchsafe(body, 0)};
    }
    const std::size_t idSize = major == 2 ? 3 : 4;
    const std::size_t frameHeaderSize = major == 2 ? 6 : 10;

    TagFields fields;
    fields.Reader = TagReaderKind::Tolerant;
    // No frame ID starts with a zero byte, so one here is padding.
    while (at + frameHeaderSize <= body.size() && body[at] != '\0') {
        const std::string_view id = body.substr(at, idSize);
        const std::size_t size = major == 2   ? BigEndian(body, at + 3, 3)
                                 : major == 3 ? BigEndian(body, at + 4, 4)
                                              : V24FrameSize(body, at);
        const std::size_t dataAt = at + frameHeaderSize;
        // The loop condition keeps `dataAt` within the body, so the subtraction cannot wrap.
        // Adding `size` to `dataAt` is not needed for the test.
        if (size > body.size() - dataAt) {
            break;
        }
        const Id3v2TextFrame* frame = IsFrameId(id) ? TextFrameOf(id, major) : nullptr;
        if (frame != nullptr && size > 0) {
            // The second flags byte is the last of the ten header bytes; a 2.2 header has no
            // flags.
            const std::uint8_t formatFlags = major == 2 ? 0 : ByteAt(body, at + 9);
            if (const std::optional<std::string> data =
                    FrameData(body.substr(dataAt, size), major, formatFlags)) {
                PutFrameValues(fields, *frame, TextValues(*data));
            }
        }
        // Moves on by at least a frame header, even for a frame of size zero, so the walk always
        // ends.
        at = dataAt + size;
    }
    return fields;
}
