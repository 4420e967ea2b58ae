/*
 * Replaces text and builds names by the plainest route, for other code to be compared with.
 * ReferenceBuildNewName passes one string through the enabled steps in table order and gives up
 * once a pass leaves it over kMaxBuildBytes.
 */
#include "tests/exactness/ReferenceNaming.h"

#include <cstddef>

namespace {

// The caller makes sure that q + oldText.size() is within s.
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

}  // namespace

void ReferenceReplaceAll(std::string& s, const std::string& oldText, const std::string& newText) {
    // An empty text would match at every position and the loop would never end.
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
        // Resumes behind the insertion: removing () from (()) leaves (), since p is 1 and the
        // closed-up pair starts at 0.
        p = q + newText.size();
    }
}

std::optional<std::string> ReferenceBuildNewName(const RowFields& fields,
                                                 const NamingOptions& options) {
    std::string n = options.Template;
    for (const NamingStep& step : kNamingSteps) {
        if (step.Enabled != nullptr && !(options.*step.Enabled)) {
            continue;
        }
        // An empty Old marks the lower-casing step, whose Passes is not looked at.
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
    // Catches a text that is too long though no pass ran.
    if (n.size() > kMaxBuildBytes) {
        return std::nullopt;
    }
    return n;
}
