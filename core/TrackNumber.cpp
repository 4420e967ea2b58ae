/*
 * Turns a count into text by testing its decimal length.
 */
#include "core/TrackNumber.h"

std::string TrackNumberText(int k) {
    std::string digits = std::to_string(k);
    if (digits.size() == 2) {
        return digits;
    }
    return "0" + digits;
}
