/*
 * Copies the program's step table, makes single replacement steps, and wraps a changed table as a
 * builder.
 */
#include "tests/exactness/PlantedFaults.h"

#include <utility>

NamingTable ProgramTable() {
    return {kNamingSteps.begin(), kNamingSteps.end()};
}

NamingStep ReplaceStep(bool NamingOptions::*flag, std::string_view oldText,
                       std::string_view newText, int passes) {
    return {flag, oldText, StepValue::Text, newText, passes};
}

NameBuilder BuilderOf(NamingTable steps) {
    // The lambda owns the table, so the builder can outlive the caller's copy.
    return [steps = std::move(steps)](const RowFields& fields, const NamingOptions& options) {
        return RunNamingSteps(steps, fields, options);
    };
}
