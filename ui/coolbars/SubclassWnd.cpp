/*
 * Chains any number of hook objects on one window behind one shared window procedure. For each
 * window, CHookWindowMap holds the most recently attached hook, and each hook's m_pNext leads to
 * the one attached before it. HookedWindowProcedure hands every message to the first hook. The
 * base WindowProc passes it down the chain, ending at the procedure the window had before hooking.
 * When the last hook leaves after another subclass was set on top, the window goes into
 * PassThrough so the shared procedure keeps forwarding.
 */
#include "SubclassWnd.h"

#include <map>

#include "Guarded.h"
#include "Wnd.h"

IMPLEMENT_DYNAMIC(CSubclassWnd, CObject)

namespace {

LRESULT CALLBACK HookedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Maps each window to its newest hook. An entry exists only while the window has at least one
// hook.
std::map<HWND, CSubclassWnd*>& FirstHooks()
{
    static std::map<HWND, CSubclassWnd*> map;
    return map;
}

// Windows whose last hook left while another subclass sat on top of the
// shared procedure: that subclass still calls it, which passes the
// messages on to the procedure from before the hooks.
std::map<HWND, WNDPROC>& PassThrough()
{
    static std::map<HWND, WNDPROC> map;
    return map;
}

WNDPROC CurrentProcedure(HWND window)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
}

void SetProcedure(HWND window, WNDPROC procedure)
{
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

// The framework code a hook calls sees the hooked message as the current one.
class CurrentMessageScope {
public:
    // Swaps the framework's current-message record for the hooked message and restores it on exit,
    // so a message sent while another is handled leaves the outer record intact.
    CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : record(KfCurrentMessageRecord()), saved(record)
    {
        record.hwnd = window;
        record.message = message;
        record.wParam = wParam;
        record.lParam = lParam;
    }
    ~CurrentMessageScope() { record = saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG& record;
    MSG saved;
};

// No exception may leave a window procedure, so any exception is reported as out of memory and the
// message returns 0.
LRESULT CALLBACK HookedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
try {
    CurrentMessageScope scope(window, message, wParam, lParam);
    CSubclassWnd* first = CHookWindowMap::Lookup(window);
    if (!first) {
        auto passing = PassThrough().find(window);
        WNDPROC next = passing != PassThrough().end() ? passing->second : nullptr;
        // WM_NCDESTROY is the window's last message, so its pass-through entry is dropped here.
        if (message == WM_NCDESTROY && passing != PassThrough().end())
            PassThrough().erase(passing);
        return next ? ::CallWindowProcA(next, window, message, wParam, lParam)
                    : ::DefWindowProcA(window, message, wParam, lParam);
    }
    // The saved procedure is read first because detaching clears m_pOldWndProc. All hooks leave
    // before the window's own procedure sees its last message.
    if (message == WM_NCDESTROY) {
        WNDPROC saved = first->m_pOldWndProc;
        CHookWindowMap::RemoveAll(window);
        return ::CallWindowProcA(saved, window, message, wParam, lParam);
    }
    return first->WindowProc(message, wParam, lParam);
} catch (...) {
    KfReportOutOfMemory();
    return 0;
}

} // namespace

CSubclassWnd::~CSubclassWnd() { Attach(nullptr); }

// Re-attaching to the same window moves the hook to the front of its chain. Passing null detaches
// the hook.
BOOL CSubclassWnd::Attach(HWND window)
{
    if (window) {
        if (m_hWnd)
            CHookWindowMap::Remove(this);
        m_hWnd = window;
        CHookWindowMap::Add(window, this);
    } else if (m_hWnd) {
        CHookWindowMap::Remove(this);
        m_pOldWndProc = nullptr;
    }
    m_hWnd = window;
    return TRUE;
}

// Hooks that override WindowProc call this for messages they don't handle.
LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext)
        return m_pNext->WindowProc(message, wParam, lParam);
    if (m_pOldWndProc)
        return ::CallWindowProcA(m_pOldWndProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Re-sends the current message down the chain from this hook, past this hook's own override.
LRESULT CSubclassWnd::Default()
{
    const MSG* current = AfxGetCurrentMessage();
    return CSubclassWnd::WindowProc(current->message, current->wParam, current->lParam);
}

// Hooks A then B on one window give B → A, and both carry the same saved procedure. Only the first
// hook installs HookedWindowProcedure.
void CHookWindowMap::Add(HWND window, CSubclassWnd* hook)
{
    auto& map = FirstHooks();
    auto found = map.find(window);
    CSubclassWnd* first = found != map.end() ? found->second : nullptr;
    hook->m_pNext = first;
    map[window] = hook;
    if (first) {
        hook->m_pOldWndProc = first->m_pOldWndProc;
        return;
    }
    auto passing = PassThrough().find(window);
    if (passing != PassThrough().end()) {
        // The shared procedure is still called from below a foreign subclass.
        hook->m_pOldWndProc = passing->second;
        PassThrough().erase(passing);
        return;
    }
    hook->m_pOldWndProc = CurrentProcedure(window);
    SetProcedure(window, HookedWindowProcedure);
}

void CHookWindowMap::Remove(CSubclassWnd* hook)
{
    auto& map = FirstHooks();
    auto found = map.find(hook->m_hWnd);
    if (found == map.end())
        return;
    if (found->second == hook) {
        if (hook->m_pNext) {
            found->second = hook->m_pNext;
        } else {
            map.erase(found);
            // Restoring the procedure under a later subclass would cut that subclass off, so the
            // shared procedure stays and forwards through PassThrough instead.
            if (CurrentProcedure(hook->m_hWnd) == HookedWindowProcedure)
                SetProcedure(hook->m_hWnd, hook->m_pOldWndProc);
            else if (::IsWindow(hook->m_hWnd))
                PassThrough()[hook->m_hWnd] = hook->m_pOldWndProc;
        }
    } else {
        // A hook further down is unlinked by walking from the first. A hook not in the chain
        // changes nothing.
        CSubclassWnd* before = found->second;
        while (before->m_pNext && before->m_pNext != hook)
            before = before->m_pNext;
        if (before->m_pNext == hook)
            before->m_pNext = hook->m_pNext;
    }
    hook->m_pNext = nullptr;
}

void CHookWindowMap::RemoveAll(HWND window)
{
    while (CSubclassWnd* first = Lookup(window))
        first->Attach(nullptr);
}

CSubclassWnd* CHookWindowMap::Lookup(HWND window)
{
    auto& map = FirstHooks();
    auto found = map.find(window);
    return found != map.end() ? found->second : nullptr;
}

// Counts hooked windows, not hooks.
int CHookWindowMap::WindowCount() { return static_cast<int>(FirstHooks().size()); }
