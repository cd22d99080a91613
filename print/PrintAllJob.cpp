/*
 * Prints every entry of the page list on one page. PrintAllOnOnePageJob sets the orientation,
 * opens the job's device context and plans a grid of cells inside the page margins. It then sends
 * one page per pass, each drawn by PrintGridImages and followed by the header and footer.
 * DrawRecordStretched builds its own header from the pixels PixelSourceOf picks, so the caller's
 * header block is never written. The drawing loop copies each entry into state.current in turn,
 * and a spooler failure is kept with KeepPrintFailure to be told later.
 */
#include "PrintAllJob.h"

#include "PagentResource.h"
#include "PrintJob.h"
#include "PrintLayout.h"
#include "PrintMeter.h"
#include "PrintState.h"
#include "PrintText.h"

namespace pagent {

namespace {

// The depth a display header block says, or 0 when it is too short.
int DisplayDepth(HGLOBAL info)
{
    // A null handle, or a block too short to hold a whole header, would be read past its end, so
    // both give 0.
    if (!info || ::GlobalSize(info) < sizeof(DibHeader))
        return 0;
    Locked header(info);
    auto* dib = header.as<DibHeader>();
    return dib ? dib->bitCount : 0;
}

void PrintGridImages(HDC dc, const CellGrid& grid)
{
    PrintState& state = State();
    const AllPageOptions& options = state.settings.allPage;
    const int n = int(state.pageList.size());
    for (int i = 0; i < n; ++i) {
        ResetMeter();
        // The entry is copied into the shared current record, so after the loop it holds the last
        // entry reached, including one skipped by an abort.
        state.current = *state.pageList[size_t(i)];
        const Box cell = GridCell(grid, i, kPageMargin, kPageMargin);
        const int scale = options[AllPageOptions::kScale];
        const Box image = PlaceInBox(cell, options[AllPageOptions::kAlignBox],
                                     ScaledSide(state.current.width, scale), ScaledSide(state.current.height, scale));
        // 64-bit products cannot overflow; with n = 4 and i = 1 the meter reads 100 of 400, a
        // quarter done.
        SetMeterPercent(int64_t(i) * 100, int64_t(n) * 100);
        // An abort stops before the entry is drawn, so the cells left are empty on the page.
        if (state.abort)
            break;
        DrawRecordStretched(dc, state.current, image, options[AllPageOptions::kColorMode]);
    }
}

}  // namespace

ImageRecord PixelSourceOf(const ImageRecord& record)
{
    ImageRecord source = record;
    // The depth compared is planes times bits per pixel, taken at load. A 24-bit record on an
    // 8-bit screen draws from its display copy if both display blocks exist; on a 16-bit screen it
    // draws its own pixels.
    if (record.bitCount > 8 && State().screenBits < 15 && record.hDisplayBits && record.hDisplayInfo) {
        source.hBits = record.hDisplayBits;
        source.hInfo = record.hDisplayInfo;
        source.bitCount = uint16_t(DisplayDepth(record.hDisplayInfo));
    }
    return source;
}

void DrawRecordStretched(HDC dc, const ImageRecord& record, const Box& onto, int colorMode)
{
    const ImageRecord source = PixelSourceOf(record);
    if (!RecordIsPrintable(source) || onto.width() <= 0 || onto.height() <= 0)
        return;
    // The header is made from the chosen source, so its depth and colour table match the pixels
    // actually locked.
    HGLOBAL header = MakeJobHeader(source, colorMode);
    if (!header)
        return;
    HPALETTE oldPalette = nullptr;
    // The record's palette is selected even when the display copy is drawn.
    if (record.hPalette) {
        oldPalette = ::SelectPalette(dc, record.hPalette, FALSE);
        ::RealizePalette(dc);
    }
    // Shrunk in a preview, pixels are picked rather than and-ed together.
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    {
        // Both locks end with this block, before the job header is freed below.
        Locked info(header), pixels(source.hBits);
        if (info.as<BITMAPINFO>() && pixels.as<void>())
            ::StretchDIBits(dc, onto.left, onto.top, onto.width(), onto.height(), 0, 0, source.width, source.height,
                            pixels.as<void>(), info.as<BITMAPINFO>(), DIB_RGB_COLORS, SRCCOPY);
    }
    ::SetStretchBltMode(dc, oldMode);
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
    ::GlobalFree(header);
}

namespace {

// One page of the grid with its header and footer; the page-end result.
int PrintGridPage(HDC dc, const CellGrid& grid)
{
    PrintState& state = State();
    // A failed StartPage gives 0, which ends the caller's pass loop as a failure.
    if (::StartPage(dc) <= 0)
        return 0;
    PrintGridImages(dc, grid);
    // Header and footer are drawn even after Cancel: the page ends whole.
    if (state.settings.page[PageOptions::kPrintHeader])
        PrintHeader(dc);
    if (state.settings.page[PageOptions::kPrintFooter])
        PrintFooter(dc);
    const int ended = ::EndPage(dc);
    // Messages are pumped after the page has ended and before the caller checks abort for the next
    // pass.
    PumpMessages();
    return ended;
}

}  // namespace

bool PrintAllOnOnePageJob()
{
    PrintState& state = State();
    const int n = int(state.pageList.size());
    // An empty list prints nothing and keeps no failure.
    if (n < 1)
        return false;
    state.printTime = time(nullptr);
    const AllPageOptions& options = state.settings.allPage;
    // Orientation is written into the held device settings before the device context is made, the
    // same order as the single-image job.
    SetOrientation(options[AllPageOptions::kOrientation] == 1);
    HDC dc = CreateJobDC();
    if (!dc) {
        ShowPrintMessage(IDS_NO_PRINTER);
        return false;
    }
    if (!TakesBitmapsOrRelease(dc))
        return false;
    // The grid covers the printable area less a margin on each side, e.g. HORZRES 4800 gives 4800
    // - 2 * kPageMargin.
    const CellGrid grid = PlanCellGrid(n, options[AllPageOptions::kColumns],
                                       ::GetDeviceCaps(dc, HORZRES) - 2 * kPageMargin,
                                       ::GetDeviceCaps(dc, VERTRES) - 2 * kPageMargin);
    const std::string documentName = DocumentName(state.section, "All Images");
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = documentName.c_str();
    const int started = ::StartDocA(dc, &document);
    if (started <= 0) {
        ::DeleteDC(dc);
        KeepPrintFailure(started);
        return false;
    }
    // Each pass prints the whole page again; the number of passes makes up for copies the driver
    // does not make itself.
    const int passes = AskForCopies(dc, options[AllPageOptions::kCopies]);
    SetMeterLine(1, "Printing All Images on the");
    state.abort = false;
    int ended = 1;
    for (int pass = 0; pass < passes && ended > 0 && !state.abort; ++pass)
        ended = PrintGridPage(dc, grid);
    bool out = false;
    // A cancelled job is aborted and keeps no failure, even though every page it started ended.
    if (ended > 0 && state.abort) {
        ::AbortDoc(dc);
    } else if (ended > 0) {
        ended = ::EndDoc(dc);
        out = ended > 0;
    } else {
        ::AbortDoc(dc);
    }
    ::DeleteDC(dc);
    // Only a spooler failure is kept, never a cancel.
    if (!state.abort && ended <= 0)
        KeepPrintFailure(ended);
    return out;
}

}  // namespace pagent
