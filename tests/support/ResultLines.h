#pragma once

#include <string>
#include <vector>

#include "core/RenameModel.h"

// Every "old -> new" line of the model's last action, as the window's list shows them.
inline std::vector<std::string> ResultLines(const RenameModel& model) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < model.ResultLineCount(); ++index) {
        lines.push_back(model.ResultLine(index));
    }
    return lines;
}
