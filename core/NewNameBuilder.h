#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Fields.h"
#include "core/NamingVocabulary.h"

// How a row becomes a file name: the template, the group tag and the six clean-up rules.
struct NamingOptions {
    std::string Template{kTemplatePresets[0]};
    std::string GroupId{kGroupIdPresets[0]};
    bool c0 = true;   // " " becomes "_"
    bool c1 = true;   // "___" becomes "__", one pass
    bool c2 = true;   // "()" is removed
    bool c3 = false;  // "__" becomes "_", two passes
    bool c4 = false;  // upper case to lower case
    bool c5 = true;   // "_.mp3" becomes ".mp3"
    // By the plan, around the steps below (core/DriveValues.h): in each value, "/", "\\" and
    // each character the loaded folder's drive cannot hold become DriveReplacement, and so do
    // the template's own characters the drive cannot hold once the name is built.
    bool ReplaceWhatDriveCannotHold = false;
    char DriveReplacement = '_';
    // By the plan, before the values enter the template: letters as plain ASCII
    // (core/PlainLetters.h).
    bool PlainAsciiLetters = false;
};

// What a step puts in place of its old text: its own text, one of the row's values or the
// group tag.
enum class StepValue { Text, Field, GroupId };

// One step of making a name: when `Enabled` is on (always, for nullptr), every `Old` becomes
// the value, `Passes` times over; a step with no old text lower-cases A-Z instead.
struct NamingStep {
    bool NamingOptions::*Enabled;
    std::string_view Old;
    StepValue Value;
    std::string_view New;  // the text of a StepValue::Text step
    int Passes;
    std::string RowFields::*Field = nullptr;  // the value of a StepValue::Field step
};

// The placeholders one after the other in the order of kPlaceholders, so that a value may hold
// a later placeholder, then the clean-up rules in a fixed order. The extension rule comes after
// lower-casing, so that "_.MP3" also loses its underscore when c4 is on.
inline constexpr std::array<NamingStep, kPlaceholders.size() + 6> kNamingSteps = [] {
    std::array<NamingStep, kPlaceholders.size() + 6> steps{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i == kFirstFieldsBeforeGroupId) {
            steps[at++] = {nullptr, kGroupIdPlaceholder, StepValue::GroupId, {}, 1};
        }
        steps[at++] = {nullptr, kFields[i].Placeholder, StepValue::Field, {}, 1, kFields[i].Value};
    }
    steps[at++] = {&NamingOptions::c0, " ", StepValue::Text, "_", 1};
    steps[at++] = {&NamingOptions::c1, "___", StepValue::Text, "__", 1};
    steps[at++] = {&NamingOptions::c2, "()", StepValue::Text, "", 1};
    steps[at++] = {&NamingOptions::c3, "__", StepValue::Text, "_", 2};
    steps[at++] = {&NamingOptions::c4, {}, StepValue::Text, {}, 1};
    steps[at++] = {&NamingOptions::c5, "_.mp3", StepValue::Text, ".mp3", 1};
    return steps;
}();

// No drive holds a name a thousandth as long; values holding placeholders can otherwise make a
// name of hundreds of megabytes from a row of a kilobyte.
inline constexpr std::size_t kMaxBuildBytes = std::size_t{1} << 20;

// The text a step puts in, for this row.
std::string_view ValueOf(const NamingStep& step, const RowFields& fields,
                         const NamingOptions& options);

// Runs `steps` on the template, its optional parts first resolved for the row
// (WithOptionalPartsResolved), each through ReplaceAll or LowerAsciiLetter. Nothing when the text
// would pass kMaxBuildBytes at any step: the row is too long to build. The result is used as
// it stands: nothing is trimmed or checked.
std::optional<std::string> RunNamingSteps(std::span<const NamingStep> steps,
                                          const RowFields& fields, const NamingOptions& options);

// The name of a row: kNamingSteps run on the template.
std::optional<std::string> BuildNewName(const RowFields& fields, const NamingOptions& options);
