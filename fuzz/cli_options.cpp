// Parses any command line: the bytes, split at zero bytes, are the arguments after the
// program's name. The parser must end; an accepted line names only folders it was given, and
// parsing it again gives the same reading.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "command line: %s\n", what);
    std::abort();
}

ParsedArguments Parse(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return ParseArguments(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments = {"mp3vantrel-cli"};
    std::string argument;
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += static_cast<char>(data[at]);
        }
    }
    if (!argument.empty()) {
        arguments.push_back(argument);
    }
    const ParsedArguments first = Parse(arguments);
    const ParsedArguments second = Parse(arguments);
    if (first.UsageError != second.UsageError || first.Options.Folders != second.Options.Folders ||
        first.Options.Naming.Template != second.Options.Naming.Template ||
        first.Options.Apply != second.Options.Apply ||
        first.Options.Journal != second.Options.Journal) {
        Fail("the same arguments read twice read differently");
    }
    if (first.UsageError) {
        return 0;
    }
    for (const std::string& folder : first.Options.Folders) {
        bool given = false;
        for (std::size_t index = 1; index < arguments.size() && !given; ++index) {
            given = arguments[index] == folder;
        }
        if (!given) {
            Fail("a folder that no argument names");
        }
    }
    return 0;
}
