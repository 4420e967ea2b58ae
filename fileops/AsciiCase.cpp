/*
 * Folds case byte by byte through LowerAsciiLetter, so lengths never change and no locale is
 * consulted.
 */
#include "fileops/AsciiCase.h"

std::string LowerAscii(std::string_view s) {
    std::string lowered(s);
    for (char& byte : lowered) {
        byte = LowerAsciiLetter(byte);
    }
    return lowered;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    // Without the size test first, the unsigned subtraction would wrap and substr would throw. An
    // empty suffix matches.
    return text.size() >= suffix.size() &&
           EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}
