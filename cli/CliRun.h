#pragma once

// The whole command line: reads the arguments, runs every batch and prints the outcome.
// Answers the exit status: 0 when every row went through or needed nothing, 1 when a row
// failed or would fail (or a folder could not be read), 2 for bad usage, 130 after Ctrl+C.
int RunCli(int argc, char** argv);
