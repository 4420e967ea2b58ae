/*
 * Reduces a failing input by trying one change at a time on a copy and keeping the copy when
 * stillFails accepts it. Each Shrink lists accessors to the texts of its case, so one
 * byte-deleting routine serves both case types; naming cases also have their rule flags tried.
 * Passes repeat until one keeps nothing, because a late change can make a deletion possible that
 * was refused earlier. This ends, as a kept change removes a byte or clears a flag.
 */
#include "tests/exactness/CaseShrinker.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

template <typename Case>
using TextOf = std::function<std::string&(Case&)>;

template <typename Case>
bool DeleteBytes(Case& current, TextOf<Case> text,
                 const std::function<bool(const Case&)>& stillFails) {
    bool changed = false;
    for (std::size_t i = 0; i < text(current).size();) {
        Case candidate = current;
        text(candidate).erase(i, 1);
        if (stillFails(candidate)) {
            current = std::move(candidate);
            changed = true;
        } else {
            // Only a refused deletion moves on: after a kept one the following byte has slid into
            // position i and needs its own try.
            ++i;
        }
    }
    return changed;
}

template <typename Case>
bool DeleteBytesOfEach(Case& current, const std::vector<TextOf<Case>>& texts,
                       const std::function<bool(const Case&)>& stillFails) {
    bool changed = false;
    for (const TextOf<Case>& text : texts) {
        // The call stands left of || so that it runs even when an earlier text has already
        // changed.
        changed = DeleteBytes(current, text, stillFails) || changed;
    }
    return changed;
}

bool SwitchFlagsOff(NamingCase& current, const std::function<bool(const NamingCase&)>& stillFails) {
    bool changed = false;
    for (unsigned i = 0; i < RuleFlagCount; ++i) {
        // Read again each turn, since a kept candidate has fewer flags on than before.
        const unsigned bits = RuleFlagsOf(current.Options);
        if (((bits >> i) & 1U) == 0) {
            continue;
        }
        NamingCase candidate = current;
        SetRuleFlags(candidate.Options, bits & ~(1U << i));
        if (stillFails(candidate)) {
            current = std::move(candidate);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

NamingCase Shrink(NamingCase failing, const std::function<bool(const NamingCase&)>& stillFails) {
    std::vector<TextOf<NamingCase>> texts = {
        [](NamingCase& c) -> std::string& { return c.Options.Template; },
        [](NamingCase& c) -> std::string& { return c.Options.GroupId; },
    };
    for (const FieldInfo& field : kFields) {
        texts.push_back(
            [value = field.Value](NamingCase& c) -> std::string& { return c.Fields.*value; });
    }
    bool changed = true;
    while (changed) {
        changed = SwitchFlagsOff(failing, stillFails);
        changed = DeleteBytesOfEach(failing, texts, stillFails) || changed;
    }
    return failing;
}

ReplaceCase Shrink(ReplaceCase failing, const std::function<bool(const ReplaceCase&)>& stillFails) {
    const std::vector<TextOf<ReplaceCase>> texts = {
        [](ReplaceCase& c) -> std::string& { return c.S; },
        [](ReplaceCase& c) -> std::string& { return c.Old; },
        [](ReplaceCase& c) -> std::string& { return c.New; },
    };
    while (DeleteBytesOfEach(failing, texts, stillFails)) {
    }
    return failing;
}
