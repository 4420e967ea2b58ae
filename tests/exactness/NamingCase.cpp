/*
 * Turns rule flags into bits and back, and cases into text for failure messages. SetRuleFlags and
 * RuleFlagsOf index the same list of member pointers, so bits 0 to 5 written by one are read back
 * unchanged by the other. Describe labels the flags from the same bit numbers and passes the
 * strings through Quoted, so unprintable bytes stay visible.
 */
#include "tests/exactness/NamingCase.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The position in this list is the bit number, and Describe prints it after "c", so reordering
// would put wrong names in the messages.
std::array<bool NamingOptions::*, RuleFlagCount> RuleFlags() {
    return {&NamingOptions::c0, &NamingOptions::c1, &NamingOptions::c2,
            &NamingOptions::c3, &NamingOptions::c4, &NamingOptions::c5};
}

}  // namespace

void SetRuleFlags(NamingOptions& options, unsigned bits) {
    const auto flags = RuleFlags();
    for (unsigned i = 0; i < RuleFlagCount; ++i) {
        options.*flags[i] = ((bits >> i) & 1U) != 0;
    }
}

unsigned RuleFlagsOf(const NamingOptions& options) {
    const auto flags = RuleFlags();
    unsigned bits = 0;
    for (unsigned i = 0; i < RuleFlagCount; ++i) {
        if (options.*flags[i]) {
            bits |= 1U << i;
        }
    }
    return bits;
}

std::string Quoted(std::string_view bytes) {
    std::string quoted = "\"";
    for (const char c : bytes) {
        // Where char is signed, \xE9 would reach %02X as a negative int and come out as \xFF after
        // the cut to the buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted += c;
        } else {
            // Backslash, x, two hex digits and the terminating null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        }
    }
    return quoted + "\"";
}

std::string Describe(const NamingCase& namingCase) {
    const RowFields& fields = namingCase.Fields;
    const NamingOptions& options = namingCase.Options;
    std::string flags;
    const unsigned bits = RuleFlagsOf(options);
    for (unsigned i = 0; i < RuleFlagCount; ++i) {
        if (((bits >> i) & 1U) != 0) {
            flags += " c" + std::to_string(i);
        }
    }
    auto line = [](std::string_view label, const std::string& value) {
        std::string text = "  " + std::string(label) + ":";
        // Values line up at column 16: "  template:" has 11 characters and gets 5 blanks, while a
        // label too long for that still gets one.
        text.resize(std::max<std::size_t>(text.size() + 1, 16), ' ');
        return text + Quoted(value) + "\n";
    };
    std::string text = line("template", options.Template);
    for (const FieldInfo& field : kFields) {
        text += line(field.Name, fields.*field.Value);
    }
    return text + line("groupid", options.GroupId) +
           "  flags on:" + (flags.empty() ? " none" : flags) + "\n";
}

std::string Describe(const ReplaceCase& replaceCase) {
    return "  S:   " + Quoted(replaceCase.S) + "\n  Old: " + Quoted(replaceCase.Old) +
           "\n  New: " + Quoted(replaceCase.New) + "\n";
}
