#include "fileops/TemporaryName.h"

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <charconv>

namespace {

constexpr std::string_view kPrefix = ".vantrel-";
constexpr std::string_view kSuffix = ".mp3";

std::uint64_t ProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<std::uint64_t>(getpid());
#endif
}

bool IsDecimal(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string TemporaryName(std::uint64_t batch, std::uint64_t n) {
    std::string name(kPrefix);
    name += std::to_string(batch);
    name += '-';
    name += std::to_string(n);
    name += kSuffix;
    return name;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() < kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    return dash != std::string_view::npos && IsDecimal(middle.substr(0, dash)) &&
           IsDecimal(middle.substr(dash + 1));
}

bool MayBeInUse(std::string_view name) {
    if (!IsTemporaryName(name)) {
        return true;
    }
    const std::string_view middle = name.substr(kPrefix.size());
    std::uint64_t batch = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), batch);
    if (error != std::errc()) {
        return true;
    }
    const std::uint64_t process = batch >> 24;
    if (process == 0) {
        return false;  // no process has the id 0
    }
    if (process == ProcessId()) {
        return true;
    }
#ifdef _WIN32
    HANDLE handle =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(handle, &code) == 0 || code == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
#else
    // A process of another user answers EPERM: it runs.
    return process > static_cast<std::uint64_t>(INT32_MAX) ||
           kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
#endif
}

// The process id keeps processes apart and the counter the batches of one process; a name
// that is taken anyway, say by a process that had the same id before, is never used, because a
// plan skips every listed name and a rename never replaces.
std::uint64_t NewBatchNumber() {
    static std::atomic<std::uint32_t> counter{0};
    return (ProcessId() << 24) + (counter++ & 0xFFFFFF);
}
