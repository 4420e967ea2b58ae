/*
 * Words the warnings about a template's braces and placeholders and about the new names it gives,
 * each built from the arguments alone.
 */
#include "words/WarningWords.h"

std::string BraceWarningWords(BraceWarning warning) {
    switch (warning) {
        case BraceWarning::Unmatched:
            return "a { or } without its partner is kept as text";
        case BraceWarning::GroupWithoutPlaceholder:
            return "braces around no placeholder are kept as text, as they can never drop";
    }
    return {};
}

std::string UnknownPlaceholderWords(const UnknownPlaceholder& unknown) {
    std::string words = unknown.Written;
    words += " is not a placeholder; did you mean ";
    words += unknown.Nearest;
    words += '?';
    return words;
}

std::string NameWarningCountWords(NameWarning warning, std::size_t count) {
    // The verb changes with the noun: "1 new name starts with a dot", but "3 new names start with
    // a dot". A count of 0 takes the plural.
    const bool one = count == 1;
    // A case must either return or set this before the end, as adding a null pointer to a string
    // is undefined. The wordings begin with a space because they follow the number directly.
    const char* what = nullptr;
    switch (warning) {
        case NameWarning::None:
            return {};
        case NameWarning::SpacesOnly:
            what = one ? " new name of blanks only" : " new names of blanks only";
            break;
        case NameWarning::Hidden:
            what = one ? " new name starts with a dot (hidden)"
                       : " new names start with a dot (hidden)";
            break;
        case NameWarning::NoMp3Ending:
            what = one ? " new name without .mp3" : " new names without .mp3";
            break;
    }
    return std::to_string(count) + what;
}
