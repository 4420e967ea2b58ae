/*
 * Turns the raw fields of a tag into the texts of table cells. CellsOfTag goes through kFields and
 * picks a rule per column: plain texts are stripped of control characters, trimmed and cut to a
 * limit, numbers are checked and rewritten, and a title is split into title and mix. A cell left
 * without a value is kept by the fill, while an empty text clears it. Track, artist and title take
 * the first way when the tag gives nothing usable, the other columns the second.
 */
#include "core/TagCells.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "core/Fields.h"
#include "core/TrackNumber.h"
#include "fileops/AsciiCase.h"

namespace {

// The words that make a bracketed end of a title the name of a mix, in lower case.
constexpr std::array<std::string_view, 7> kMixWords = {"remix",   "mix",    "edit",   "dub",
                                                       "version", "rework", "bootleg"};

// Track numbers beyond this are taken for a damaged field.
constexpr std::size_t kLongestTrackDigits = 6;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Compares whole runs of ASCII letters, so "Radio Edit" and "Remix2" name a mix but "Edited" does
// not.
bool NamesAMix(std::string_view inside) {
    const std::string lower = LowerAscii(inside);
    std::size_t at = 0;
    while (at < lower.size()) {
        if (!IsAsciiLetter(lower[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < lower.size() && IsAsciiLetter(lower[end])) {
            ++end;
        }
        const std::string_view word(lower.data() + at, end - at);
        for (const std::string_view mixWord : kMixWords) {
            if (word == mixWord) {
                return true;
            }
        }
        at = end;
    }
    return false;
}

}  // namespace

// Both views point into `title`, whose text must outlive them. The bracket that closes the title
// is matched from the end, counting nested ones of its kind: "Song (Club (Long) Mix)" gives "Song"
// and "Club (Long) Mix".
std::pair<std::string_view, std::string_view> SplitMix(std::string_view title) {
    if (title.empty() || (title.back() != ')' && title.back() != ']')) {
        return {title, {}};
    }
    const char close = title.back();
    const char open = close == ')' ? '(' : '[';
    int depth = 0;
    for (std::size_t at = title.size(); at-- > 0;) {
        if (title[at] == close) {
            ++depth;
        } else if (title[at] == open && --depth == 0) {
            const std::string_view rest = Trimmed(title.substr(0, at));
            // Leaves out both brackets: in "A (Mix)" the bracket opens at 2 of 7 bytes, so 7 - 2 -
            // 2 = 3 bytes remain.
            const std::string_view inside = title.substr(at + 1, title.size() - at - 2);
            // A title that is nothing but a bracket, such as "(Intro Mix)", stays whole, as it
            // would otherwise be left empty.
            if (rest.empty() || !NamesAMix(inside)) {
                return {title, {}};
            }
            return {rest, Trimmed(inside)};
        }
    }
    return {title, {}};
}

namespace {

std::string CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t end = limit;
    // text[end] is the first byte to be dropped. If it lies inside a character, the cut moves back
    // to that character's start: with a two-byte character at 4 and 5 and a limit of 5, four bytes
    // stay.
    while (end > 0 && IsContinuationByte(text[end])) {
        --end;
    }
    return std::string(Trimmed(text.substr(0, end)));
}

std::optional<std::string> CellOfField(std::string_view field) {
    std::string text = CellTextOfTag(field);
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::string CellTextOfTag(std::string_view text, std::size_t limit) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Control bytes are dropped with no space in their place, so a tab between "A" and "B"
        // gives "AB".
        if (byte < 0x20 || byte == 0x7F) {
            continue;
        }
        // U+0080 to U+009F are C1 controls, 0xC2 0x80 to 0xC2 0x9F in UTF-8.
        if (byte == 0xC2 && at + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                // Skips the second byte as well; left behind, it would be a stray continuation
                // byte and the text no longer valid UTF-8.
                ++at;
                continue;
            }
        }
        kept.push_back(static_cast<char>(byte));
    }
    return CutAtCharacter(Trimmed(kept), limit);
}

namespace {

// The positive number a "3" or "3/12" field starts with, leading zeros dropped; nothing when
// it holds anything else before the slash or more digits than a damaged field would.
std::optional<int> CountOfField(std::string_view field) {
    const std::string_view number = Trimmed(field.substr(0, field.find('/')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // For "000" the search finds nothing, and std::min turns npos into the size, so that substr
    // gives an empty text instead of throwing. Zero therefore counts as no number.
    const std::string_view digits =
        number.substr(std::min(number.find_first_not_of('0'), number.size()));
    if (digits.empty() || digits.size() > kLongestTrackDigits) {
        return std::nullopt;
    }
    // At most six digits get here, so std::stoi cannot overflow.
    return std::stoi(std::string(digits));
}

// Takes the year from the front of a longer time, "2004-05-01" giving "2004". Fewer than four
// digits at the start give an empty text.
std::string YearCellOfTag(std::string_view time) {
    const std::string_view year = Trimmed(time).substr(0, 4);
    return year.size() == 4 && year.find_first_not_of("0123456789") == std::string_view::npos
               ? std::string(year)
               : std::string();
}

std::string DiscCellOfTag(std::string_view disc) {
    const std::optional<int> number = CountOfField(disc);
    return number ? std::to_string(*number) : std::string();
}

// "124", "124.5" and "0124" give "124": players write tempos with decimals and padding.
std::string BpmCellOfTag(std::string_view bpm) {
    const std::string_view text = Trimmed(bpm);
    const std::string_view whole = text.substr(0, text.find_first_not_of("0123456789"));
    // Only a point or comma may follow the digits: "124 bpm" gives nothing, and neither does ".5",
    // which has no whole part.
    if (whole.empty() ||
        (whole.size() < text.size() && text[whole.size()] != '.' && text[whole.size()] != ',')) {
        return {};
    }
    const std::optional<int> number = CountOfField(whole);
    return number ? std::to_string(*number) : std::string();
}

}  // namespace

std::optional<std::string> TrackCellOfTag(std::string_view track) {
    const std::optional<int> number = CountOfField(track);
    return number ? std::optional<std::string>(TrackNumberText(*number)) : std::nullopt;
}

TagCells CellsOfTag(const TagFields& fields) {
    TagCells cells;
    for (const FieldInfo& field : kFields) {
        // Skipped before its cell is touched, so Remix keeps what the title case wrote, wherever
        // it stands in kFields.
        if (field.TagSource == nullptr) {
            continue;  // Remix, which the title gives
        }
        const std::string& text = fields.*field.TagSource;
        std::optional<std::string>& cell = cells.Texts[static_cast<std::size_t>(field.Column)];
        switch (field.Column) {
            case FileTable::Track:
                cell = TrackCellOfTag(text);
                break;
            case FileTable::Artist:
                cell = CellOfField(text);
                break;
            case FileTable::Title: {
                // The split comes before the cut, so that a long title still gives up its mix.
                const std::string title = CellTextOfTag(text, text.size());
                const auto [rest, remix] = SplitMix(title);
                cell = CellOfField(rest);
                // Written even when empty, so that a title without a mix clears an old Remix cell.
                cells.Texts[FileTable::Remix] = CellTextOfTag(remix);
                break;
            }
            case FileTable::Year:
                // Control characters go first, as one among the digits would make the year fail
                // its check.
                cell = YearCellOfTag(CellTextOfTag(text));
                break;
            case FileTable::Disc:
                cell = DiscCellOfTag(text);
                break;
            case FileTable::Bpm:
                cell = BpmCellOfTag(CellTextOfTag(text));
                break;
            default:
                cell = CellTextOfTag(text);
                break;
        }
    }
    return cells;
}
