#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fields.h"

struct NamingOptions;

// The template with its optional parts resolved for one row, as the naming steps start from
// it. A "{...}" group that holds a placeholder is kept without its braces when a placeholder
// inside it, nested groups included, has a non-empty value for the row ("%groupid%" the group
// tag), and dropped whole otherwise; a group without a placeholder and a brace without its
// partner stay as written. Only the template is read: braces the values bring in are text.
std::string WithOptionalPartsResolved(std::string_view templateText, const RowFields& fields,
                                      const NamingOptions& options);

// For each "{" of `text`, the position of the "}" that closes it; kUnmatchedBrace for every
// other position. A "}" with no "{" open and a "{" never closed are unmatched.
inline constexpr std::size_t kUnmatchedBrace = static_cast<std::size_t>(-1);
std::vector<std::size_t> MatchingBraces(std::string_view text);
