#pragma once

// How many cores this process may run on: its affinity, which a container or `taskset` may set
// lower than the machine's count. At least 1.
unsigned CoresOfThisProcess();
