#pragma once

#include <string>

#include "core/NewNameBuilder.h"

// A second, deliberately naive statement of how names are made, used only to check the
// program's ReplaceAll and BuildNewName against it. It edits the text in place exactly as the
// scanning rules read (delete, insert, resume after the insertion) and is slow on purpose: it
// shares no code with the program, so a shortcut taken there cannot hide here too.
void ReferenceReplaceAll(std::string& s, const std::string& oldText, const std::string& newText);

std::string ReferenceBuildNewName(const RowFields& fields, const NamingOptions& options);
