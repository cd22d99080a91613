// No C++ exception may leave a window or dialog procedure, a hook, a thread
// or an exported function: the system's code between such a routine and its
// caller cannot pass one on, and the program would end on the spot, taking
// every unsaved image with it. The only exceptions the suite's own code lets
// out of its routines are failures to get memory (the standard library's,
// when a work buffer cannot be had). KfGuarded runs such a routine: on an
// exception it shows the program's memory message and gives the caller the
// stated result, so the command fails and the program keeps running.
#pragma once

#include <utility>

// The program's or library's own way of showing its memory message; without
// one, "Insufficient memory!" in a box titled with the program's name.
extern void (*KfOutOfMemoryReporter)();
// Shows the memory message; a failure while the message itself shows (its
// drawing, say) adds no second box.
void KfReportOutOfMemory() noexcept;

template <class Result, class Body>
Result KfGuarded(Result failed, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        KfReportOutOfMemory();
        return failed;
    }
}

template <class Body>
void KfGuarded(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        KfReportOutOfMemory();
    }
}
