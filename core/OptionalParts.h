#pragma once

#include <string>
#include <string_view>

#include "core/Fields.h"

struct NamingOptions;

// The template with its optional parts resolved for one row, as the naming steps start from
// it. A "{...}" group that holds a placeholder is kept without its braces when a placeholder
// inside it, nested groups included, has a non-empty value for the row ("%groupid%" the group
// tag), and dropped whole otherwise; a group without a placeholder and a brace without its
// partner stay as written. Only the template is read: braces the values bring in are text.
std::string WithOptionalPartsResolved(std::string_view templateText, const RowFields& fields,
                                      const NamingOptions& options);

// What a template's braces do that its writer may not mean.
struct BraceWarnings {
    bool Unmatched = false;                // a "{" or "}" without its partner, kept as text
    bool GroupWithoutPlaceholder = false;  // a group that can never drop, kept with its braces
};
BraceWarnings BraceWarningsOf(std::string_view templateText);
