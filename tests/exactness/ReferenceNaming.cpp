#include "tests/exactness/ReferenceNaming.h"

#include <cstddef>

namespace {

bool OccursAt(const std::string& s, std::size_t q, const std::string& oldText) {
    for (std::size_t i = 0; i < oldText.size(); ++i) {
        if (s[q + i] != oldText[i]) {
            return false;
        }
    }
    return true;
}

void ReplacePasses(std::string& n, const std::string& oldText, const std::string& newText,
                   int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        ReferenceReplaceAll(n, oldText, newText);
    }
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
        p = q + newText.size();
    }
}

std::string ReferenceBuildNewName(const RowFields& fields, const NamingOptions& options) {
    std::string n = options.Template;
    ReplacePasses(n, "%track%", fields.Track, 1);
    ReplacePasses(n, "%artist%", fields.Artist, 1);
    ReplacePasses(n, "%title%", fields.Title, 1);
    ReplacePasses(n, "%remix%", fields.Remix, 1);
    ReplacePasses(n, "%groupid%", options.GroupId, 1);
    if (options.c0) {
        ReplacePasses(n, " ", "_", 1);
    }
    if (options.c1) {
        ReplacePasses(n, "___", "__", 1);
    }
    if (options.c2) {
        ReplacePasses(n, "()", "", 1);
    }
    if (options.c3) {
        ReplacePasses(n, "__", "_", 2);
    }
    if (options.c4) {
        n = ReferenceLowerAscii(n);
    }
    if (options.c5) {
        ReplacePasses(n, "_.mp3", ".mp3", 1);
    }
    return n;
}
