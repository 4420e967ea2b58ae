#include "tests/exactness/PlantedFaults.h"

#include <utility>

#include "core/TextSubstitution.h"

namespace {

BuildStep FillStep(std::string placeholder, std::string RowFields::*field) {
    return [placeholder, field](std::string& name, const RowFields& fields, const NamingOptions&) {
        ReplaceAll(name, placeholder, fields.*field);
    };
}

}  // namespace

BuildStep ReplaceStep(bool NamingOptions::*flag, std::string oldText, std::string newText,
                      int passes) {
    return [=](std::string& name, const RowFields&, const NamingOptions& options) {
        for (int pass = 0; options.*flag && pass < passes; ++pass) {
            ReplaceAll(name, oldText, newText);
        }
    };
}

std::vector<BuildStep> ProgramSteps() {
    return {
        FillStep("%track%", &RowFields::Track),
        FillStep("%artist%", &RowFields::Artist),
        FillStep("%title%", &RowFields::Title),
        FillStep("%remix%", &RowFields::Remix),
        [](std::string& name, const RowFields&, const NamingOptions& options) {
            ReplaceAll(name, "%groupid%", options.GroupId);
        },
        ReplaceStep(&NamingOptions::c0, " ", "_", 1),
        ReplaceStep(&NamingOptions::c1, "___", "__", 1),
        ReplaceStep(&NamingOptions::c2, "()", "", 1),
        ReplaceStep(&NamingOptions::c3, "__", "_", 2),
        [](std::string& name, const RowFields&, const NamingOptions& options) {
            if (options.c4) {
                name = LowerAscii(name);
            }
        },
        ReplaceStep(&NamingOptions::c5, "_.mp3", ".mp3", 1),
    };
}

NameBuilder BuilderOf(std::vector<BuildStep> steps) {
    return [steps = std::move(steps)](const RowFields& fields, const NamingOptions& options) {
        std::string name = options.Template;
        for (const BuildStep& step : steps) {
            step(name, fields, options);
        }
        return name;
    };
}
