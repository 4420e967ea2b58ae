#include "core/OptionalParts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/NewNameBuilder.h"

namespace {

constexpr std::size_t kUnmatched = kUnmatchedBrace;

// What a template's braces and placeholders are, worked out once per template on each thread:
// a Preview builds every row's name from the same one.
struct TemplateParts {
    std::string Text;
    std::vector<std::size_t> Partner;  // MatchingBraces
    std::vector<std::size_t> Starts;   // where a placeholder starts, in order
    // The value of each, by start: a field, or the group tag where it is null.
    std::vector<std::string RowFields::*> Values;

    void Read(std::string_view text) {
        Text = text;
        Partner = MatchingBraces(text);
        Starts.clear();
        Values.clear();
        for (std::size_t at = text.find('%'); at != std::string_view::npos;
             at = text.find('%', at + 1)) {
            for (const std::string_view placeholder : kPlaceholders) {
                if (text.substr(at, placeholder.size()) == placeholder) {
                    const FieldInfo* field = FieldOfPlaceholder(placeholder);
                    Starts.push_back(at);
                    Values.push_back(field != nullptr ? field->Value : nullptr);
                }
            }
        }
    }
};

// For one row: which of the template's placeholders have a value, and what a group holds.
class GroupContents {
public:
    // `filled` is room the caller keeps from row to row, so a row allocates nothing.
    GroupContents(const TemplateParts& parts, const RowFields& fields, const NamingOptions& options,
                  std::vector<char>& filled)
        : m_parts(parts), m_filled(filled) {
        m_filled.resize(parts.Starts.size());
        for (std::size_t i = 0; i < parts.Starts.size(); ++i) {
            const auto value = parts.Values[i];
            m_filled[i] = value != nullptr ? !(fields.*value).empty() : !options.GroupId.empty();
        }
    }

    // Within the group whose braces stand at `open` and `close`: any placeholder, and any
    // with a value.
    bool AnyIn(std::size_t open, std::size_t close) const {
        const auto first = std::upper_bound(m_parts.Starts.begin(), m_parts.Starts.end(), open);
        return first != m_parts.Starts.end() && *first < close;
    }
    bool FilledIn(std::size_t open, std::size_t close) const {
        for (auto at = std::upper_bound(m_parts.Starts.begin(), m_parts.Starts.end(), open);
             at != m_parts.Starts.end() && *at < close; ++at) {
            if (m_filled[static_cast<std::size_t>(at - m_parts.Starts.begin())] != 0) {
                return true;
            }
        }
        return false;
    }

private:
    const TemplateParts& m_parts;
    std::vector<char>& m_filled;
};

void Resolve(std::string_view text, std::size_t from, std::size_t to,
             const std::vector<std::size_t>& partner, const GroupContents& counts,
             std::string& out) {
    std::size_t at = from;
    while (at < to) {
        const std::size_t close = partner[at];
        if (close == kUnmatched) {
            // The text up to the next group goes in as one piece.
            std::size_t end = at + 1;
            while (end < to && partner[end] == kUnmatched) {
                ++end;
            }
            out.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (!counts.AnyIn(at, close)) {
            out.append(text.substr(at, close + 1 - at));
        } else if (counts.FilledIn(at, close)) {
            Resolve(text, at + 1, close, partner, counts, out);
        }
        at = close + 1;
    }
}

}  // namespace

std::vector<std::size_t> MatchingBraces(std::string_view text) {
    std::vector<std::size_t> partner(text.size(), kUnmatched);
    std::vector<std::size_t> open;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{') {
            open.push_back(at);
        } else if (text[at] == '}' && !open.empty()) {
            partner[open.back()] = at;
            open.pop_back();
        }
    }
    return partner;
}

std::string WithOptionalPartsResolved(std::string_view templateText, const RowFields& fields,
                                      const NamingOptions& options) {
    if (templateText.find('{') == std::string_view::npos) {
        return std::string(templateText);
    }
    thread_local TemplateParts parts;
    if (parts.Text != templateText) {
        parts.Read(templateText);
    }
    thread_local std::vector<char> filled;
    const GroupContents contents(parts, fields, options, filled);
    std::string out;
    out.reserve(templateText.size());
    Resolve(templateText, 0, templateText.size(), parts.Partner, contents, out);
    return out;
}
