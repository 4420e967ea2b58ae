#include "fileops/NameRules.h"

// On POSIX only "/" and the NUL byte are forbidden in a name, and only "." and ".." name
// something other than an entry of the folder. "\" is an ordinary character here.
std::optional<std::string> WhyNameRefused(const std::string& name) {
    if (name.empty()) {
        return "the new name is empty";
    }
    if (name == "." || name == "..") {
        return "the name " + name + " would leave the folder";
    }
    if (name.find('/') != std::string::npos) {
        return "the name holds \"/\", which would move the file into another folder";
    }
    if (name.find('\0') != std::string::npos) {
        return "the name holds a NUL byte";
    }
    return std::nullopt;
}
