#include "fileops/RenameSteps.h"

#include <atomic>
#include <chrono>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "fileops/Leftovers.h"

namespace {

// Another process could take every temporary name we try; after this many the row fails.
constexpr int kTemporaryNameAttempts = 16;

unsigned long ProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// Unique within the process by the counter and among processes by the process id; a name that
// someone else holds anyway is caught by the rename that uses it, which never replaces.
std::string NextTemporaryName() {
    static std::atomic<unsigned long> counter{0};
    return TemporaryName(ProcessId(), counter++);
}

}  // namespace

std::string NewBatchId() {
    static std::atomic<unsigned long> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(ProcessId()) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + "-" +
           std::to_string(counter++);
}

RenameResult RenameDone() {
    return {.Renamed = true, .Reason = {}};
}

RenameResult RenameRefused(std::string reason) {
    return {.Renamed = false, .Reason = std::move(reason)};
}

RenameResult RenameRefused(RenameFailure failure, const std::string& oldName,
                           const std::string& newName) {
    return RenameRefused(DescribeRenameFailure(failure, oldName, newName));
}

std::optional<RenameResult> RefuseUnusableNames(const std::string& oldName,
                                                const std::string& newName) {
    if (WhyNameRefused(oldName)) {
        return RenameRefused("\"" + oldName + "\" is not the name of a file in this folder");
    }
    if (std::optional<std::string> why = WhyNameRefused(newName)) {
        return RenameRefused(std::move(*why));
    }
    return std::nullopt;
}

RenameResult RenameThroughTemporaryName(const std::string& oldName, const std::string& newName,
                                        const MoveStep& move) {
    std::string temporary;
    std::optional<RenameFailure> failure;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = NextTemporaryName();
        failure = move(oldName, temporary);
        if (failure != RenameFailure::TargetExists) {
            break;
        }
    }
    if (failure) {
        const bool temporaryKept = failure == RenameFailure::KeptBothNames;
        return RenameRefused(*failure, oldName, temporaryKept ? temporary : newName);
    }
    if (const std::optional<RenameFailure> second = move(temporary, newName)) {
        if (move(temporary, oldName)) {
            return RenameRefused(RenameFailure::LeftUnderTemporaryName, oldName, temporary);
        }
        return RenameRefused(*second, oldName, newName);
    }
    return RenameDone();
}
