/*
 * Fits text to the drive in two passes around the naming steps: PrepareValues rewrites each field
 * of a row in place beforehand, and NameForDrive corrects the built name afterwards, both under
 * the same options and rules.
 */
#include "core/DriveValues.h"

#include <string_view>

#include "core/Fields.h"

#ifdef VANTREL_TEXT_TOOLS
#include "core/PlainLetters.h"
#endif
#include "fileops/AsciiCase.h"

namespace {

constexpr std::string_view kMp3Extension = ".mp3";

}  // namespace

void PrepareValue(std::string& value, const NamingOptions& options, const DriveRules& rules) {
#ifdef VANTREL_TEXT_TOOLS
    if (options.PlainAsciiLetters) {
        value = PlainAsciiLetters(value);
    }
#endif
    if (options.ReplaceWhatDriveCannotHold) {
        // Comparing single bytes is enough: in UTF-8 neither slash can occur inside a longer
        // character.
        for (char& c : value) {
            if (c == '/' || c == '\\') {
                c = options.DriveReplacement;
            }
        }
        value = ReplaceCharactersDriveCannotHold(rules, value, options.DriveReplacement);
    }
}

bool ChangesValues(const NamingOptions& options) {
    return options.PlainAsciiLetters || options.ReplaceWhatDriveCannotHold;
}

void PrepareValues(RowFields& fields, const NamingOptions& options, const DriveRules& rules) {
    for (const FieldInfo& field : kFields) {
        PrepareValue(fields.*field.Value, options, rules);
    }
}

std::string NameForDrive(std::string name, const NamingOptions& options, const DriveRules& rules) {
    if (!options.ReplaceWhatDriveCannotHold) {
        return name;
    }
    name = ReplaceCharactersDriveCannotHold(rules, name, options.DriveReplacement);
    if (rules.WindowsCharacters) {
        // Trims only a view, so the name stays whole until the ending is checked: "a.mp3. " is cut
        // to "a.mp3", while "a. " would leave "a" and is returned unchanged.
        std::string_view kept = name;
        while (!kept.empty() && (kept.back() == '.' || kept.back() == ' ')) {
            kept.remove_suffix(1);
        }
        if (kept.size() < name.size() && EndsWithIgnoringAsciiCase(kept, kMp3Extension)) {
            name.resize(kept.size());
        }
    }
    return name;
}
