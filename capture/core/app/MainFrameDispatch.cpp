// The main frame's capture dispatch: requests, hot keys, the countdown and
// decorations timer, mouse selections over the frozen screen, progress, and
// the small notifications that share this machinery.
#include "MainFrame.h"

#include <cstdio>

#include "../../../framework/View.h"
#include "../../../hook/Kapthook.h"
#include "AppServices.h"
#include "AuxWindows.h"
#include "CaptureEngine.h"
#include "CaptureState.h"
#include "CaptureApp.h"
#include "DisplayImage.h"
#include "MemoryRoom.h"
#include "PrintCalls.h"
#include "Settings.h"
#include "TitleBarDecorations.h"
#include "WorkImage.h"
#include "resource.h"


namespace {

// Id of the frame's own timer; OnTimer passes any other id to the base class.
const UINT kTimerId = 1;
// Fill of the part of the progress bar already done; kProgressLeft fills the rest.
const COLORREF kProgressDone = 0x800000;
const COLORREF kProgressLeft = 0x00FFFF;

}  // namespace

RequestGuard XMainFrame::Guard() const
{
    // Copies the four flags that can refuse a request; Allows decides from this copy.
    RequestGuard guard;
    guard.captureRunning = CaptureRunning != 0;
    guard.countdownActive = countdown.Active();
    guard.modalBusy = ModalBusy != 0;
    guard.finishingSelection = finishingSelection;
    return guard;
}

LRESULT XMainFrame::OnHotkey(WPARAM keyAndBits, LPARAM pointer)
{
    // A zero from DecodeHotkey means the key maps to no capture. Other keys go through
    // OnCaptureRequest, so the same guard applies to them.
    int type = DecodeHotkey(static_cast<uint32_t>(keyAndBits));
    if (type)
        SendMessage(WM_CAPTURE_REQUEST, type, pointer);
    return 0;
}

bool XMainFrame::DecorationsHeld() const
{
    // True while a capture runs, a countdown is pending or a mouse selection is open. Callers
    // check it before setting DecorationsSuspended back to 0.
    return CaptureRunning || countdown.Active() || selecting;
}

LRESULT XMainFrame::OnCaptureRequest(WPARAM type, LPARAM pointerOrNotice)
{
    // Refused requests are dropped. Only a strip release is still handled, so the pressed face is
    // redrawn as up.
    if (!Guard().Allows()) {
        // A strip button's release is never lost: the press ends with it.
        if (type == kCaptureStripReleased && CurrentCapture.stripPressed) {
            EndStripPress(CurrentCapture.stripPressed, false, 0, DecorationsHeld(), DecorationsSuspended);
            DrawSnapshotButtonStrip(CurrentCapture.startWindow);
        }
        return 0;
    }
    // A menu notice only records the cursor position and the notice value; no capture starts.
    if (type == kCaptureMenuNotice) {
        GetCursorPos(&CurrentCapture.menuPoint);
        CurrentCapture.menuNotice = pointerOrNotice;
        return 0;
    }
    // Another request while a strip button is held: the press is over.
    if (CurrentCapture.stripPressed && type != kCaptureStripPressed && type != kCaptureStripReleased)
        EndStripPress(CurrentCapture.stripPressed, false, 0, DecorationsHeld(), DecorationsSuspended);
    // A nonzero value is taken as the cursor handle for this capture; zero keeps the previous one.
    if (pointerOrNotice)
        CurrentCapture.pointerShape = reinterpret_cast<HCURSOR>(pointerOrNotice);
    // A new request ends an open selection first, which also hides the cover and frees the frozen
    // picture.
    if (selecting)
        AbandonMouseCapture();
    StartCapture(static_cast<int>(type));
    return 0;
}

void XMainFrame::StartCapture(int type)
{
    // PlanDispatch turns the request type into one action plus the flags applied below.
    const DispatchPlan plan = PlanDispatch(type);
    if (plan.action == kActionIgnore)
        return;
    // The window in front is recorded before any cover or countdown can change it.
    CurrentCapture.startWindow = ::GetForegroundWindow();
    CurrentCapture.type = plan.captureType;
    // Returns before the decorations are suspended, so there is nothing to restore here.
    if (plan.refusedOverOwnMenu && CurrentCapture.startWindow == m_hWnd && GetSmallWindowBelowPoint())
        return;
    if (plan.suspendDecorations)
        DecorationsSuspended = 1;
    // Runs before any screen is frozen, so the captured picture does not hold the strip or the
    // clock.
    if (plan.redrawDecorations)
        RedrawTitleBarDecorations();
    if (plan.captionId)
        WorkImage->status = plan.captionId;

    switch (plan.action) {
    case kActionRequestNow:
        // Re-enters OnCaptureRequest with the planned type and no cursor, so the guard checks it
        // again.
        SendMessage(WM_CAPTURE_REQUEST, plan.captureType, 0);
        break;
    case kActionStartCountdown:
        // OnTimer advances the countdown and sends the request when the tick asks for it.
        countdown.Start(plan.countdownSeconds, plan.captureType);
        break;
    case kActionCaptureNow:
        if (plan.screenRectangle) {
            // A screen capture gets its rectangle from ScreenCaptureArea before CaptureNow runs.
            const ScreenArea area = ScreenCaptureArea();
            SetRect(&CurrentCapture.rectangle, area.left, area.top, area.right, area.bottom);
        }
        CaptureNow();
        break;
    case kActionMouseSelection:
        BeginMouseCapture();
        break;
    case kActionForegroundWindow:
        CaptureForegroundWindow();
        break;
    case kActionTitleAndMenu:
        CaptureTitleAndMenu();
        break;
    case kActionButtonAtCursor:
        CaptureButton();
        break;
    case kActionCommandBarAtCursor:
        CaptureCommandBar();
        break;
    case kActionStripReleased: {
        // The pressed slot becomes a capture type. A nonzero return is the request that follows
        // the release.
        const int follow = EndStripPress(CurrentCapture.stripPressed, true,
                                         SnapshotSlotCaptureType(CurrentCapture.pressedSlot), DecorationsHeld(),
                                         DecorationsSuspended);
        DrawSnapshotButtonStrip(CurrentCapture.startWindow);
        if (follow) {
            SendMessage(WM_CAPTURE_REQUEST, follow, 0);
            // The dispatch may have refused it (a region over the program's
            // own menu): nothing runs then to bring the decorations back.
            if (!DecorationsHeld())
                DecorationsSuspended = 0;
        }
        break;
    }
    case kActionStripPressed:
        CurrentCapture.stripPressed = true;
        // Draws the pressed face and records the slot, but only when the cursor is on the strip.
        HitTestSnapshotButtons();
        break;
    case kActionHideProgram:
        // The hidden state is saved to the settings at once.
        RunMode[kRunShowMainWindow] = 0;
        ShowWindow(SW_HIDE);
        WriteAllSettings();
        break;
    case kActionShowProgram:
        BringToFront();
        RunMode[kRunShowMainWindow] = 1;
        break;
    case kActionHelp:
        // Help opens only when the frame is the active window.
        if (::GetActiveWindow() == m_hWnd)
            AfxGetApp()->WinHelp(0, HELP_CONTENTS);
        break;
    case kActionIgnore:
        break;
    }
}

void XMainFrame::OnTimer(UINT_PTR id)
{
    if (id != kTimerId) {
        CMDIFrameWnd::OnTimer(id);
        return;
    }
    // While decorations are suspended, the start window is not updated from the foreground.
    if (!DecorationsSuspended) {
        if (HWND window = TrackForegroundWindow()) {
            CurrentCapture.startWindow = window;
            DrawSnapshotButtonStrip(window);
            DrawTitleBarClock(window);
        }
    }
    if (countdown.Active()) {
        // Advance may ask for a beep, a capture request, or both, on the same tick.
        CaptureCountdown::Tick tick = countdown.Advance();
        if (tick.beep)
            MessageBeep(0);
        if (tick.request)
            SendMessage(WM_CAPTURE_REQUEST, tick.type, 0);
    }
}

// ---- Mouse selection --------------------------------------------------------

bool XMainFrame::FreezeScreen()
{
    // Any earlier picture is freed first, so only one frozen bitmap exists at a time.
    UnfreezeScreen();
    if (!CoverWindow)
        return false;
    // The frozen picture (at most 4 bytes a pixel) is the selection's first
    // large block: without room for it the request is refused.
    if (!RoomToAllocate(uint64_t(ScreenWidth) * uint64_t(ScreenHeight) * 4)) {
        ShowStringMessage(IDS_INSUFFICIENT_MEMORY);
        return false;
    }
    HDC screen = ::GetDC(nullptr);
    HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
    // Each object is created only if the one before it was, so one failure leaves the later ones
    // null.
    frozenScreen = memory ? CreateCompatibleBitmap(screen, ScreenWidth, ScreenHeight) : nullptr;
    bool copied = false;
    if (frozenScreen) {
        HGDIOBJ old = SelectObject(memory, frozenScreen);
        copied = BitBlt(memory, 0, 0, ScreenWidth, ScreenHeight, screen, 0, 0, SRCCOPY) != FALSE;
        // The bitmap is deselected before the memory DC is deleted, so the cover can use it later.
        SelectObject(memory, old);
    }
    if (memory)
        DeleteDC(memory);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (!copied) {
        // A cover without the picture would hide the whole screen.
        UnfreezeScreen();
        return false;
    }
    // The cover shows the picture topmost over the whole screen and takes the foreground.
    SetCoverPicture(frozenScreen);
    ::SetWindowPos(CoverWindow, HWND_TOPMOST, 0, 0, ScreenWidth, ScreenHeight, SWP_SHOWWINDOW);
    ::SetForegroundWindow(CoverWindow);
    return true;
}

void XMainFrame::UnfreezeScreen()
{
    if (CoverWindow)
        ::ShowWindow(CoverWindow, SW_HIDE);
    SetCoverPicture(nullptr);
    if (frozenScreen) {
        DeleteObject(frozenScreen);
        frozenScreen = nullptr;
    }
}

void XMainFrame::BeginMouseCapture()
{
    if (!FreezeScreen()) {
        // Nothing to select on: the request ends here, as if abandoned.
        DecorationsSuspended = 0;
        return;
    }
    selecting = true;
    // If the cursor fails to load, the current cursor stays.
    if (HCURSOR cursor = AfxGetApp()->LoadCursor(SelectionCursorId(CurrentCapture.type)))
        ::SetCursor(cursor);
    // The hook library is told about the left button. Taking the mouse sends the click on the
    // cover to OnLButtonDown.
    PassLeftButtonStatus(1);
    SetCapture();
}

void XMainFrame::EndSelection()
{
    // Cleared before ReleaseCapture: the WM_CAPTURECHANGED it causes then finds selecting false
    // and does not abandon again.
    selecting = false;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    PassLeftButtonStatus(0);
}

void XMainFrame::AbandonMouseCapture()
{
    EndSelection();
    // The cover would otherwise keep showing the stale picture over the
    // whole screen until the next selection.
    UnfreezeScreen();
    // Lets the timer draw the decorations again.
    DecorationsSuspended = 0;
}

void XMainFrame::OnLButtonDown(UINT flags, CPoint point)
{
    // A click during finishing is ignored, because the finishing kinds pump messages.
    if (selecting && !finishingSelection)
        FinishMouseCapture();
    CMDIFrameWnd::OnLButtonDown(flags, point);
}

void XMainFrame::OnCaptureChanged(CWnd* wnd)
{
    // Another window took the mouse (a system dialog, a click elsewhere the
    // system gave away): the click that would end the selection never comes.
    if (selecting && !finishingSelection)
        AbandonMouseCapture();
    CMDIFrameWnd::OnCaptureChanged(wnd);
}

void XMainFrame::FinishMouseCapture()
{
    // The kinds pump messages; requests arriving meanwhile are dropped.
    finishingSelection = true;
    // Region tracks the rectangle, and freehand and picked-button captures run, before the cover
    // is hidden. Picked windows hide the cover themselves.
    switch (CurrentCapture.type) {
    case kCaptureWindow:
    case kCaptureCommandBarPicked:
        FinishPickedWindow();
        break;
    case kCaptureRegion:
        TrackRegionRectangle();
        UnfreezeScreen();
        break;
    case kCaptureFreehand:
        CaptureNow();
        UnfreezeScreen();
        break;
    case kCaptureButtonPicked:
        CaptureButton();
        UnfreezeScreen();
        break;
    default:
        UnfreezeScreen();
        break;
    }
    // Cleared before EndSelection, which sets selecting false before releasing the mouse.
    finishingSelection = false;
    EndSelection();
}

// The window clicked is copied from the frozen picture, as it was when the
// selection began.
void XMainFrame::FinishPickedWindow()
{
    // The cover is hidden and messages are pumped, so the lookup under the cursor finds the real
    // window and not the cover.
    if (CoverWindow)
        ::ShowWindow(CoverWindow, SW_HIDE);
    PumpMessages();
    HWND picked = FindChildWindowUnderCursor();
    // With no window found, the rectangle stays empty and width 0 means no copy.
    RECT rect = {0, 0, 0, 0};
    if (picked)
        ::GetWindowRect(picked, &rect);
    CurrentCapture.rectangle = rect;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HBITMAP copy = nullptr;
    if (frozenScreen && width > 0 && height > 0) {
        HDC screen = ::GetDC(nullptr);
        HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
        copy = CreateCompatibleBitmap(screen, width, height);
        if (from && to && copy) {
            HGDIOBJ oldFrom = SelectObject(from, frozenScreen), oldTo = SelectObject(to, copy);
            // Copies from the frozen picture at the window's screen position. A window at
            // (100,50)–(500,350) gives a 400 × 300 copy from offset 100,50.
            BitBlt(to, 0, 0, width, height, from, rect.left, rect.top, SRCCOPY);
            SelectObject(from, oldFrom);
            SelectObject(to, oldTo);
        }
        if (from) DeleteDC(from);
        if (to) DeleteDC(to);
        ::ReleaseDC(nullptr, screen);
    }
    if (!copy) {
        // Nothing is captured; the selection still ends.
        DecorationsSuspended = 0;
        return;
    }
    WorkImage->width = width;
    WorkImage->height = height;
    // WorkImage takes the bitmap through Attach before the frozen picture is freed.
    WorkImage->bitmap.Attach(copy);
    UnfreezeScreen();
    CaptureNow();
}

// ---- Progress -----------------------------------------------------------------

LRESULT XMainFrame::OnProgress(WPARAM rowDone, LPARAM rowCount)
{
    int percent;
    // Update decides whether to draw and computes the percentage; on false nothing is drawn or
    // posted.
    if (!progress.Update(static_cast<long>(rowDone), static_cast<long>(rowCount), &percent))
        return 0;
    DrawProgress(percent);
    // At 100 the status bar is invalidated so its panes repaint over the bar.
    if (percent >= 100)
        statusBar.Invalidate(TRUE);
    // Loops report from inside one call and may stop short of 100 %: the
    // bar goes when the loop has returned, whatever its last report.
    if (!progressOverPosted)
        progressOverPosted = PostMessage(WM_PROGRESS_OVER) != FALSE;
    return 0;
}

LRESULT XMainFrame::OnProgressOver(WPARAM, LPARAM)
{
    // Clearing the flag and resetting the meter lets the next loop start from nothing.
    progressOverPosted = false;
    progress = ProgressMeter();
    if (statusBar.GetSafeHwnd())
        statusBar.Invalidate(TRUE);
    return 0;
}

void XMainFrame::DrawProgress(int percent)
{
    if (!statusBar.GetSafeHwnd())
        return;
    RECT client;
    statusBar.GetClientRect(&client);
    // A one-pixel edge of the status bar stays unpainted.
    InflateRect(&client, -1, -1);
    HDC dc = ::GetDC(statusBar.m_hWnd);
    // "100%" plus its terminator fits in 8 characters; snprintf truncates anything longer.
    char text[8];
    snprintf(text, sizeof text, "%d%%", percent);
    // Uses the clock's face, height and weight.
    HFONT font = CreateFontA(-ClockFontHeight, 0, 0, 0, ClockFontWeight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                             ClockFontFace);
    HDC textDc = CreateCompatibleDC(dc);
    HGDIOBJ oldFont = SelectObject(textDc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(textDc, text, lstrlenA(text), &size);
    // LayoutProgress returns the right edge of the filled part and the text position from the
    // rectangle, the percentage and the text size.
    ProgressLayout layout = LayoutProgress(client.left, client.top, client.right, client.bottom, percent, size.cx,
                                           size.cy);

    RECT done = client, left = client;
    // Both rectangles share the split edge, so together they cover the client area exactly once.
    done.right = left.left = layout.filledRight;
    HBRUSH doneBrush = CreateSolidBrush(kProgressDone), leftBrush = CreateSolidBrush(kProgressLeft);
    FillRect(dc, &done, doneBrush);
    FillRect(dc, &left, leftBrush);
    DeleteObject(doneBrush);
    DeleteObject(leftBrush);

    // White text on black in a monochrome bitmap, inverted onto the bar.
    HBITMAP mono = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    if (mono) {
        HGDIOBJ oldBitmap = SelectObject(textDc, mono);
        SetTextColor(textDc, RGB(255, 255, 255));
        SetBkColor(textDc, RGB(0, 0, 0));
        TextOutA(textDc, 0, 0, text, lstrlenA(text));
        // XOR leaves the bar where the text bits are black and inverts it under white bits, so the
        // text shows over both fills.
        BitBlt(dc, layout.textX, layout.textY, size.cx, size.cy, textDc, 0, 0, SRCINVERT);
        SelectObject(textDc, oldBitmap);
        DeleteObject(mono);
    }
    SelectObject(textDc, oldFont);
    DeleteDC(textDc);
    DeleteObject(font);
    ::ReleaseDC(statusBar.m_hWnd, dc);
}

// ---- Bring to front and notifications ----------------------------------------

void XMainFrame::BringToFront()
{
    // A minimized frame is restored. A shown frame is only raised, unless the start window is its
    // direct child. Otherwise the frame is shown normally.
    if (IsIconic()) {
        OpenIcon(m_hWnd);
    } else if (RunMode[kRunShowMainWindow] && IsWindowVisible()) {
        if (!CurrentCapture.startWindow || ::GetParent(CurrentCapture.startWindow) != m_hWnd)
            BringWindowToTop();
    } else {
        ShowWindow(SW_SHOWNORMAL);
    }
    SetForegroundWindow();
}

void XMainFrame::OnWindowCloseAll()
{
    // Nothing is closed while a modal dialog over the frame runs.
    if (RefuseWhileDialogRuns())
        return;
    CString text;
    text.LoadString(IDS_ASK_CLOSE_ALL);
    if (MessageBox(text, ApplicationTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        AfxGetApp()->CloseAllDocuments(FALSE);
}

void XMainFrame::OnPaletteChanged(CWnd* focusWnd)
{
    CMDIFrameWnd::OnPaletteChanged(focusWnd);
    CMDIChildWnd* child = MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    // The active view repaints unless it is the window that changed the palette.
    if (view && static_cast<CWnd*>(view) != focusWnd)
        view->Invalidate(FALSE);
}

void XMainFrame::OnWinIniChange(LPCSTR section)
{
    CMDIFrameWnd::OnWinIniChange(section);
    // After a system setting change, the metrics, snapshot-button settings and print library are
    // loaded again.
    LoadScreenMetrics();
    LoadSnapshotButtonSettings();
    ResetPrintLibrary();
}

// The screen changed size or depth: captures measure the new one.
LRESULT XMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    // Only the screen metrics are reloaded; wParam and lParam are not read.
    LoadScreenMetrics();
    return 0;
}

void XMainFrame::OnDevModeChange(LPSTR deviceName)
{
    // Nothing is added to the base-class handling.
    CMDIFrameWnd::OnDevModeChange(deviceName);
}
