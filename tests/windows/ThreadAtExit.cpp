// A crash of 32-bit Wine with none of our code and no GoogleTest in it. The program does what
// GoogleTest does at a test's first SCOPED_TRACE, start a thread that waits for the calling
// thread to end, and then ends at once as a short test does. Now and then the Wine process dies
// of SIGSEGV after the last line is printed: the new thread is still in Wine's start-up code
// when the process shutdown signals it. 64-bit Wine, and the program without the thread, do not.
// It is built on request only, since it fails at random by design; with the environment of
// scripts/test.d/windows (WINEPREFIX, WINEDEBUG, a running wineserver):
//   cmake --build build/windows/i686 --target wine_thread_at_exit
//   exe=build/windows/i686/tests/windows/wine_thread_at_exit.exe
//   seq 1200 | xargs -P 6 -I{} bash -c "wine $exe | cat >/dev/null; echo \${PIPESTATUS[0]}" |
//       sort | uniq -c
// prints how many runs ended with 0 and how many with 139 (128 + SIGSEGV).

#include <windows.h>

#include <cstdio>

namespace {

DWORD WINAPI WaitForThread(void* thread) {
    WaitForSingleObject(thread, INFINITE);
    return 0;
}

}  // namespace

int main() {
    const HANDLE self = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
    const HANDLE watcher = CreateThread(nullptr, 0, WaitForThread, self, CREATE_SUSPENDED, nullptr);
    if (watcher == nullptr) {
        return 1;
    }
    ResumeThread(watcher);
    std::puts("[  PASSED  ] 1 test.");
    return 0;
}
