#pragma once

#include <string>

#include "core/NamingVocabulary.h"

// How a row becomes a file name: the template, the group tag and the six clean-up rules.
struct NamingOptions {
    std::string Template{kTemplatePresets[0]};
    std::string GroupId{kGroupIdPresets[0]};
    bool c0 = true;   // " " becomes "_"
    bool c1 = true;   // "___" becomes "__", one pass
    bool c2 = true;   // "()" is removed
    bool c3 = false;  // "__" becomes "_", two passes
    bool c4 = false;  // upper case to lower case
    bool c5 = true;   // "_.mp3" becomes ".mp3"
    // After the six rules, by the model: each character the loaded folder's drive cannot hold
    // becomes "_".
    bool ReplaceWhatDriveCannotHold = false;
};

// The four texts of one table row that go into its new name, taken untrimmed.
struct RowFields {
    std::string Track;
    std::string Artist;
    std::string Title;
    std::string Remix;
};

// Fills the template with the row's fields and the group tag, one placeholder after the other
// (so a value may hold a later placeholder), then applies the enabled rules in a fixed order.
// The result is used as it stands: nothing is trimmed, checked or limited.
std::string BuildNewName(const RowFields& fields, const NamingOptions& options);
