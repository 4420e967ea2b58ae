#include "core/NamePattern.h"

#include <algorithm>
#include <cstddef>

#include "core/Fields.h"
#include "fileops/AsciiCase.h"

namespace {

constexpr int kText = -1;
constexpr int kRemix = 3;
constexpr int kGroupId = 4;
static_assert(kPlaceholders[kRemix] == kRemixPlaceholder);
static_assert(kPlaceholders[kGroupId] == kGroupIdPlaceholder);

using Piece = PatternPiece;
using Pieces = std::vector<PatternPiece>;

void AppendText(Pieces& pieces, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (pieces.empty() || pieces.back().Placeholder != kText) {
        pieces.push_back({kText, {}});
    }
    pieces.back().Text.append(text);
}

// The pattern as pieces of text and placeholders, the group tag already turned into text.
Pieces Parse(std::string_view pattern, std::string_view groupId) {
    Pieces pieces;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const auto placeholder =
            std::find_if(kPlaceholders.begin(), kPlaceholders.end(),
                         [&](std::string_view p) { return pattern.substr(at, p.size()) == p; });
        if (placeholder == kPlaceholders.end()) {
            AppendText(pieces, pattern.substr(at, 1));
            ++at;
            continue;
        }
        const int index = static_cast<int>(placeholder - kPlaceholders.begin());
        if (index == kGroupId) {
            AppendText(pieces, groupId);
        } else {
            pieces.push_back({index, {}});
        }
        at += placeholder->size();
    }
    return pieces;
}

// The pattern with the "%remix%" at `remix` left empty and the text around it shortened as
// the builder's clean-up rules shorten it.
Pieces WithEmptyRemix(const Pieces& pieces, std::size_t remix, const NamingOptions& naming) {
    std::string around;
    std::size_t first = remix;
    std::size_t last = remix;
    if (first > 0 && pieces[first - 1].Placeholder == kText) {
        around += pieces[--first].Text;
    }
    if (last + 1 < pieces.size() && pieces[last + 1].Placeholder == kText) {
        around += pieces[++last].Text;
    }
    NamingOptions textOnly = naming;
    textOnly.Template = around;
    Pieces shortened(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(first));
    // Text alone cannot grow, so only a template past the building bound gives nothing here,
    // and no row of such a template has a name to match.
    AppendText(shortened, BuildNewName({}, textOnly).value_or(std::string()));
    for (std::size_t i = last + 1; i < pieces.size(); ++i) {
        if (pieces[i].Placeholder == kText) {
            AppendText(shortened, pieces[i].Text);
        } else {
            shortened.push_back(pieces[i]);
        }
    }
    return shortened;
}

void UnderscoresToSpaces(std::string& text) {
    std::replace(text.begin(), text.end(), '_', ' ');
}

// Whether `text` stands in `name` at `at`; from `caselessFrom` on, ASCII case is ignored.
bool TextAt(std::string_view name, std::size_t at, std::string_view text,
            std::size_t caselessFrom) {
    if (name.size() - at < text.size()) {
        return false;
    }
    const std::string_view here = name.substr(at, text.size());
    return here.substr(0, caselessFrom) == text.substr(0, caselessFrom) &&
           EqualIgnoringAsciiCase(here.substr(caselessFrom), text.substr(caselessFrom));
}

std::size_t NextCharacter(std::string_view name, std::size_t at) {
    ++at;
    while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

bool IsCharacterStart(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// One pass of one reading of the pattern over one name. Texts and placeholders alternate
// (neighbouring texts are one piece), and whatever follows a text is a placeholder, which can
// take any characters; so when the rest of the pattern fails after the earliest place a text
// stands, it fails after every later place too. The fewest characters for each placeholder is
// therefore the only choice worth trying, and the search never goes back.
class Search {
public:
    Search(const Pieces& pieces, std::string_view name)
        : m_pieces(pieces), m_name(name), m_ends(Ends()) {
        m_ends.resize(pieces.size());
        if (!pieces.empty() && pieces.back().Placeholder == kText) {
            const std::string& last = pieces.back().Text;
            const std::size_t dot = last.rfind('.');
            m_caselessFrom = dot == std::string::npos ? last.size() : dot;
        }
    }

    bool Run() {
        std::size_t at = 0;
        for (std::size_t index = 0; index < m_pieces.size(); ++index) {
            const Piece& piece = m_pieces[index];
            if (piece.Placeholder == kText) {
                const bool last = index + 1 == m_pieces.size();
                if (!TextAt(m_name, at, piece.Text, last ? m_caselessFrom : piece.Text.size())) {
                    return false;
                }
                at += piece.Text.size();
            } else {
                const std::optional<std::size_t> end = PlaceholderEnd(index, at);
                if (!end) {
                    return false;
                }
                at = *end;
            }
            m_ends[index] = at;
        }
        return at == m_name.size();
    }

    // Where piece `index` ended in the match found.
    std::size_t EndOf(std::size_t index) const { return m_ends[index]; }

private:
    // Kept from one search to the next on the thread, as a fill searches every row.
    static std::vector<std::size_t>& Ends() {
        thread_local std::vector<std::size_t> ends;
        return ends;
    }

    // The fewest characters from `at` that placeholder `index` may take before the next piece
    // can start.
    std::optional<std::size_t> PlaceholderEnd(std::size_t index, std::size_t at) const {
        const std::size_t first =
            m_pieces[index].Placeholder == kRemix ? at : NextCharacter(m_name, at);
        if (first > m_name.size()) {
            return std::nullopt;
        }
        if (index + 1 == m_pieces.size()) {
            return m_name.size();
        }
        const Piece& next = m_pieces[index + 1];
        if (next.Placeholder != kText) {
            return first;
        }
        // Texts are never empty; one that starts inside a character can never start a piece.
        if (!IsCharacterStart(next.Text[0]) || m_name.size() < next.Text.size()) {
            return std::nullopt;
        }
        if (index + 2 == m_pieces.size()) {
            // The last text ends the name.
            const std::size_t end = m_name.size() - next.Text.size();
            return end >= first ? std::optional<std::size_t>(end) : std::nullopt;
        }
        const std::size_t end = m_name.find(next.Text, first);
        return end != std::string_view::npos ? std::optional<std::size_t>(end) : std::nullopt;
    }

    const Pieces& m_pieces;
    std::string_view m_name;
    std::vector<std::size_t>& m_ends;
    std::size_t m_caselessFrom = 0;
};

}  // namespace

NamePattern::NamePattern(std::string_view pattern, const NamingOptions& naming,
                         bool underscoresAreSpaces)
    : m_underscoresAreSpaces(underscoresAreSpaces) {
    const Pieces asWritten = Parse(pattern, naming.GroupId);
    m_readings.push_back({asWritten, false});
    for (std::size_t i = 0; i < asWritten.size(); ++i) {
        if (asWritten[i].Placeholder == kRemix) {
            Reading shortened{WithEmptyRemix(asWritten, i, naming), true};
            if (std::find(m_readings.begin(), m_readings.end(), shortened) == m_readings.end()) {
                m_readings.push_back(std::move(shortened));
            }
        }
    }
    if (underscoresAreSpaces) {
        for (Reading& reading : m_readings) {
            for (Piece& piece : reading.Pieces) {
                UnderscoresToSpaces(piece.Text);
            }
        }
    }
}

std::optional<NameCells> NamePattern::Match(std::string_view name) const {
    thread_local std::string spaced;
    if (m_underscoresAreSpaces) {
        spaced = name;
        UnderscoresToSpaces(spaced);
        name = spaced;
    }
    for (const Reading& reading : m_readings) {
        const Pieces& pieces = reading.Pieces;
        Search search(pieces, name);
        if (!search.Run()) {
            continue;
        }
        NameCells cells;
        std::size_t start = 0;
        if (reading.RemixLeftEmpty) {
            cells.At(FileTable::Remix) = "";
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::size_t end = search.EndOf(i);
            const int placeholder = pieces[i].Placeholder;
            if (placeholder != kText) {
                std::optional<std::string>& target = cells.At(
                    FieldOfPlaceholder(kPlaceholders[static_cast<std::size_t>(placeholder)])
                        ->Column);
                if (!target) {
                    target = std::string(name.substr(start, end - start));
                }
            }
            start = end;
        }
        return cells;
    }
    return std::nullopt;
}
