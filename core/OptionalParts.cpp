#include "core/OptionalParts.h"

#include <cstddef>
#include <vector>

#include "core/NewNameBuilder.h"

namespace {

constexpr std::size_t kUnmatched = kUnmatchedBrace;

// Counts up to each position of the template: placeholders that start before it, and those of
// them whose value is not empty, so that what a group holds is two subtractions.
struct PlaceholderCounts {
    std::vector<std::size_t> Any;
    std::vector<std::size_t> Filled;

    PlaceholderCounts(std::string_view text, const RowFields& fields, const NamingOptions& options)
        : Any(text.size() + 1), Filled(text.size() + 1) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            Any[at + 1] = Any[at];
            Filled[at + 1] = Filled[at];
            if (text[at] != '%') {
                continue;
            }
            for (const std::string_view placeholder : kPlaceholders) {
                if (text.substr(at, placeholder.size()) != placeholder) {
                    continue;
                }
                ++Any[at + 1];
                if (!ValueOfPlaceholder(placeholder, fields, options).empty()) {
                    ++Filled[at + 1];
                }
            }
        }
    }

    static std::string_view ValueOfPlaceholder(std::string_view placeholder,
                                               const RowFields& fields,
                                               const NamingOptions& options) {
        const FieldInfo* field = FieldOfPlaceholder(placeholder);
        return field != nullptr ? std::string_view(fields.*field->Value)
                                : std::string_view(options.GroupId);
    }

    // Within the group whose braces stand at `open` and `close`.
    std::size_t AnyIn(std::size_t open, std::size_t close) const { return Any[close] - Any[open]; }
    std::size_t FilledIn(std::size_t open, std::size_t close) const {
        return Filled[close] - Filled[open];
    }
};

void Resolve(std::string_view text, std::size_t from, std::size_t to,
             const std::vector<std::size_t>& partner, const PlaceholderCounts& counts,
             std::string& out) {
    std::size_t at = from;
    while (at < to) {
        const std::size_t close = partner[at];
        if (close == kUnmatched) {
            out.push_back(text[at++]);
            continue;
        }
        if (counts.AnyIn(at, close) == 0) {
            out.append(text.substr(at, close + 1 - at));
        } else if (counts.FilledIn(at, close) > 0) {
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
    const std::vector<std::size_t> partner = MatchingBraces(templateText);
    const PlaceholderCounts counts(templateText, fields, options);
    std::string out;
    out.reserve(templateText.size());
    Resolve(templateText, 0, templateText.size(), partner, counts, out);
    return out;
}
