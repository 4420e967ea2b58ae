#pragma once

#include <string>
#include <string_view>
#include <vector>

// Mistakes in a template or a new name that the naming steps carry through unremarked. They
// are warnings only: a rename still gives each row the name it was asked to.

// A "%word%" of a template that is none of the placeholders, with the placeholder it most
// likely means.
struct UnknownPlaceholder {
    std::string Written;       // as the template has it, "%Artist%"
    std::string_view Nearest;  // one of kPlaceholders
};

// Every "%word%" (letters between two percent signs) of `templateText` that is not a
// placeholder, in the order written, each spelling once.
std::vector<UnknownPlaceholder> UnknownPlaceholders(std::string_view templateText);

// What a template's braces do that its writer may not mean: both kinds are kept as text.
enum class BraceWarning {
    Unmatched,                // a "{" or "}" without its partner
    GroupWithoutPlaceholder,  // "{...}" around no placeholder, which can never drop
};

// The kinds of brace mistake `templateText` makes, each once, in the order of the enum.
std::vector<BraceWarning> BraceWarningsOf(std::string_view templateText);

enum class NameWarning {
    None,
    SpacesOnly,   // nothing but blanks
    Hidden,       // starts with a dot, so file managers hide it
    NoMp3Ending,  // does not end in ".mp3", in any letter case
};

NameWarning WarningOfName(std::string_view name);
