#pragma once

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (the terminal closed) do not end the process at once:
// the signal is noted, and the run stops at the next point where every file bears its old or
// its new name, with the journal brought up to date. A reader of the output that goes away
// (SIGPIPE) does not end it either: the failed write says so, and the run answers it.
void CatchInterrupt();
bool Interrupted();
// The signal that stopped the run, 0 when none came.
int InterruptSignal();
