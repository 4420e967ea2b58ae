/*
 * Puts a folder's problems on standard error: a folder without files gets one line and nothing
 * else, otherwise each of three name warnings that occurs gets one line with its count.
 */
#include "cli/BatchWarnings.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cli/BatchRun.h"
#include "cli/ErrorLines.h"
#include "core/TemplateWarnings.h"
#include "words/LoadWords.h"
#include "words/WarningWords.h"

void WarnAboutBatch(const std::string& folder, const BatchOutcome& outcome, bool several) {
    if (outcome.FileCount() == 0) {
        Error(LoadOutcomeWords(LoadOutcome::NoMp3Files, folder, 0));
        return;
    }
    const std::vector<NameWarning>& warnings = outcome.NameWarnings();
    // In the window's order: the worst first.
    for (const NameWarning warning :
         {NameWarning::SpacesOnly, NameWarning::Hidden, NameWarning::NoMp3Ending}) {
        const auto count =
            static_cast<std::size_t>(std::count(warnings.begin(), warnings.end(), warning));
        // A kind that no name shows prints nothing, so a folder without such names stays silent.
        if (count != 0) {
            Error("warning: " + (several ? folder + ": " : std::string()) +
                  NameWarningCountWords(warning, count));
        }
    }
}
