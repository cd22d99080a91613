/*
 * Builds the single application object and runs the program around it. The constructor stores the
 * object in a file-scope pointer, and AfxGetApp, AfxGetMainWnd, AfxDefaultOwner and
 * AfxGetInstanceHandle all read that pointer. AfxWinMain runs InitApplication and InitInstance,
 * then either returns ExitInstance's code or enters Run. Run alternates idle work with pumping
 * messages, and each message is first offered to PreTranslateMessage along its window's parent
 * chain. The profile and help paths come from the executable's own path, and every profile read or
 * write goes to that .ini file.
 */
#include "Wnd.h"

#include "Controls.h"
#include "Guarded.h"

#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

CWinApp* theApp = nullptr;

CString ModulePath()
{
    // The buffer starts at MAX_PATH characters and doubles until the whole path fits.
    std::vector<char> buffer(MAX_PATH, '\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return CString();
        // A length of size-1 or more is treated as possibly truncated: a 259-character result in a
        // 260-character buffer retries with 520.
        if (length < buffer.size() - 1)
            return CString(buffer.data(), static_cast<int>(length));
        buffer.resize(buffer.size() * 2, '\0');
    }
}

} // namespace

CWinApp::CWinApp(LPCSTR appName)
{
    theApp = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
    CString path = ModulePath();
    int slash = path.ReverseFind('\\');
    CString folder = path.Left(slash + 1);
    exeName_ = path.Mid(slash + 1);
    int dot = exeName_.ReverseFind('.');
    // A dot at position 0 is kept, so a name like .rc is not emptied.
    if (dot > 0)
        exeName_ = exeName_.Left(dot);
    // Each m_psz pointer is set only after its member string holds its final text, because the
    // pointer refers to that string.
    m_pszExeName = exeName_;
    profileName_ = folder + exeName_ + ".ini";
    m_pszProfileName = profileName_;
    helpPath_ = folder + exeName_ + ".hlp";
    m_pszHelpFilePath = helpPath_;
    // The name comes from the argument, else the AFX_IDS_APP_TITLE string resource, else the
    // executable's name.
    if (appName)
        appName_ = appName;
    else if (!appName_.LoadString(AFX_IDS_APP_TITLE))
        appName_ = exeName_;
    m_pszAppName = appName_;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    // The pointer is cleared only if it still names this object, so a newer application object
    // stays registered.
    if (theApp == this)
        theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }
CWnd* AfxGetMainWnd() { return theApp ? theApp->m_pMainWnd : nullptr; }

HWND AfxDefaultOwner()
{
    CWnd* main = AfxGetMainWnd();
    HWND top = main && main->m_hWnd ? main->m_hWnd : nullptr;
    if (!top) {
        HWND active = ::GetActiveWindow();
        top = active ? ::GetAncestor(active, GA_ROOTOWNER) : nullptr;
    }
    // The last active popup of the top window is used, so a message box sits over an open dialog
    // rather than behind it.
    return top ? ::GetLastActivePopup(top) : nullptr;
}
HINSTANCE AfxGetInstanceHandle() { return theApp ? theApp->m_hInstance : ::GetModuleHandleA(nullptr); }

void CWinApp::SetProfileName(LPCSTR path)
{
    profileName_ = path;
    // The pointer must follow the string, because all profile calls read m_pszProfileName.
    m_pszProfileName = profileName_;
}

// The message loop

int CWinApp::ExitInstance()
{
    if (m_pDocManager)
        m_pDocManager->SaveRecentFileList();
    // exitCode_ holds WM_QUIT's wParam, or -1 after a GetMessage error.
    return static_cast<int>(exitCode_);
}

BOOL CWinApp::PumpMessage()
{
    MSG msg{};
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    // GetMessage gives 0 for WM_QUIT and -1 on error, and both end the loop.
    if (got == 0 || got == -1) {
        exitCode_ = got == 0 ? msg.wParam : static_cast<WPARAM>(-1);
        return FALSE;
    }
    // The message is copied before dispatch so that Run can classify it after its handlers have
    // run.
    lastMessage_ = msg;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(const MSG* msg)
{
    const UINT kSystemTimer = 0x0118;   // the caret's blink
    // Paint and caret-blink messages do not restart idle processing; if they did, each one would
    // trigger another round of idle updates.
    if (msg->message == WM_PAINT || msg->message == kSystemTimer)
        return FALSE;
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        // A mouse move of the same kind at the same point as the previous one counts as no
        // activity, so a second WM_MOUSEMOVE at (10,20) returns FALSE.
        bool same = msg->message == lastMouseMessage_ && msg->pt.x == lastMousePoint_.x &&
                    msg->pt.y == lastMousePoint_.y;
        lastMouseMessage_ = msg->message;
        lastMousePoint_ = msg->pt;
        return same ? FALSE : TRUE;
    }
    return TRUE;
}

int CWinApp::Run()
{
    // idleCount goes back to 0 after real activity, so OnIdle(0) refreshes the command UI after
    // each burst of messages.
    LONG idleCount = 0;
    bool idle = true;
    MSG peeked{};
    for (;;) {
        // A message's or the idle time's work that fails for want of memory
        // (outside any window procedure: message filters, idle updates)
        // fails alone; the loop goes on.
        while (idle && !::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            // When OnIdle returns FALSE, or its guarded call fails, idling stops until an activity
            // message sets idle again.
            if (!KfGuarded(FALSE, [&] { return OnIdle(idleCount++); }))
                idle = false;
        }
        do {
            // A failed pump counts as TRUE, so only WM_QUIT or a GetMessage error leaves the loop.
            if (!KfGuarded(TRUE, [&] { return PumpMessage(); }))
                return ExitInstance();
            if (IsIdleMessage(&lastMessage_)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG count)
{
    // Count 0 updates command UI and asks for another call; count 1 frees temporary objects and
    // returns FALSE; counts above 1 do nothing.
    if (count == 0) {
        CWnd* main = m_pMainWnd;
        if (main && main->m_hWnd && main->IsWindowVisible()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            // Only windows with permanent objects get the update, down through every level.
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    if (count == 1) {
        // Wrappers returned by FromHandle are freed here, so none may be kept past an idle pass.
        CWnd::DeleteTempMap();
        KfDeleteTempGdiObjects();
        KfDeleteTempMenus();
        KfDeleteTempImageLists();
    }
    return FALSE;
}

// Offered to the window the message is for and its parents (owners for
// popups) up to the main window, then to the main window if it was not on
// that way.
BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    bool mainSeen = false;
    // GetParent yields the owner for popups, so the walk follows ownership as well.
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(window)) {
            if (wnd->PreTranslateMessage(msg))
                return TRUE;
        }
        if (window == main) {
            mainSeen = true;
            break;
        }
    }
    // Thread messages with no window are never offered to the main window.
    if (main && !mainSeen && msg->hwnd)
        return m_pMainWnd->PreTranslateMessage(msg);
    return FALSE;
}

// Resources and profile

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
HICON CWinApp::LoadIcon(LPCSTR name) const { return ::LoadIconA(AfxGetResourceHandle(), name); }
HCURSOR CWinApp::LoadCursor(UINT id) const { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
HCURSOR CWinApp::LoadCursor(LPCSTR name) const { return ::LoadCursorA(AfxGetResourceHandle(), name); }

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const
{
    // A null default becomes an empty string.
    const char* fallback = defaultValue ? defaultValue : "";
    // A value that filled the buffer may have been cut: read again larger.
    for (DWORD size = 256; size <= (1u << 20); size *= 4) {
        std::vector<char> buffer(size, '\0');
        DWORD length = ::GetPrivateProfileStringA(section, entry, fallback, buffer.data(), size, m_pszProfileName);
        // A truncated value comes back as size-1 or size-2 characters, so a shorter length means
        // the value fit. Sizes go 256, 1K, 4K and up to 1M.
        if (length < size - 2)
            return CString(buffer.data(), static_cast<int>(length));
    }
    // A value still cut off at 1M returns the default rather than a partial value.
    return CString(fallback);
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const
{
    return ::GetPrivateProfileIntA(section, entry, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    return ::WritePrivateProfileStringA(section, entry, value, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    CString text;
    // The number is stored as decimal text, which GetProfileInt reads back.
    text.Format("%d", value);
    return WriteProfileString(section, entry, text);
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command)
{
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ::WinHelpA(owner, m_pszHelpFilePath, command, data);
}

// Standard commands

void CWinApp::OnAppExit()
{
    // WM_CLOSE lets the main window's own close handling decide; with no main window, quit code 0
    // is posted directly.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        ::PostQuitMessage(0);
}

void CWinApp::OnHelpFinder() { WinHelp(0, HELP_FINDER); }

// Message boxes

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    // Without an icon of its own a box gets the usual one for its buttons.
    if ((type & MB_ICONMASK) == 0) {
        UINT buttons = type & MB_TYPEMASK;
        // Yes/No boxes get a question mark and others an exclamation mark, so MB_OKCANCEL gets an
        // exclamation mark.
        type |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    CWinApp* app = AfxGetApp();
    HWND owner = AfxDefaultOwner();
    // A disabled owner, such as one behind a modal dialog, is dropped so the box is not parented
    // to it.
    if (owner && !::IsWindowEnabled(owner))
        owner = nullptr;
    LPCSTR title = app && app->m_pszAppName ? app->m_pszAppName : "";
    return ::MessageBoxA(owner, text ? text : "", title, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(textId);
    // A help id of UINT(-1) selects the text's own resource id.
    return AfxMessageBox(text, type, helpId == UINT(-1) ? textId : helpId);
}

// Start

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is nothing to run, and -1 is returned.
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine;
    app->m_nCmdShow = show;
    ::InitCommonControls();
    // If InitApplication fails, InitInstance is not called. On failure any main window already
    // made is destroyed before ExitInstance's code is returned.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

// The entry point of framework programs. It sits beside the application
// class so that every program with one links it (a test program's own main
// simply leaves it unused).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    return AfxWinMain(instance, previous, commandLine, show);
}
