/*
 * Builds a name in the plainest way, for comparison. ReferenceBuildNewName first settles the
 * braces of the template through ResolvedBraces, which looks at the field values but leaves the
 * placeholders as text. Then it runs the steps of kNamingSteps in order, each editing the result
 * of the one before. A text longer than kMaxBuildBytes, at the start or after a pass, yields
 * nullopt.
 */
#include "tests/exactness/ReferenceNaming.h"

#include <cstddef>

namespace {

// Requires q + oldText.size() <= s.size(), which both callers establish in their loop conditions.
bool OccursAt(const std::string& s, std::size_t q, const std::string& oldText) {
    for (std::size_t i = 0; i < oldText.size(); ++i) {
        if (s[q + i] != oldText[i]) {
            return false;
        }
    }
    return true;
}

std::string ReferenceLowerAscii(const std::string& s) {
    std::string lowered;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        lowered += static_cast<char>(byte >= 65 && byte <= 90 ? byte + 32 : byte);
    }
    return lowered;
}

// Where the brace at `open` closes, counting depth from it; npos when it never does.
std::size_t ClosingBrace(const std::string& t, std::size_t open) {
    int depth = 0;
    for (std::size_t j = open; j < t.size(); ++j) {
        if (t[j] == '{') {
            ++depth;
        } else if (t[j] == '}' && --depth == 0) {
            return j;
        }
    }
    return std::string::npos;
}

// Steps with a flag are passed over, and a text that matches none of the others counts as empty.
std::string ValueOfPlaceholder(const std::string& placeholder, const RowFields& fields,
                               const NamingOptions& options) {
    for (const NamingStep& step : kNamingSteps) {
        if (step.Enabled == nullptr && step.Old == placeholder) {
            return std::string(ValueOf(step, fields, options));
        }
    }
    return {};
}

// Example: "a{ (%remix%)}" gives "a" when the remix is empty, otherwise "a (%remix%)", to be
// filled in by the steps.
std::string ResolvedBraces(const std::string& t, const RowFields& fields,
                           const NamingOptions& options) {
    std::string out;
    std::size_t i = 0;
    while (i < t.size()) {
        // An opening brace that never closes is copied like other text, and the scan goes on right
        // behind it, so a later pair can still count.
        const std::size_t close = t[i] == '{' ? ClosingBrace(t, i) : std::string::npos;
        if (close == std::string::npos) {
            out += t[i++];
            continue;
        }
        const std::string inside = t.substr(i + 1, close - i - 1);
        bool any = false;
        bool filled = false;
        for (const std::string_view placeholder : kPlaceholders) {
            for (std::size_t q = 0; q + placeholder.size() <= inside.size(); ++q) {
                if (OccursAt(inside, q, std::string(placeholder))) {
                    any = true;
                    filled = filled ||
                             !ValueOfPlaceholder(std::string(placeholder), fields, options).empty();
                }
            }
        }
        // Braces around no placeholder are plain text and stay, nested ones included.
        if (!any) {
            out += t.substr(i, close - i + 1);
        } else if (filled) {
            // One filled placeholder keeps the part, even beside empty ones; nested parts are then
            // judged by themselves.
            out += ResolvedBraces(inside, fields, options);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace

void ReferenceReplaceAll(std::string& s, const std::string& oldText, const std::string& newText) {
    if (oldText.empty()) {
        return;
    }
    std::size_t p = 0;
    while (p + oldText.size() <= s.size()) {
        std::size_t q = p;
        while (q + oldText.size() <= s.size() && !OccursAt(s, q, oldText)) {
            ++q;
        }
        if (q + oldText.size() > s.size()) {
            return;
        }
        s.erase(q, oldText.size());
        s.insert(q, newText);
        // Resuming behind the insertion leaves what closes up across it: removing "()" from "(())"
        // gives "()". It also lets a replacement of "a" by "aa" come to an end.
        p = q + newText.size();
    }
}

std::optional<std::string> ReferenceBuildNewName(const RowFields& fields,
                                                 const NamingOptions& options) {
    if (options.Template.size() > kMaxBuildBytes) {
        return std::nullopt;
    }
    std::string n = ResolvedBraces(options.Template, fields, options);
    for (const NamingStep& step : kNamingSteps) {
        if (step.Enabled != nullptr && !(options.*step.Enabled)) {
            continue;
        }
        // An empty Old marks the lower-casing step, which has nothing to search for.
        if (step.Old.empty()) {
            n = ReferenceLowerAscii(n);
            continue;
        }
        for (int pass = 0; pass < step.Passes; ++pass) {
            ReferenceReplaceAll(n, std::string(step.Old),
                                std::string(ValueOf(step, fields, options)));
            if (n.size() > kMaxBuildBytes) {
                return std::nullopt;
            }
        }
    }
    if (n.size() > kMaxBuildBytes) {
        return std::nullopt;
    }
    return n;
}
