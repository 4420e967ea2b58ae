/*
 * Runs the reference and the function under test on the same input and, when they differ, returns
 * a message with the input and both results.
 */
#include "tests/exactness/NamingComparison.h"

#include "tests/exactness/ReferenceNaming.h"

namespace {

std::string Shown(const std::optional<std::string>& name) {
    return name ? Quoted(*name) : "(too long to build)";
}

template <typename Case>
std::optional<std::string> Mismatch(const Case& input, const std::optional<std::string>& expected,
                                    const std::optional<std::string>& actual) {
    // Two empty optionals are equal, so both sides giving up on size counts as agreement; one
    // alone doesn't.
    if (actual == expected) {
        return std::nullopt;
    }
    return Describe(input) + "  reference gives: " + Shown(expected) +
           "\n  program gives:   " + Shown(actual) + "\n";
}

}  // namespace

std::optional<std::string> BuildNewNameMismatch(const NamingCase& namingCase,
                                                const NameBuilder& underTest) {
    return Mismatch(namingCase, ReferenceBuildNewName(namingCase.Fields, namingCase.Options),
                    underTest(namingCase.Fields, namingCase.Options));
}

std::optional<std::string> ReplaceAllMismatch(const ReplaceCase& replaceCase,
                                              const TextReplacer& underTest) {
    // Both replacers edit in place, so each gets its own copy of S.
    std::string expected = replaceCase.S;
    ReferenceReplaceAll(expected, replaceCase.Old, replaceCase.New);
    std::string actual = replaceCase.S;
    underTest(actual, replaceCase.Old, replaceCase.New);
    // These strings turn into filled optionals, so an empty result shows as a pair of quotes.
    return Mismatch(replaceCase, expected, actual);
}
