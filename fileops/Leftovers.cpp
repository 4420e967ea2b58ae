/*
 * Writes the line that marks a reservation and recognises it again, whole or cut short, so that
 * leftovers are told by name or content.
 */
#include "fileops/Leftovers.h"

#include "fileops/TemporaryName.h"

namespace {

constexpr std::string_view kMarkerPrefix = "vantrel reservation ";

}  // namespace

std::string ReservationMarker(std::uint64_t batch) {
    return std::string(kMarkerPrefix) + std::to_string(batch) + "\n";
}

bool IsReservationMarker(std::string_view content) {
    // A reader gives up to one byte over the limit, so a longer file fails here instead of passing
    // by its first 80 bytes.
    if (content.size() > kLongestReservationMarker || !content.starts_with(kMarkerPrefix) ||
        !content.ends_with('\n')) {
        return false;
    }
    content.remove_prefix(kMarkerPrefix.size());
    content.remove_suffix(1);
    return !content.empty() && content.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsCutShortReservationMarker(std::string_view content) {
    if (content.size() <= kMarkerPrefix.size()) {
        // Empty content passes, as does the whole prefix with no digit yet.
        return kMarkerPrefix.starts_with(content);
    }
    // A user's file of a few bytes more than the prefix, the last of them digits, is no marker.
    if (!content.starts_with(kMarkerPrefix)) {
        return false;
    }
    content.remove_prefix(kMarkerPrefix.size());
    // A finished marker fails here, its newline being no digit.
    return content.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsLeftover(std::string_view name, const EntryStartReader& readStart) {
    if (IsTemporaryName(name)) {
        return true;
    }
    if (!readStart) {
        return false;
    }
    // Read only when the name has not settled it; an unreadable entry is no leftover.
    const std::optional<std::string> start = readStart();
    return start && IsReservationMarker(*start);
}
