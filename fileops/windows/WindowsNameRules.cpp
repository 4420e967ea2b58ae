#include "fileops/NameRules.h"

#include <string_view>

#include "fileops/AsciiCase.h"
#include "fileops/windows/WideText.h"

namespace {

// Windows opens a device instead of a file for these names, whatever extension follows and
// whatever spaces come before it: "con.mp3" and "NUL .mp3" are devices. The superscript digits
// count as digits for the serial and the printer ports.
bool IsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (EqualIgnoringAsciiCase(stem, device)) {
            return true;
        }
    }
    if (stem.size() < 4) {
        return false;
    }
    const std::string_view port = stem.substr(0, 3);
    if (!EqualIgnoringAsciiCase(port, "COM") && !EqualIgnoringAsciiCase(port, "LPT")) {
        return false;
    }
    const std::string_view number = stem.substr(3);
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\u00B9" ||
           number == "\u00B2" || number == "\u00B3";
}

}  // namespace

// On Windows "\", "/" and ":" lead out of the plain name (a folder, a drive, an alternate data
// stream of a file), device names open a device, and a dot or space at the end is dropped by
// the system, so the file would get another name than the one asked for.
std::optional<std::string> WhyNameRefused(const std::string& name) {
    if (name.empty()) {
        return "the new name is empty";
    }
    if (name.find('\0') != std::string::npos) {
        return "the name holds a NUL byte";
    }
    if (name == "." || name == "..") {
        return "the name " + name + " would leave the folder";
    }
    for (const char* separator : {"\\", "/"}) {
        if (name.find(separator) != std::string::npos) {
            return std::string("the name holds \"") + separator +
                   "\", which would move the file into another folder";
        }
    }
    if (name.find(':') != std::string::npos) {
        return "the name holds \":\", which Windows reads as a drive or a hidden part of a file";
    }
    if (!WideFromUtf8(name)) {
        return "the name is not valid UTF-8 text";
    }
    if (IsDeviceName(name)) {
        return "the name " + name + " stands for a device on Windows";
    }
    if (name.back() == '.' || name.back() == ' ') {
        return "Windows would drop the dot or space at the end of " + name;
    }
    return std::nullopt;
}
