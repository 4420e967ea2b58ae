#pragma once

#include <optional>
#include <string>

#include "core/NewNameBuilder.h"

// A second, deliberately naive statement of the scanning rules, used only to check the
// program's ReplaceAll against it. It edits the text in place exactly as the rules read
// (delete, insert, resume after the insertion) and is slow on purpose: it shares no code with
// the program, so a shortcut taken there cannot hide here too.
void ReferenceReplaceAll(std::string& s, const std::string& oldText, const std::string& newText);

// The program's own step table, kNamingSteps, run by a naive loop: ReferenceReplaceAll for
// each pass, a byte-by-byte lower-caser, and the size bound checked after every pass. What it
// checks in BuildNewName is the way the steps are run, not their order, which the worked
// examples pin down.
std::optional<std::string> ReferenceBuildNewName(const RowFields& fields,
                                                 const NamingOptions& options);
