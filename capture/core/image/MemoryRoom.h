// Room in memory before a capture or an image operation allocates. A
// 32-bit program that takes its last free address space for an image dies
// in whatever asks for memory next (the system's drawing among them, where
// no message can be shown), taking every unsaved image with it. So a large
// block is asked for only while one of its size, with room to spare beside
// it, is still free in one piece and can still be committed; otherwise the
// command refuses with "Insufficient memory!" and everything open survives.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>

// What the program keeps free beside such a block: for the rest of the
// command, the system's drawing and the message that may have to be shown.
constexpr uint64_t kMemoryToSpare = uint64_t(32) << 20;

inline bool RoomToAllocate(uint64_t bytes)
{
    const uint64_t wanted = bytes + kMemoryToSpare;
    if (wanted > uint64_t(SIZE_T(-1)))
        return false;
    void* probe = ::VirtualAlloc(nullptr, SIZE_T(wanted), MEM_RESERVE, PAGE_NOACCESS);
    if (!probe)
        return false;
    ::VirtualFree(probe, 0, MEM_RELEASE);
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    return !::GlobalMemoryStatusEx(&status) || status.ullAvailPageFile >= wanted;
}
#else
// The native build's allocations fail on their own, in the tests that ask.
inline bool RoomToAllocate(uint64_t) { return true; }
#endif
