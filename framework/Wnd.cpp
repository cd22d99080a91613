/*
 * Binds window handles to CWnd objects through a permanent map and a temporary map, and sends
 * every bound window's messages through one window procedure. CreateEx opens a creation scope that
 * installs a thread CBT hook. At the first window creation the hook attaches the waiting object
 * and subclasses the window, so even its earliest messages reach the object. KfWindowProcedure
 * finds the object, records the current message for the thread, calls WindowProc under a guard,
 * and after WM_NCDESTROY restores the old procedure and detaches. SubclassWindow binds windows
 * that already exist, and the destructor unbinds and destroys a window still bound.
 */
#include "Wnd.h"

#include "Guarded.h"
#include "HandleMap.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These wrappers set m_hWnd without Attach, so they never enter the permanent map and their
// destructors destroy nothing.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

const char kKfDefaultWindowClass[] = "KfWnd";

const KfMessageMap* CWnd::GetThisMessageMap()
{
    // The table holds only its terminating entry and chains to CCmdTarget's table.
    static const KfMessageEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const KfMessageMap map = {&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

const KfMessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The message each framework window is handling, innermost last.
thread_local MSG currentMessage{};

// The object waiting for its window while a creation scope is open, and
// the hook that binds them at the window's first moment.
thread_local CWnd* objectAwaitingWindow = nullptr;
thread_local HHOOK creationHook = nullptr;
// The nesting count means the hook is installed by the outermost scope and removed only when the
// last scope closes.
thread_local int creationDepth = 0;

void RegisterDefaultClass()
{
    // Registration is remembered for the whole process, not per thread.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));   // the arrow
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kKfDefaultWindowClass;
    // A class that already exists counts as registered.
    registered = ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

const MSG* AfxGetCurrentMessage() { return &currentMessage; }

MSG& KfCurrentMessageRecord() { return currentMessage; }

KfCreationScope::KfCreationScope(CWnd* wnd)
{
    // The hook covers only the calling thread.
    if (creationDepth++ == 0)
        creationHook = ::SetWindowsHookExA(WH_CBT, KfCreationHook, nullptr, ::GetCurrentThreadId());
    // The previous waiting object is saved and restored, so a scope nested inside another puts
    // back whatever the outer one was still waiting for.
    previous_ = objectAwaitingWindow;
    objectAwaitingWindow = wnd;
}

KfCreationScope::~KfCreationScope()
{
    objectAwaitingWindow = previous_;
    if (--creationDepth == 0 && creationHook) {
        ::UnhookWindowsHookEx(creationHook);
        creationHook = nullptr;
    }
}

// The waiting object is replaced without changing the nesting count or the saved value.
void KfCreationScope::Await(CWnd* wnd) { objectAwaitingWindow = wnd; }

LRESULT CALLBACK KfCreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && objectAwaitingWindow) {
        CWnd* wnd = objectAwaitingWindow;
        objectAwaitingWindow = nullptr;   // only the outermost new window is ours
        // A binding that fails is contained, and the hook chain still runs.
        KfGuarded([&] { wnd->BindCreatedWindow(reinterpret_cast<HWND>(wParam)); });
    }
    return ::CallNextHookEx(creationHook, code, wParam, lParam);
}

LRESULT CALLBACK KfWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = KfPermanentWindows().Find(window);
    // A window no longer in the map, for example after FinishDestroyed, gets default handling.
    if (!wnd)
        return ::DefWindowProcA(window, message, wParam, lParam);
    // The record is saved and restored around the call, so a nested SendMessage inside a handler
    // leaves the outer message in place for Default.
    MSG saved = currentMessage;
    currentMessage.hwnd = window;
    currentMessage.message = message;
    currentMessage.wParam = wParam;
    currentMessage.lParam = lParam;
    // A handler that fails for want of memory fails its message alone; a
    // window whose creation fails so is not made.
    const LRESULT failed = message == WM_CREATE ? -1 : 0;
    LRESULT result = KfGuarded(failed, [&] { return wnd->WindowProc(message, wParam, lParam); });
    // Teardown happens only after WindowProc, so WM_NCDESTROY handlers still see a bound object.
    if (message == WM_NCDESTROY)
        wnd->FinishDestroyed(window);
    currentMessage = saved;
    return result;
}

void CWnd::BindCreatedWindow(HWND window)
{
    Attach(window);
    // PreSubclassWindow runs while the window still has its original procedure.
    PreSubclassWindow();
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KfWindowProcedure)));
    // If the window already used KfWindowProcedure, m_pfnSuper is left unchanged, so DefWindowProc
    // never calls back into the same procedure.
    if (previous != &KfWindowProcedure)
        m_pfnSuper = previous;
}

// After WM_NCDESTROY: the handle is dead, give the window back its own
// procedure for anything still in flight and let the object go.
void CWnd::FinishDestroyed(HWND window)
{
    // A handle that no longer matches means the object was detached or rebound, so nothing is
    // done.
    if (m_hWnd != window)
        return;
    if (m_pfnSuper)
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // PostNcDestroy comes last because it may delete this object.
    PostNcDestroy();
}

CWnd::~CWnd()
{
    // Teardown runs only if this object is the one mapped to the handle.
    if (m_hWnd && KfPermanentWindows().Find(m_hWnd) == this) {
        // Too late for a derived class's handlers: the window dies quietly.
        HWND window = m_hWnd;
        if (m_pfnSuper)
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        // The object is detached before DestroyWindow, so destruction messages go to the old
        // procedure and not to a half-destroyed object.
        Detach();
        ::DestroyWindow(window);
    }
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    if (CWnd* permanent = KfPermanentWindows().Find(window))
        return permanent;
    // A temporary wrapper lasts until DeleteTempMap, which runs on the second idle pass.
    return KfTemporaryWindows().Get(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) { return window ? KfPermanentWindows().Find(window) : nullptr; }

void CWnd::DeleteTempMap() { KfTemporaryWindows().Clear(); }

BOOL CWnd::Attach(HWND window)
{
    // A null handle or an object already bound is refused.
    if (!window || m_hWnd)
        return FALSE;
    m_hWnd = window;
    KfPermanentWindows().Add(window, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window)
        KfPermanentWindows().Remove(window, this);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass) {
        RegisterDefaultClass();
        cs.lpszClass = kKfDefaultWindowClass;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    if (m_hWnd)
        return FALSE;   // one object, one window
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        // A refusal still calls PostNcDestroy, as if a window had been destroyed, so self-deleting
        // classes free themselves.
        PostNcDestroy();
        return FALSE;
    }
    HWND made;
    {
        // The scope closes right after CreateWindowEx returns, which removes the hook when no
        // outer scope is open.
        KfCreationScope scope(this);
        made = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    // A window refused in WM_NCCREATE or WM_CREATE is already destroyed
    // (and this object told so through PostNcDestroy).
    return made != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    // The rect {10,20,110,70} becomes x 10, y 20, width 100, height 50.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    // Create always adds WS_CHILD and passes the context as the creation parameter.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND window)
{
    // A window already bound to an object is refused.
    if (!window || !::IsWindow(window) || KfPermanentWindows().Find(window) || !Attach(window))
        return FALSE;
    PreSubclassWindow();
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KfWindowProcedure)));
    if (previous != &KfWindowProcedure)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure is restored before detaching, so later messages stop reaching this object.
    if (m_pfnSuper && m_hWnd)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window chains to its previous procedure; any other window gets the system
    // default.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Default relies on the thread's current-message record, which KfWindowProcedure sets only
    // while a handler runs.
    return DefWindowProc(currentMessage.message, currentMessage.wParam, currentMessage.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

namespace {

void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    // Children are visited in Z order, and each child's own children are visited before its next
    // sibling when deep is set.
    for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // With onlyPermanent set, children without a bound object get nothing, but their children
        // are still visited.
        if (!onlyPermanent)
            ::SendMessageA(child, message, wParam, lParam);
        else if (CWnd* wnd = CWnd::FromHandlePermanent(child))
            wnd->SendMessage(message, wParam, lParam);
        if (deep)
            SendToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep, onlyPermanent);
}

// Frames derive from CWnd alone, so a frame's CWnd address is its own.
CFrameWnd* CWnd::GetParentFrame() const
{
    // Each step goes through FromHandle, so parents that are not permanent get temporary wrappers.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(parent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    // The walk starts at the window itself if it is a frame and climbs to the outermost frame,
    // giving null when there is none.
    const CWnd* frame = IsFrameWnd() ? this : reinterpret_cast<const CWnd*>(GetParentFrame());
    while (frame) {
        const CWnd* outer = reinterpret_cast<const CWnd*>(frame->GetParentFrame());
        if (!outer)
            break;
        frame = outer;
    }
    return reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(frame));
}
