// GetTickCount64 for every Windows the suite runs on. Windows XP has no such
// function, yet the threads runtime that every program and library links
// statically calls it for its timed waits, and a single import the system
// lacks keeps a program from starting at all. This definition of the import
// takes its place in every file of the suite, so none imports it: the 32-bit
// tick count, widened by counting the times it wrapped (every 49.7 days).
#include <windows.h>

namespace {

volatile LONG busy;
DWORD lastTicks;
ULONGLONG wraps;

ULONGLONG WINAPI TickCount64()
{
    while (InterlockedExchange(&busy, 1) != 0)
        Sleep(0);
    const DWORD now = GetTickCount();
    if (now < lastTicks)
        ++wraps;
    lastTicks = now;
    const ULONGLONG ticks = (wraps << 32) | now;
    InterlockedExchange(&busy, 0);
    return ticks;
}

}  // namespace

// The import's own symbol, which the linker would otherwise take from
// kernel32's import library.
#ifdef _WIN64
extern "C" ULONGLONG(WINAPI* const imported_GetTickCount64)() __asm__("__imp_GetTickCount64");
extern "C" ULONGLONG(WINAPI* const imported_GetTickCount64)() = TickCount64;
#else
extern "C" ULONGLONG(WINAPI* const imported_GetTickCount64)() __asm__("__imp__GetTickCount64@0");
extern "C" ULONGLONG(WINAPI* const imported_GetTickCount64)() = TickCount64;
#endif
