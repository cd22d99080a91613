// The main frame's creation, bars, notification-area icon and status panes.
// The capture messages it receives are handled in MainFrameDispatch.cpp.
#include "MainFrame.h"

#include <cstdio>

#include "../../../hook/Kapthook.h"
#include "AppServices.h"
#include "ComCtlVersion.h"
#include "CommandBars.h"
#include "DisplayImage.h"
#include "DocumentCalls.h"
#include "ExplorerBarCalls.h"
#include "Settings.h"
#include "TitleBarDecorations.h"
#include "resource.h"

namespace {

// The property a second start looks for on top-level windows to find this instance; it carries the
// same name as the instance mutex in CaptureApp.cpp.
const char kWindowProperty[] = "Kaptura";
// The frame's one timer: set in OnCreate and killed in OnDestroy, so it ticks only while the
// window exists.
const UINT kTimerId = 1;
const UINT kTimerMilliseconds = 100;
// The rebar and the plain toolbar share this id, because only one of them is ever made.
const UINT kToolBarId = 0xE800;
const UINT kStatusBarId = 0xE801;

// Pane 0 is the separator that CreateStatusBar stretches and OnUpdateImageSize fills with the
// image name; each of the other ids has its own update handler in the message map.
const UINT kIndicators[] = {
    ID_SEPARATOR, ID_INDICATOR_IMAGE_SIZE, ID_INDICATOR_IMAGE_DEPTH, ID_INDICATOR_IMAGE_TIME,
    ID_INDICATOR_DOC_COUNT};

// The time text, a blank and the date text of a time stamp.
CString FormatImageTime(int32_t stamp)
{
    // FormatTimeStamp fills both strings, and they are joined time first, so the pane shows the
    // time, a blank, then the date.
    CString date, time;
    FormatTimeStamp(stamp, date, time);
    return time + " " + date;
}

}  // namespace

IMPLEMENT_DYNAMIC(XMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(XMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_CAPTURE_TRAY, OnTrayNotify)
    ON_MESSAGE(WM_BRING_FORWARD, OnBringForward)
    ON_COMMAND(ID_VIEW_KAPTURA_EXPLORER, OnViewExplorer)
    ON_UPDATE_COMMAND_UI(ID_VIEW_KAPTURA_EXPLORER, OnUpdateViewExplorer)
    ON_COMMAND(ID_TRAY_OPEN, OnTrayOpen)
    ON_COMMAND(ID_TRAY_HIDE, OnTrayHide)
    ON_COMMAND(ID_TRAY_REMOVE_ICON, OnTrayRemoveIcon)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ALL, OnUpdateWindowCloseAll)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_IMAGE_SIZE, OnUpdateImageSize)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_IMAGE_DEPTH, OnUpdateImageDepth)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_IMAGE_TIME, OnUpdateImageTime)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_DOC_COUNT, OnUpdateDocumentCount)
    // Capture dispatch.
    ON_MESSAGE(WM_CAPTURE_REQUEST, OnCaptureRequest)
    ON_MESSAGE(WM_CAPTURE_PROGRESS, OnProgress)
    ON_MESSAGE(WM_PROGRESS_OVER, OnProgressOver)
    ON_MESSAGE(WM_CAPTURE_HOTKEY, OnHotkey)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_PALETTECHANGED()
    ON_WM_WININICHANGE()
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_WM_DEVMODECHANGE()
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, OnWindowCloseAll)
    // The session's end and the shell's restart (MainFrameSession.cpp).
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_REGISTERED_MESSAGE(WM_TASKBAR_CREATED, OnTaskbarCreated)
END_MESSAGE_MAP()

XMainFrame::XMainFrame()
{
    // A zero cbSize is the mark of no icon added; RemoveTrayIcon tests it, so this must run before
    // any removal.
    ZeroMemory(&trayIcon, sizeof trayIcon);
}

// The rebar is owned by the frame, and the frozen screen is a GDI object that must be released
// here.
XMainFrame::~XMainFrame()
{
    delete coolBar;
    if (frozenScreen)
        DeleteObject(frozenScreen);
}

// LoadFrame is passed FWS_ADDTOTITLE, so it is taken off here before the window is made.
BOOL XMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The title stays the application title whatever document is active.
    cs.style &= ~FWS_ADDTOTITLE;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// The notify flag is ignored; bars with any id from 0 to 0xFFFF are laid out, and the MDI client
// gets the space left.
void XMainFrame::RecalcLayout(BOOL)
{
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

// The instance property is set last, so a second start finds this window only once every bar
// exists. Returning -1 makes LoadFrame fail.
int XMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The plain toolbar is tried only when the rebar is refused; a status bar or explorer bar that
    // fails stops the whole creation.
    if ((!CreateCoolBar() && !CreatePlainToolBar()) || !CreateStatusBar() || !CreateExplorerBar())
        return -1;
    if (RunMode[kRunTrayIcon])
        AddTrayIcon();
    ShowExplorerBar(Session[kSessionExplorerShown] != 0);
    // Any non-null value will do, because a null property reads as absent to the lookup.
    SetProp(kWindowProperty, reinterpret_cast<HANDLE>(1));
    SetTimer(kTimerId, kTimerMilliseconds);
    return 0;
}

bool XMainFrame::CreateCoolBar()
{
    // A common-controls version of 470 or below gets no rebar, and OnCreate falls back to the
    // plain toolbar.
    comctlVersion = ComCtlVersion();
    if (comctlVersion <= 470)
        return false;
    coolBar = new CMyCoolBar;
    if (!coolBar->Create(this, kCoolBarWindowStyle, CBRS_ALIGN_TOP, kToolBarId)) {
        // Should the rebar fail after all, the plain toolbar serves.
        delete coolBar;
        coolBar = nullptr;
        return false;
    }
    coolBar->SetBandColours(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE));
    // The menu bar takes its items from the frame's menu. That menu stays on the frame until
    // FinishMenuBar removes it.
    coolBar->MenuBar().LoadFrameMenu();
    menuManager.AttachFrame(m_hWnd);
    menuManager.LoadToolbarImages(IDR_MAIN_TOOLBAR);
    return true;
}

// Called once LoadFrame has returned, and only when a rebar with a menu bar exists.
void XMainFrame::FinishMenuBar()
{
    if (coolBar && coolBar->MenuBar().m_hWnd)
        coolBar->MenuBar().RemoveFrameMenuNow();
}

// Keys the menu bar takes are consumed here, before the frame's accelerators or MDI translation
// see them.
BOOL XMainFrame::PreTranslateMessage(MSG* msg)
{
    if (coolBar && coolBar->MenuBar().m_hWnd && coolBar->MenuBar().FilterFrameKey(msg))
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

bool XMainFrame::CreatePlainToolBar()
{
    if (!toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kToolBarId) ||
        !toolBar.LoadToolBar(IDR_MAIN_TOOLBAR))
        return false;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolBar);
    return true;
}

bool XMainFrame::CreateStatusBar()
{
    if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
        !statusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return false;
    UINT id, style;
    int width;
    statusBar.GetPaneInfo(0, id, style, width);
    // The stretch style makes the name pane take all the width the fixed panes leave.
    statusBar.SetPaneInfo(0, id, SBPS_STRETCH, width);
    return true;
}

bool XMainFrame::CreateExplorerBar()
{
    return explorerBar.Create(this, IDD_EXPLORER_BAR, CBRS_LEFT | CBRS_SIZE_DYNAMIC, IDW_EXPLORER_BAR) != FALSE;
}

void XMainFrame::ShowExplorerBar(bool show)
{
    ShowControlBar(&explorerBar, show, FALSE);
}

// A disabled frame means a modal dialog owns it. The user is told, and true makes the caller stop.
bool XMainFrame::RefuseWhileDialogRuns()
{
    if (::IsWindowEnabled(m_hWnd))
        return false;
    ShowStringMessage(IDS_CLOSE_DIALOG_FIRST);
    return true;
}

void XMainFrame::OnClose()
{
    if (RefuseWhileDialogRuns())
        return;
    SaveExplorerSelection();
    // The property is taken off first, so a second start does not send WM_BRING_FORWARD to a frame
    // that is going away.
    RemoveProp(kWindowProperty);
    // The handle is copied because after the base OnClose the frame object may already be
    // destroyed.
    const HWND window = m_hWnd;
    CMDIFrameWnd::OnClose();
    // Closing was cancelled at a save prompt: a second start must still
    // find this instance.
    if (::IsWindow(window))
        ::SetPropA(window, kWindowProperty, reinterpret_cast<HANDLE>(1));
}

void XMainFrame::OnDestroy()
{
    // The timer and the tray icon are released while m_hWnd is still valid.
    KillTimer(kTimerId);
    RemoveTrayIcon();
    CMDIFrameWnd::OnDestroy();
}

void XMainFrame::OnSysColorChange()
{
    // Only the rebar keeps colours of its own; the plain toolbar follows the
    // system by itself.
    CMDIFrameWnd::OnSysColorChange();
    if (coolBar)
        coolBar->SetBandColours(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE));
}

void XMainFrame::AddTrayIcon()
{
    // Setting cbSize also marks the icon as added for RemoveTrayIcon. The shell reports mouse
    // events as WM_CAPTURE_TRAY with the mouse message in lParam.
    trayIcon.cbSize = sizeof trayIcon;
    trayIcon.hWnd = m_hWnd;
    trayIcon.uID = IDR_MAINFRAME;
    trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon.uCallbackMessage = WM_CAPTURE_TRAY;
    trayIcon.hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    // The tip is cut to the size of szTip.
    lstrcpynA(trayIcon.szTip, ApplicationTitle, sizeof trayIcon.szTip);
    Shell_NotifyIconA(NIM_ADD, &trayIcon);
}

void XMainFrame::RemoveTrayIcon()
{
    if (trayIcon.cbSize)
        Shell_NotifyIconA(NIM_DELETE, &trayIcon);
    // A restarted shell does not get it back either.
    trayIcon.cbSize = 0;
}

// Only a right-button release (a popup at the cursor) and a double-click (the first item run at
// once) are acted on. The loaded menu is destroyed on every path.
LRESULT XMainFrame::OnTrayNotify(WPARAM, LPARAM mouseMessage)
{
    if (mouseMessage != WM_RBUTTONUP && mouseMessage != WM_LBUTTONDBLCLK)
        return 0;
    HMENU menu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu)
            DestroyMenu(menu);
        return 0;
    }
    if (mouseMessage == WM_RBUTTONUP) {
        // The first item is drawn as the default, and it is the one a double-click runs.
        SetMenuDefaultItem(popup, 0, TRUE);
        POINT cursor;
        GetCursorPos(&cursor);
        // The frame must be in the foreground, or the popup does not close when the user clicks
        // elsewhere.
        SetForegroundWindow();
        TrackPopupMenu(popup, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    } else {
        SendMessage(WM_COMMAND, GetMenuItemID(popup, 0), 0);
    }
    DestroyMenu(menu);
    return 1;
}

void XMainFrame::OnViewExplorer()
{
    // The state is kept in Session, and OnCreate shows or hides the bar from it at the next start.
    Session[kSessionExplorerShown] = !Session[kSessionExplorerShown];
    ShowExplorerBar(Session[kSessionExplorerShown] != 0);
}

void XMainFrame::OnUpdateViewExplorer(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(Session[kSessionExplorerShown] != 0);
}

void XMainFrame::OnTrayOpen()
{
    BringToFront();
    // Value 1 is what ShowMainFrameAsRunModeSays requires to show the frame at start, so opening
    // from the tray keeps it visible.
    RunMode[kRunShowMainWindow] = 1;
}

// A second start sends this with SendMessageTimeout, and the return answers its wait.
LRESULT XMainFrame::OnBringForward(WPARAM, LPARAM)
{
    BringToFront();
    return 0;
}

void XMainFrame::OnTrayHide()
{
    // Zero makes the next start run in the background as well.
    RunMode[kRunShowMainWindow] = 0;
    ShowWindow(SW_HIDE);
}

void XMainFrame::OnTrayRemoveIcon()
{
    // RunMode keeps the icon on: it comes back at the next start.
    RemoveTrayIcon();
}

void XMainFrame::OnUpdateWindowCloseAll(CCmdUI* cmdUI)
{
    // Close All is enabled only while at least one image document is open.
    cmdUI->Enable(OpenImageDocumentCount() > 0);
}

void XMainFrame::OnUpdateImageSize(CCmdUI* cmdUI)
{
    DisplayImage* image = GetActiveTopImage();
    // With no active image, the name pane is cleared as well as the indicator being disabled.
    if (!image) {
        statusBar.SetPaneText(0, "");
        cmdUI->Enable(FALSE);
        return;
    }
    char text[64];
    // An image 640 wide and 480 high shows as "640w x 480h".
    snprintf(text, sizeof text, "%dw x %dh", static_cast<int>(image->width), static_cast<int>(image->height));
    cmdUI->SetText(text);
    statusBar.SetPaneText(0, image->name);
    cmdUI->Enable(TRUE);
}

void XMainFrame::OnUpdateImageDepth(CCmdUI* cmdUI)
{
    DisplayImage* image = GetActiveTopImage();
    if (!image) {
        cmdUI->Enable(FALSE);
        return;
    }
    char text[64];
    uint32_t colors = image->GetPaletteSize();
    // A palette size of 0 is treated as true colour. An 8-bit image with 256 entries shows "8-bit,
    // 256 colors".
    if (colors)
        snprintf(text, sizeof text, "%d-bit, %u colors", image->bitCount, static_cast<unsigned>(colors));
    else
        snprintf(text, sizeof text, "%d-bit, 16.8M colors", image->bitCount);
    cmdUI->SetText(text);
    cmdUI->Enable(TRUE);
}

void XMainFrame::OnUpdateImageTime(CCmdUI* cmdUI)
{
    DisplayImage* image = GetActiveTopImage();
    // With no image, the text is empty but the pane stays enabled.
    cmdUI->SetText(image ? static_cast<LPCSTR>(FormatImageTime(image->timeStamp)) : "");
    cmdUI->Enable(TRUE);
}

void XMainFrame::OnUpdateDocumentCount(CCmdUI* cmdUI)
{
    char text[16];
    // Zero-padded to three digits: 7 documents show as "007".
    snprintf(text, sizeof text, "%03d", OpenImageDocumentCount());
    cmdUI->SetText(text);
    cmdUI->Enable(TRUE);
}

// Null when there is no main window or it is not an XMainFrame; otherwise it is whatever
// TopImageOfChildFrame gives for the active MDI child.
DisplayImage* GetActiveTopImage()
{
    CWnd* main = AfxGetMainWnd();
    XMainFrame* frame = main ? DYNAMIC_DOWNCAST(XMainFrame, main) : nullptr;
    if (!frame)
        return nullptr;
    return TopImageOfChildFrame(frame->MDIGetActive());
}
