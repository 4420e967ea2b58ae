#include "fileops/NameRules.h"

// On POSIX only "/" and the NUL byte are forbidden in a name, and only "." and ".." name
// something other than an entry of the folder. "\" is an ordinary character here.
NameRefusal WhyNameRefused(std::string_view name) {
    if (name.empty()) {
        return NameRefusal::Empty;
    }
    if (name == "." || name == "..") {
        return NameRefusal::DotOrDotDot;
    }
    if (name.find('/') != std::string_view::npos) {
        return NameRefusal::HoldsSlash;
    }
    if (name.find('\0') != std::string_view::npos) {
        return NameRefusal::HoldsNul;
    }
    return NameRefusal::None;
}
