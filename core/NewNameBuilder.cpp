#include "core/NewNameBuilder.h"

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
    for (const NamingStep& step : steps) {
        if (step.Enabled != nullptr && !(options.*step.Enabled)) {
            continue;
        }
        if (step.Old.empty()) {
            name = LowerAscii(name);
            continue;
        }
        const std::string_view value = ValueOf(step, fields, options);
        for (int pass = 0; pass < step.Passes; ++pass) {
            // Only a step whose value is longer than its old text can grow the name.
            if (value.size() > step.Old.size() &&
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
