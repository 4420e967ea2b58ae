#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handler may store it, and read by whichever thread checks for a stop.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteInterrupt(int signal) {
    g_signal.store(signal, std::memory_order_relaxed);
}

}  // namespace

void CatchInterrupt() {
    std::signal(SIGINT, NoteInterrupt);
    std::signal(SIGTERM, NoteInterrupt);
#ifdef SIGHUP
    std::signal(SIGHUP, NoteInterrupt);
#endif
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool Interrupted() {
    return g_signal.load(std::memory_order_relaxed) != 0;
}

int InterruptSignal() {
    return g_signal.load(std::memory_order_relaxed);
}
