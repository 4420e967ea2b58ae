/*
 * Checks a template's text or a finished name for likely mistakes and returns what it finds,
 * changing nothing. Template words are cut out between percent signs, compared exactly with
 * kPlaceholders, and a stranger is paired with the placeholder the fewest letter edits away. Brace
 * checks build on the pairs MatchingBraces reports. The functions share no state, so they can be
 * called in any order.
 */
#include "core/TemplateWarnings.h"

#include <algorithm>
#include <numeric>

#include "core/Fields.h"
#include "core/OptionalParts.h"
#include "fileops/AsciiCase.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The number of single-letter insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Only two rows of the distance table are kept: previous[j] is the cost of turning the first i
    // - 1 letters of `a` into the first j of `b`. Row 0 is 0, 1, 2..., since an empty `a` needs j
    // insertions.
    std::vector<std::size_t> previous(b.size() + 1);
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap after each row leaves the newest one in `previous`; with an empty `a` this is the
    // untouched row 0, b.size().
    return previous[b.size()];
}

// Letter case first: "%Artist%" means "%artist%" whatever else is close.
std::string_view NearestPlaceholder(std::string_view written) {
    const std::string lowered = LowerAscii(written);
    std::string_view nearest = kPlaceholders[0];
    std::size_t nearestDistance = EditDistance(lowered, nearest);
    for (const std::string_view placeholder : kPlaceholders) {
        const std::size_t distance = EditDistance(lowered, placeholder);
        // Strictly less, so on a tie the placeholder listed earlier in kPlaceholders wins.
        if (distance < nearestDistance) {
            nearest = placeholder;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

std::vector<UnknownPlaceholder> UnknownPlaceholders(std::string_view templateText) {
    std::vector<UnknownPlaceholder> unknown;
    std::size_t open = templateText.find('%');
    while (open != std::string_view::npos) {
        std::size_t end = open + 1;
        while (end < templateText.size() && IsAsciiLetter(templateText[end])) {
            ++end;
        }
        if (end == open + 1 || end == templateText.size() || templateText[end] != '%') {
            // Not a %word%: the percent sign that ended the scan may open the next one.
            open = templateText.find('%', open + 1);
            continue;
        }
        const std::string_view word = templateText.substr(open, end + 1 - open);
        const bool known =
            std::find(kPlaceholders.begin(), kPlaceholders.end(), word) != kPlaceholders.end();
        const bool listed =
            std::any_of(unknown.begin(), unknown.end(),
                        [&](const UnknownPlaceholder& u) { return u.Written == word; });
        if (!known && !listed) {
            unknown.push_back({std::string(word), NearestPlaceholder(word)});
        }
        // Both percent signs of a complete word are used up: in "%foo%title%" the scan goes on at
        // "title%", whose last sign opens nothing.
        open = templateText.find('%', end + 1);
    }
    return unknown;
}

std::vector<BraceWarning> BraceWarningsOf(std::string_view templateText) {
    const std::vector<std::size_t> partner = MatchingBraces(templateText);
    std::vector<bool> closing(templateText.size(), false);
    bool unmatched = false;
    bool empty = false;
    for (std::size_t at = 0; at < templateText.size(); ++at) {
        if (partner[at] == kUnmatchedBrace) {
            continue;
        }
        // An entry of `partner` is read as an opening brace's, holding the later index of its
        // closing one. For "{a}" partner[0] is 2, so `inside` is substr(1, 1), "a". A closing
        // brace counts as matched only through this mark.
        closing[partner[at]] = true;
        const std::string_view inside = templateText.substr(at + 1, partner[at] - at - 1);
        empty = empty ||
                std::none_of(kPlaceholders.begin(), kPlaceholders.end(), [&](std::string_view p) {
                    return inside.find(p) != std::string_view::npos;
                });
    }
    for (std::size_t at = 0; at < templateText.size(); ++at) {
        const char c = templateText[at];
        unmatched =
            unmatched || (c == '{' && partner[at] == kUnmatchedBrace) || (c == '}' && !closing[at]);
    }
    std::vector<BraceWarning> warnings;
    if (unmatched) {
        warnings.push_back(BraceWarning::Unmatched);
    }
    if (empty) {
        warnings.push_back(BraceWarning::GroupWithoutPlaceholder);
    }
    return warnings;
}

NameWarning WarningOfName(std::string_view name) {
    // The first test that applies decides, so ".mp3" is Hidden. An empty name skips the first two
    // and ends as NoMp3Ending.
    if (!name.empty() && name.find_first_not_of(' ') == std::string_view::npos) {
        return NameWarning::SpacesOnly;
    }
    if (!name.empty() && name.front() == '.') {
        return NameWarning::Hidden;
    }
    constexpr std::string_view kEnding = ".mp3";
    // The length is tested first because the subtraction below would wrap round for a shorter name
    // and make substr throw.
    if (name.size() < kEnding.size() ||
        LowerAscii(name.substr(name.size() - kEnding.size())) != kEnding) {
        return NameWarning::NoMp3Ending;
    }
    return NameWarning::None;
}
