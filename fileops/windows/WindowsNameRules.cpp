#include "fileops/NameRules.h"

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
NameRefusal WhyNameRefused(std::string_view name) {
    if (name.empty()) {
        return NameRefusal::Empty;
    }
    if (name.find('\0') != std::string_view::npos) {
        return NameRefusal::HoldsNul;
    }
    if (name == "." || name == "..") {
        return NameRefusal::DotOrDotDot;
    }
    if (name.find('\\') != std::string_view::npos) {
        return NameRefusal::HoldsBackslash;
    }
    if (name.find('/') != std::string_view::npos) {
        return NameRefusal::HoldsSlash;
    }
    if (name.find(':') != std::string_view::npos) {
        return NameRefusal::HoldsColon;
    }
    if (!WideFromUtf8(name)) {
        return NameRefusal::NotUtf8;
    }
    if (IsDeviceName(name)) {
        return NameRefusal::DeviceName;
    }
    if (name.back() == '.' || name.back() == ' ') {
        return NameRefusal::EndsInDotOrSpace;
    }
    return NameRefusal::None;
}
