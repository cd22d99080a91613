// The six exports of the library.
#include "Pagent.h"

#include "Guarded.h"
#include "PagentResource.h"
#include "PrintAllJob.h"
#include "PrintJob.h"
#include "PrintMeter.h"
#include "PrintSheets.h"
#include "PrintState.h"

namespace pagent {
namespace {

// Refuses a second export entered while one runs (the jobs pump messages).
class BusyScope {
public:
    // The flag is set either way, but only the call that found it clear resets it, so a nested
    // call leaves the outer call's flag set.
    BusyScope() : entered_(!State().busy) { State().busy = true; }
    ~BusyScope()
    {
        if (entered_)
            State().busy = false;
    }
    bool entered() const { return entered_; }

private:
    bool entered_;
};

// Runs the single-image job for the current record with the meter open;
// true when it went out.
bool PrintCurrentWithMeter(int imageNumber)
{
    PrintMeterDialog meter;
    const bool out = PrintImageJob(imageNumber);
    // The meter is closed before the kept failure is told.
    meter.Close();
    ReportPrintFailure();
    return out;
}

}  // namespace
}  // namespace pagent

using namespace pagent;

PAGENT_API int __cdecl PrintOneXImage(const ImageRecord* record, const char* section, const char* settingsFile,
                                      int showOptions, unsigned char)
try {
    BusyScope busy;
    // A second export while one runs, a null record or a failed call set-up returns 0 with no
    // message from here.
    if (!busy.entered() || !record || !BeginPrintCall(section, settingsFile))
        return 0;
    PrintState& state = State();
    // Mode 1 is the single-image sheet, also used by PrintAllXImage and PrintXImageSetup; only the
    // one-page export sets 2.
    state.sheetMode = 1;
    state.current = *record;
    state.recordCount = 1;
    if (!CurrentRecordIsPrintable())
        return 0;
    if (showOptions) {
        PrintOneSheet sheet(false);
        if (!sheet.CreatePreviewPrinter() || sheet.DoModal() != IDOK)
            return 0;
    }
    // Image number 0 gives page lines without an image count.
    return PrintCurrentWithMeter(0) ? 1 : 0;
} catch (...) {
    KfReportOutOfMemory();
    return 0;
}

PAGENT_API int __cdecl PrintAllXImage(HGLOBAL records, int count, const char* section, const char* settingsFile,
                                      unsigned char)
try {
    BusyScope busy;
    if (!busy.entered() || !records || count < 1 || !BeginPrintCall(section, settingsFile))
        return 0;
    // Never read past the caller's block.
    size_t held = ::GlobalSize(records) / sizeof(ImageRecord);
    // With 50-byte records, a 120-byte block holds 2, so a count of 5 becomes 2.
    if (size_t(count) > held)
        count = int(held);
    // A block shorter than one record prints nothing.
    if (count < 1)
        return 0;
    PrintState& state = State();
    state.previewIndex = 0;
    state.sheetMode = 1;
    // The block stays locked for the whole run; each job works on a copy of its record.
    auto* list = static_cast<const ImageRecord*>(::GlobalLock(records));
    if (!list)
        return 0;
    // callerBlock marks the lock as held, so the catch below unlocks it exactly once.
    state.callerBlock = records;
    state.recordCount = count;
    state.current = list[0];
    state.abort = false;
    bool confirmed = false;
    {
        // The sheet is destroyed at the end of this scope, before any job starts.
        PrintOneSheet sheet(true);
        confirmed = sheet.CreatePreviewPrinter() && sheet.DoModal() == IDOK;
    }
    int printed = 0;
    if (confirmed) {
        PrintMeterDialog meter;
        // A Cancel ends the run; jobs are numbered from 1 for the page line.
        for (int i = 0; i < count && !state.abort; ++i) {
            state.current = list[i];
            if (PrintImageJob(i + 1))
                ++printed;
        }
        meter.Close();
        ReportPrintFailure();
    }
    state.callerBlock = nullptr;
    ::GlobalUnlock(records);
    // With a count of 3 and one failed job, this returns 0 although two images went out.
    return confirmed && printed == count ? 1 : 0;
} catch (...) {
    // The caller's block is held locked exactly while it is the caller's
    // block of the run.
    if (State().callerBlock == records) {
        State().callerBlock = nullptr;
        ::GlobalUnlock(records);
    }
    KfReportOutOfMemory();
    return 0;
}

PAGENT_API int __cdecl PrintAllXImageOnePage(HGLOBAL records, int count, const char* section,
                                             const char* settingsFile, unsigned char)
try {
    BusyScope busy;
    if (!busy.entered() || !BeginPrintCall(section, settingsFile))
        return 0;
    PrintState& state = State();
    state.sheetMode = 2;
    // This limit is checked before the block, so even a null block with too large a count shows
    // the message.
    if (count > kMaxImagesOnPage) {
        ShowPrintMessage(IDS_TOO_MANY_IMAGES);
        return 0;
    }
    if (!records || count < 1)
        return 0;
    // Never read past the caller's block.
    const size_t held = ::GlobalSize(records) / sizeof(ImageRecord);
    if (size_t(count) > held)
        count = int(held);
    // Room for the whole list first: it is then filled exactly while the
    // caller's block is locked.
    state.pageList.clear();
    // The list is reserved to the limit, which count never exceeds here, so the push_back calls
    // below do not reallocate. A non-empty list therefore means the block is locked, which the
    // catch relies on.
    state.pageList.reserve(kMaxImagesOnPage);
    auto* list = static_cast<ImageRecord*>(::GlobalLock(records));
    // The count may have dropped to 0 from truncation.
    if (!list || count < 1) {
        if (list)
            ::GlobalUnlock(records);
        return 0;
    }
    for (int i = 0; i < count; ++i)
        state.pageList.push_back(&list[i]);
    state.recordCount = count;
    bool confirmed = false;
    {
        XPropertySheetPrintAll sheet(count);
        confirmed = sheet.CreatePreviewPrinter() && sheet.DoModal() == IDOK;
    }
    bool out = false;
    if (confirmed && !state.pageList.empty()) {
        PrintMeterDialog meter;
        out = PrintAllOnOnePageJob();
        meter.Close();
        ReportPrintFailure();
    }
    // The list is cleared before the unlock, so no pointer outlives the lock.
    state.pageList.clear();
    ::GlobalUnlock(records);
    return out ? 1 : 0;
} catch (...) {
    if (!State().pageList.empty()) {
        State().pageList.clear();
        ::GlobalUnlock(records);
    }
    KfReportOutOfMemory();
    return 0;
}

PAGENT_API void __cdecl PrintXImageSetup(const char* section, const char* settingsFile)
try {
    BusyScope busy;
    if (!busy.entered() || !BeginPrintCall(section, settingsFile))
        return;
    PrintState& state = State();
    state.sheetMode = 1;
    // An empty record opens the options sheet with no image of the caller's.
    state.current = ImageRecord{};
    state.recordCount = 1;
    PrintOneSheet sheet(false);
    if (sheet.CreatePreviewPrinter())
        sheet.DoModal();
} catch (...) {
    KfReportOutOfMemory();
}

PAGENT_API void __cdecl PrinterSetup(const char* section, const char* settingsFile)
try {
    BusyScope busy;
    if (!busy.entered() || !BeginPrintCall(section, settingsFile))
        return;
    RunPrinterSetup();
} catch (...) {
    KfReportOutOfMemory();
}

// Unlike the other exports, this takes no busy guard and only clears the cached section.
PAGENT_API void __cdecl ResetPrinter()
{
    ForgetCachedSection();
}
