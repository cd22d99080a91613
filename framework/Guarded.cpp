#include "Guarded.h"

#include "WinApp.h"

void (*KfOutOfMemoryReporter)() = nullptr;

void KfReportOutOfMemory() noexcept
{
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    try {
        if (KfOutOfMemoryReporter)
            KfOutOfMemoryReporter();
        else
            AfxMessageBox("Insufficient memory!", MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // Not even the message could be shown: the command still fails.
    }
    showing = false;
}
