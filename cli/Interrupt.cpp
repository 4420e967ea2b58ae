#include "cli/Interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void NoteInterrupt(int signal) {
    g_signal = signal;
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
    return g_signal != 0;
}

int InterruptSignal() {
    return g_signal;
}
