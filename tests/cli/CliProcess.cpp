/*
 * Starts the program under test as a child process, collects what it writes and turns its end into
 * a status. The constructor sets up one channel per output, forks and runs the program.
 * WaitForError may then read part of standard error ahead of time, and Finish takes over that
 * text, drains both outputs together and reaps the child. The process id doubles as state: once
 * Finish has reset it, the destructor has nothing left to kill.
 */
#include "tests/cli/CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace {

// Reads what is there, `most` bytes at most; false once the writer has closed its end (on a
// terminal, EIO says so).
bool ReadSome(int descriptor, std::string& into, std::size_t most = 65536) {
    char buffer[65536];
    const ssize_t count = read(descriptor, buffer, std::min(most, sizeof buffer));
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // An interrupted read counts as still open, so the caller polls again; a count of 0 is the end
    // of the stream.
    return count < 0 && errno == EINTR;
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& arguments, const CliStart& start)
    : m_outputReadUpTo(start.OutputReadUpTo) {
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    if (!start.OutputFile.empty()) {
        // The pipe stays, empty, so that Finish reads both outputs alike.
        close(out[1]);
        out[1] = open(start.OutputFile.c_str(), O_WRONLY | O_CLOEXEC);
        if (out[1] < 0) {
            throw std::runtime_error("cannot open " + start.OutputFile);
        }
    }
    if (start.ErrorOnTerminal ? openpty(&err[0], &err[1], nullptr, nullptr, nullptr) != 0
                              : pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe or terminal for standard error");
    }
    // openpty sets no close-on-exec flag. Without it, a child started later could inherit the
    // writing end and keep this reader from seeing the end.
    fcntl(err[0], F_SETFD, FD_CLOEXEC);
    fcntl(err[1], F_SETFD, FD_CLOEXEC);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(MP3VANTREL_CLI));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // Copied because putenv keeps the pointer it gets and needs writable text.
    std::vector<std::string> environment = start.Environment;
    m_pid = fork();
    if (m_pid == 0) {
        for (std::string& variable : environment) {
            putenv(variable.data());
        }
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (!start.WorkingFolder.empty() && chdir(start.WorkingFolder.c_str()) != 0) {
            _exit(126);
        }
        execv(MP3VANTREL_CLI, argv.data());
        _exit(127);
    }
    // The parent has to drop its writing ends, or Finish would wait for an end of output that
    // never comes.
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
    if (m_pid < 0) {
        throw std::runtime_error("fork");
    }
}

CliProcess::~CliProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        Finish();
    }
}

void CliProcess::Signal(int signal) const {
    kill(m_pid, signal);
}

bool CliProcess::WaitForError(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_errSoFar.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is worked out anew each round, so output that trickles in cannot stretch
        // the timeout.
        pollfd err = {m_err, POLLIN, 0};
        if (left.count() <= 0 || poll(&err, 1, static_cast<int>(left.count())) <= 0 ||
            !ReadSome(m_err, m_errSoFar)) {
            return false;
        }
    }
    return true;
}

CliResult CliProcess::Finish() {
    CliResult result;
    result.Err = std::move(m_errSoFar);
    pollfd open[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    std::string* into[2] = {&result.Out, &result.Err};
    while (open[0].fd >= 0 || open[1].fd >= 0) {
        if (poll(open, 2, -1) < 0 && errno != EINTR) {
            break;
        }
        for (int index = 0; index < 2; ++index) {
            // Standard output is read no further than asked, so that what the pipe holds
            // beyond that is all the writer can still put in it.
            std::size_t most = 65536;
            if (index == 0 && m_outputReadUpTo) {
                // With a limit of 100 and 60 bytes read, 40 remain; at 100 the result is 0 and the
                // reading end is closed below.
                most = *m_outputReadUpTo - std::min(*m_outputReadUpTo, result.Out.size());
            }
            if (open[index].fd >= 0 &&
                (most == 0 ||
                 (open[index].revents != 0 && !ReadSome(open[index].fd, *into[index], most)))) {
                close(open[index].fd);
                // poll skips negative descriptors, and the loop ends once both are negative.
                open[index].fd = -1;
            }
        }
    }
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    // A child ended by SIGKILL (9) gives 137, as in a shell.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

CliResult RunCli(const std::vector<std::string>& arguments, const CliStart& start) {
    return CliProcess(arguments, start).Finish();
}
