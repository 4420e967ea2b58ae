#pragma once

// Ctrl+C (SIGINT) does not end the process at once: it is noted, and the run stops at the next
// point where every file bears its old or its new name.
void CatchInterrupt();
bool Interrupted();
