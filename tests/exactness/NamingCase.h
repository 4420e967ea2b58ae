#pragma once

#include <string>
#include <string_view>

#include "core/NewNameBuilder.h"

// One input of the name builder: a row's fields and the options.
struct NamingCase {
    RowFields Fields;
    NamingOptions Options;
};

// One input of ReplaceAll.
struct ReplaceCase {
    std::string S;
    std::string Old;
    std::string New;
};

// The six rule flags as bits: bit 0 is c0, bit 5 is c5.
constexpr unsigned RuleFlagCount = 6;
void SetRuleFlags(NamingOptions& options, unsigned bits);
unsigned RuleFlagsOf(const NamingOptions& options);

// Bytes in double quotes, readable whatever they hold: printable ASCII as it is, the quote
// and the backslash escaped, every other byte as \xHH.
std::string Quoted(std::string_view bytes);

// Every input of a case, one per line, for a failure message.
std::string Describe(const NamingCase& namingCase);
std::string Describe(const ReplaceCase& replaceCase);
