#include "words/WarningWords.h"

std::string UnknownPlaceholderWords(const UnknownPlaceholder& unknown) {
    std::string words = unknown.Written;
    words += " is not a placeholder; did you mean ";
    words += unknown.Nearest;
    words += '?';
    return words;
}
