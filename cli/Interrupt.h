#pragma once

// Ctrl+C (SIGINT) does not end the process at once: it is noted, and the run stops at the next
// point where every file bears its old or its new name. A reader of the output that goes away
// (SIGPIPE) does not end it either: the failed write ends the run after the batch.
void CatchInterrupt();
bool Interrupted();
