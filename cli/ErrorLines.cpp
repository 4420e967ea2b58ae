#include "cli/ErrorLines.h"

#include <cstdio>

void Error(const std::string& message) {
    const std::string line = "mp3vantrel-cli: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void ReportSetAside(const std::vector<JournalProblem>& problems) {
    for (const JournalProblem& problem : problems) {
        Error("a damaged journal was set aside: " + problem.FileName);
    }
}

bool OutputFailed(OutputStream& out) {
    out.Flush();
    if (out.Now() == OutputStream::State::Failed) {
        Error("cannot write the output");
        return true;
    }
    return false;
}
