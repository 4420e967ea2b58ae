#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a finished run of mp3vantrel-cli left: its exit status (or 128 + the signal that ended
// it) and everything it wrote to its pipes.
struct CliResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Where a run starts: its working folder (the test's own when empty), standard error on a
// terminal or a pipe, standard output into a file instead of a pipe, and the bytes of standard
// output read before the pipe's reading end is closed, as `| head -c N` does, and variables
// ("NAME=value") set in its environment besides the test's own.
struct CliStart {
    std::string WorkingFolder;
    bool ErrorOnTerminal = false;
    std::string OutputFile;
    std::optional<std::size_t> OutputReadUpTo;
    std::vector<std::string> Environment;
};

// mp3vantrel-cli started as a user's shell starts it, with its own standard output and error.
class CliProcess {
public:
    explicit CliProcess(const std::vector<std::string>& arguments, const CliStart& start = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void Signal(int signal) const;
    // Reads standard error until it holds `text`; false when the process closed it first or
    // `timeout` passed.
    bool WaitForError(const std::string& text, std::chrono::milliseconds timeout);
    // Reads both outputs to their end and waits for the process.
    CliResult Finish();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    std::optional<std::size_t> m_outputReadUpTo;
    std::string m_errSoFar;
};

// Runs mp3vantrel-cli with `arguments` to its end.
CliResult RunCli(const std::vector<std::string>& arguments, const CliStart& start = {});
