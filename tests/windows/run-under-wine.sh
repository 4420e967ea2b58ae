#!/usr/bin/env bash
# CTest's launcher for the Windows test executables: runs the command it is given (wine, the
# executable and its arguments) and ends with its exit status, with one exception.
#
# 32-bit Wine sometimes dies of SIGSEGV in its own process shutdown when a thread is still
# starting as the program ends (ThreadAtExit.cpp beside this file shows it with no GoogleTest and
# none of our code). GoogleTest starts such a thread at a test's first SCOPED_TRACE, so a short
# test can pass and then die. A run that died of SIGSEGV after GoogleTest reported every test
# passed, with no test failed, is therefore run once more, and says so. A failed assertion, a
# crash before the results and a crash of the program itself (Wine ends such a program with a
# Windows exception code, never with a signal of its own) are never run again.
set -uo pipefail

readonly killedBySegv=$((128 + 11))
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Only standard output is copied: GoogleTest reports there, and a test listing read by CTest
# must not take in Wine's messages on standard error.
run() {
    "$@" | tee "$output"
    return "${PIPESTATUS[0]}"
}

crashedAfterPassing() {
    [ "$1" -eq "$killedBySegv" ] && grep -q '^\[  PASSED  \]' "$output" &&
        ! grep -q '^\[  FAILED  \]' "$output"
}

run "$@"
status=$?
if crashedAfterPassing "$status"; then
    echo "run-under-wine: Wine died of SIGSEGV after every test passed; running it once more"
    run "$@"
    status=$?
fi
exit "$status"
