/*
 * Hands the arguments to RunCli and returns its exit code.
 */
#include "cli/CliRun.h"

int main(int argc, char** argv) {
    return RunCli(argc, argv);
}
