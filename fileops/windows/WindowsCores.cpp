/*
 * Counts the processors this process may run on, never answering 0.
 */
#include <windows.h>

#include <bitset>
#include <thread>

#include "fileops/Cores.h"

unsigned CoresOfThisProcess() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // The mask can succeed as 0 when threads span several processor groups.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}
