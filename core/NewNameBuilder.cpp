#include "core/NewNameBuilder.h"

#include <algorithm>

#include "core/OptionalParts.h"
#include "core/TextSubstitution.h"
#include "fileops/AsciiCase.h"

namespace {

// The length of `text` once every `oldText` becomes `newText`: ReplaceAll never searches what
// it inserted, so its matches are the leftmost ones of the text as it was.
std::size_t LengthAfterReplacing(std::string_view text, std::string_view oldText,
                                 std::string_view newText) {
    std::size_t matches = 0;
    for (std::size_t at = text.find(oldText); at != std::string_view::npos;
         at = text.find(oldText, at + oldText.size())) {
        ++matches;
    }
    return text.size() + matches * newText.size() - matches * oldText.size();
}

// Whether the name could pass kMaxBuildBytes even if all of it were matches of `oldText`: most
// names are so short that they cannot, and then they need not be searched a second time.
bool MayPassBound(std::string_view text, std::string_view oldText, std::string_view newText) {
    const std::size_t mostMatches = text.size() / oldText.size();
    return newText.size() > (kMaxBuildBytes - text.size()) / std::max<std::size_t>(mostMatches, 1);
}

bool IsPlaceholderStep(const NamingStep& step) {
    return step.Enabled == nullptr && step.Value != StepValue::Text && step.Passes == 1 &&
           step.Old.size() >= 2 && step.Old.front() == '%' && step.Old.back() == '%';
}

// Whether `text` could be the inside of a placeholder, all of whose inner bytes are a-z.
bool CouldBePlaceholderName(std::string_view text) {
    for (const char c : text) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// The placeholder steps `steps` run one after the other, in one scan of `name`, where that
// gives the same name: when every "%" of the name is one of a placeholder (of these steps)
// that the scan meets in turn, the text between two of them could not be the inside of one,
// and no value brings a "%" in. Then each step can only ever match the placeholders it
// was written as: any other pair of "%" a step might see holds at least one of those gaps.
// False, and `name` unchanged, where that does not hold or the name could pass
// kMaxBuildBytes; the steps are then run one by one.
bool ReplacePlaceholdersInOneScan(std::span<const NamingStep> steps, const RowFields& fields,
                                  const NamingOptions& options, std::string& name) {
    thread_local std::string out;
    out.clear();
    std::size_t at = 0;
    std::size_t grownBy = 0;
    bool first = true;
    while (true) {
        const std::size_t open = name.find('%', at);
        if (open == std::string::npos) {
            break;
        }
        if (!first && CouldBePlaceholderName(std::string_view(name).substr(at, open - at))) {
            return false;
        }
        const std::size_t close = name.find('%', open + 1);
        if (close == std::string::npos) {
            return false;
        }
        const std::string_view placeholder = std::string_view(name).substr(open, close + 1 - open);
        const NamingStep* step = nullptr;
        for (const NamingStep& candidate : steps) {
            // The second byte tells most placeholders apart before their whole text is compared.
            if (candidate.Old.size() == placeholder.size() && candidate.Old[1] == placeholder[1] &&
                candidate.Old == placeholder) {
                step = &candidate;
                break;
            }
        }
        if (step == nullptr) {
            return false;
        }
        const std::string_view value = ValueOf(*step, fields, options);
        if (value.find('%') != std::string_view::npos) {
            return false;
        }
        grownBy += value.size();
        out.append(name, at, open - at);
        out.append(value);
        at = close + 1;
        first = false;
    }
    // No step's text is ever longer than the values put in so far and the rest of the name.
    if (name.size() + grownBy > kMaxBuildBytes) {
        return false;
    }
    out.append(name, at, std::string::npos);
    name.swap(out);
    return true;
}

}  // namespace

std::string_view ValueOf(const NamingStep& step, const RowFields& fields,
                         const NamingOptions& options) {
    switch (step.Value) {
        case StepValue::Text:
            break;
        case StepValue::Field:
            return fields.*step.Field;
        case StepValue::GroupId:
            return options.GroupId;
    }
    return step.New;
}

std::optional<std::string> RunNamingSteps(std::span<const NamingStep> steps,
                                          const RowFields& fields, const NamingOptions& options) {
    if (options.Template.size() > kMaxBuildBytes) {
        return std::nullopt;
    }
    std::string name = WithOptionalPartsResolved(options.Template, fields, options);
    std::size_t placeholderSteps = 0;
    while (placeholderSteps < steps.size() && IsPlaceholderStep(steps[placeholderSteps])) {
        ++placeholderSteps;
    }
    if (ReplacePlaceholdersInOneScan(steps.first(placeholderSteps), fields, options, name)) {
        steps = steps.subspan(placeholderSteps);
    }
    for (const NamingStep& step : steps) {
        if (step.Enabled != nullptr && !(options.*step.Enabled)) {
            continue;
        }
        if (step.Old.empty()) {
            // In place: a name longer than a string's own room would otherwise be copied.
            for (char& byte : name) {
                byte = LowerAsciiLetter(byte);
            }
            continue;
        }
        const std::string_view value = ValueOf(step, fields, options);
        for (int pass = 0; pass < step.Passes; ++pass) {
            // Only a step whose value is longer than its old text can grow the name.
            if (value.size() > step.Old.size() && MayPassBound(name, step.Old, value) &&
                LengthAfterReplacing(name, step.Old, value) > kMaxBuildBytes) {
                return std::nullopt;
            }
            ReplaceAll(name, step.Old, value);
        }
    }
    return name;
}

std::optional<std::string> BuildNewName(const RowFields& fields, const NamingOptions& options) {
    return RunNamingSteps(kNamingSteps, fields, options);
}
