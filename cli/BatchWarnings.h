#pragma once

#include <string>

class BatchOutcome;

// What the window's Preview would say of a folder before its rows, on standard error: that it
// holds no .mp3 file, or how many of its new names look wrong. `several` names the folder in
// each line, for a run over several folders.
void WarnAboutBatch(const std::string& folder, const BatchOutcome& outcome, bool several);
