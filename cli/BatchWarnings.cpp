#include "cli/BatchWarnings.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/ErrorLines.h"
#include "core/TemplateWarnings.h"

namespace {

std::string NameWarningWords(NameWarning warning, std::size_t count) {
    switch (warning) {
        case NameWarning::SpacesOnly:
            return Count(count, "new name of blanks only", "new names of blanks only");
        case NameWarning::Hidden:
            return Count(count, "new name starts with a dot (hidden)",
                         "new names start with a dot (hidden)");
        case NameWarning::NoMp3Ending:
            return Count(count, "new name without .mp3", "new names without .mp3");
        case NameWarning::None:
            break;
    }
    return {};
}

}  // namespace

void WarnAboutBatch(const std::string& folder, const BatchOutcome& outcome, bool several) {
    if (outcome.FileCount() == 0) {
        Error("no .mp3 files in " + folder);
        return;
    }
    const std::vector<NameWarning>& warnings = outcome.NameWarnings();
    // In the window's order: the worst first.
    for (const NameWarning warning :
         {NameWarning::SpacesOnly, NameWarning::Hidden, NameWarning::NoMp3Ending}) {
        const auto count =
            static_cast<std::size_t>(std::count(warnings.begin(), warnings.end(), warning));
        if (count != 0) {
            Error("warning: " + (several ? folder + ": " : std::string()) +
                  NameWarningWords(warning, count));
        }
    }
}
