/*
 * Turns Ctrl+C into a flag for the run to poll, and a closed pipe into a failed write.
 */
#include "cli/Interrupt.h"

#include <csignal>

namespace {

// A type that a signal handler may write while the run reads it.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void NoteInterrupt(int) {
    g_interrupted = 1;
}

}  // namespace

void CatchInterrupt() {
    std::signal(SIGINT, NoteInterrupt);
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool Interrupted() {
    return g_interrupted != 0;
}
