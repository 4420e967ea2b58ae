#include "core/TextSubstitution.h"

#include <array>
#include <cstring>
#include <functional>

namespace {

constexpr std::string::size_type kNotFound = std::string::npos;

// A text with more matches than this is rebuilt by copy instead of widened in place.
constexpr std::size_t kMatchesWidenedInPlace = 8;

// Where `needle` (not empty) next starts in `text` at or after `from`. Names are a few dozen
// bytes: memchr skips to each place where the needle's last byte is, and a plain loop checks
// the bytes before it, where std::string::find would add a memcmp call per candidate. The last
// byte is the one looked for because in names it is the rarer one ("_.mp3", "%title%").
std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t before = needle.size() - 1;
    for (std::size_t end = from + before; end < text.size(); ++end) {
        const void* found = std::memchr(text.data() + end, needle.back(), text.size() - end);
        if (found == nullptr) {
            return kNotFound;
        }
        end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t start = end - before;
        std::size_t matched = 0;
        while (matched < before && text[start + matched] == needle[matched]) {
            ++matched;
        }
        if (matched == before) {
            return start;
        }
    }
    return kNotFound;
}

// Whether `view` shares bytes with `s`, which an edit in place would change under it.
bool Overlaps(std::string_view view, const std::string& s) {
    const std::less<const char*> before;
    return !view.empty() && before(view.data(), s.data() + s.size()) &&
           before(s.data(), view.data() + view.size());
}

void CopyInto(char* target, std::string_view text) {
    if (!text.empty()) {
        std::memcpy(target, text.data(), text.size());
    }
}

// Since the scan resumes after the inserted text, every search runs over the untouched
// remainder of the original text: one left-to-right copy gives the same result as editing in
// place.
void ReplaceByCopy(std::string& s, std::string_view oldText, std::string_view newText,
                   std::size_t match) {
    std::string result;
    result.reserve(s.size());
    std::size_t copiedUpTo = 0;
    while (match != kNotFound) {
        result.append(s, copiedUpTo, match - copiedUpTo);
        result.append(newText);
        copiedUpTo = match + oldText.size();
        match = FindFrom(s, oldText, copiedUpTo);
    }
    result.append(s, copiedUpTo, std::string::npos);
    s = std::move(result);
}

// A replacement no longer than its match closes the text up in place: the write position never
// passes the read position, so each search still runs over bytes of the original text.
void ReplaceShrinking(std::string& s, std::string_view oldText, std::string_view newText,
                      std::size_t match) {
    char* const bytes = s.data();
    std::size_t read = match;
    std::size_t write = match;
    while (match != kNotFound) {
        std::memmove(bytes + write, bytes + read, match - read);
        write += match - read;
        CopyInto(bytes + write, newText);
        write += newText.size();
        read = match + oldText.size();
        match = FindFrom(s, oldText, read);
    }
    const std::size_t rest = s.size() - read;
    std::memmove(bytes + write, bytes + read, rest);
    s.resize(write + rest);
}

// A longer replacement: the matches are found first, then the text is widened once and filled
// from its end, so that every byte moves once and no second text is needed.
void ReplaceGrowing(std::string& s, std::string_view oldText, std::string_view newText,
                    std::size_t firstMatch) {
    std::array<std::size_t, kMatchesWidenedInPlace> matches{};
    std::size_t count = 0;
    for (std::size_t match = firstMatch; match != kNotFound;
         match = FindFrom(s, oldText, match + oldText.size())) {
        if (count == matches.size()) {
            ReplaceByCopy(s, oldText, newText, firstMatch);
            return;
        }
        matches[count++] = match;
    }
    std::size_t sourceEnd = s.size();
    s.resize(s.size() + count * (newText.size() - oldText.size()));
    char* const bytes = s.data();
    std::size_t targetEnd = s.size();
    while (count > 0) {
        const std::size_t tailStart = matches[--count] + oldText.size();
        const std::size_t tail = sourceEnd - tailStart;
        targetEnd -= tail;
        std::memmove(bytes + targetEnd, bytes + tailStart, tail);
        targetEnd -= newText.size();
        CopyInto(bytes + targetEnd, newText);
        sourceEnd = tailStart - oldText.size();
    }
}

}  // namespace

void ReplaceAll(std::string& s, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        return;
    }
    const std::size_t match = FindFrom(s, oldText, 0);
    if (match == kNotFound) {
        return;
    }
    if (Overlaps(oldText, s) || Overlaps(newText, s)) {
        ReplaceByCopy(s, oldText, newText, match);
    } else if (newText.size() <= oldText.size()) {
        ReplaceShrinking(s, oldText, newText, match);
    } else {
        ReplaceGrowing(s, oldText, newText, match);
    }
}
