#include "core/TextSubstitution.h"

void ReplaceAll(std::string& s, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        return;
    }
    std::string::size_type match = s.find(oldText);
    if (match == std::string::npos) {
        return;
    }
    // Since the scan resumes after the inserted text, every later search runs over the
    // untouched remainder of the original text: one left-to-right copy gives the same result
    // as editing in place, in linear time.
    std::string result;
    result.reserve(s.size());
    std::string::size_type copiedUpTo = 0;
    while (match != std::string::npos) {
        result.append(s, copiedUpTo, match - copiedUpTo);
        result.append(newText);
        copiedUpTo = match + oldText.size();
        match = s.find(oldText, copiedUpTo);
    }
    result.append(s, copiedUpTo, std::string::npos);
    s = std::move(result);
}

std::string LowerAscii(std::string_view s) {
    std::string lowered(s);
    for (char& byte : lowered) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte + ('a' - 'A'));
        }
    }
    return lowered;
}
