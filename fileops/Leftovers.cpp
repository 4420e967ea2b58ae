#include "fileops/Leftovers.h"

namespace {

constexpr std::string_view kTemporaryPrefix = ".vantrel-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kMarkerPrefix = "vantrel reservation ";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One or more groups of digits joined by "-", as both the temporary names and the batch ids
// are made.
bool IsDigitGroups(std::string_view text, std::size_t groups) {
    std::size_t found = 0;
    while (found < groups) {
        const std::size_t digits = text.find_first_not_of("0123456789");
        const std::size_t length = digits == std::string_view::npos ? text.size() : digits;
        if (length == 0) {
            return false;
        }
        ++found;
        text.remove_prefix(length);
        if (found < groups) {
            if (text.empty() || text.front() != '-') {
                return false;
            }
            text.remove_prefix(1);
        }
    }
    return text.empty();
}

}  // namespace

std::string TemporaryName(unsigned long processId, unsigned long counter) {
    return std::string(kTemporaryPrefix) + std::to_string(processId) + "-" +
           std::to_string(counter) + std::string(kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
        name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
        return false;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    return IsDigit(name.front()) && IsDigitGroups(name, 2);
}

std::string ReservationMarker(std::string_view batchId) {
    return std::string(kMarkerPrefix) + std::string(batchId) + "\n";
}

bool IsReservationMarker(std::string_view content) {
    if (content.size() > kLongestReservationMarker ||
        content.substr(0, kMarkerPrefix.size()) != kMarkerPrefix || content.back() != '\n') {
        return false;
    }
    content.remove_prefix(kMarkerPrefix.size());
    content.remove_suffix(1);
    return IsDigitGroups(content, 3);
}
