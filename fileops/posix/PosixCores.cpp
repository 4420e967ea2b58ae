#include <sched.h>

#include <thread>

#include "fileops/Cores.h"

unsigned CoresOfThisProcess() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
        const int count = CPU_COUNT(&cores);
        if (count > 0) {
            return static_cast<unsigned>(count);
        }
    }
    // More cores than the set holds, or no affinity call: the machine's count.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}
