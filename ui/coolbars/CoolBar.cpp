/*
 * A common-controls rebar wrapped as an MFC control bar. Create registers the rebar classes once,
 * adjusts the window styles and makes the window, and OnCreate then asks the derived class for its
 * bands through OnCreateBands. Band calls fill REBARBANDINFOA records through BandInfo, so every
 * record uses the same size. The frame sizes the bar through CalcFixedLayout, which reports the
 * window's current size, and each height-change notification posts WM_SIZE to the parent so the
 * frame lays itself out again.
 */
#include "CoolBar.h"

#include "MenuBar.h"

IMPLEMENT_DYNAMIC(CCoolBar, CControlBar)

BEGIN_MESSAGE_MAP(CCoolBar, CControlBar)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, OnHeightChangeNotify)
END_MESSAGE_MAP()

namespace {

// The band record up to the band id, as every library version takes it
// (56 bytes in the 32-bit build).
const UINT kBandInfoSize = REBARBANDINFOA_V3_SIZE;

// The flag is set before the call, so registration is tried only once per process even if it
// fails. GetModuleHandle finds ComCtl32 only if it is already loaded, and when the library or
// InitCommonControlsEx is missing, nothing is registered.
void InitCoolClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using InitProc = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    HMODULE library = ::GetModuleHandleA("ComCtl32");
    auto init = library ? reinterpret_cast<InitProc>(
                              reinterpret_cast<void*>(::GetProcAddress(library, "InitCommonControlsEx")))
                        : nullptr;
    if (init) {
        INITCOMMONCONTROLSEX classes{8, ICC_COOL_CLASSES};
        init(&classes);
    }
}

REBARBANDINFOA BandInfo(UINT mask)
{
    // The record starts zeroed, so only the fields named in the mask carry values.
    REBARBANDINFOA info{};
    info.cbSize = kBandInfoSize;
    info.fMask = mask;
    return info;
}

} // namespace

BOOL CCoolBar::Create(CWnd* parent, DWORD windowStyle, DWORD barStyle, UINT id)
{
    m_dwStyle = barStyle;
    // Only a bar with the standard toolbar id gets CBRS_HIDE_INPLACE.
    if (id == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    InitCoolClasses();
    // Without CCS_NORESIZE and with CCS_NOPARENTALIGN, the rebar sets its own height but does not
    // move itself to the parent's edge; placing it is left to the frame's layout.
    windowStyle = (windowStyle & ~CCS_NORESIZE) | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    return CWnd::CreateEx(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id);
}

int CCoolBar::OnCreate(LPCREATESTRUCT cs)
{
    // A failure in the base class or in OnCreateBands returns -1, which makes the window creation
    // fail.
    if (CControlBar::OnCreate(cs) == -1 || !OnCreateBands())
        return -1;
    return 0;
}

BOOL CCoolBar::InsertBand(CWnd* child, int minWidth, int minHeight, int width, LPCSTR text, int index, BOOL newRow)
{
    // A missing child, or one whose window does not exist yet, is refused before anything is sent
    // to the rebar.
    if (!child || !child->m_hWnd)
        return FALSE;
    REBARBANDINFOA info = BandInfo(RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE);
    if (width > 0) {
        info.fMask |= RBBIM_SIZE;
        info.cx = static_cast<UINT>(width);
    }
    if (newRow) {
        info.fMask |= RBBIM_STYLE;
        info.fStyle = RBBS_BREAK;
    }
    info.hwndChild = child->m_hWnd;
    info.cxMinChild = static_cast<UINT>(minWidth);
    info.cyMinChild = static_cast<UINT>(minHeight);
    // A null text becomes an empty string, so the band is always given a valid text pointer.
    info.lpText = const_cast<LPSTR>(text ? text : "");
    return SendMessage(RB_INSERTBANDA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)) != 0;
}

void CCoolBar::SetBandColours(COLORREF foreground, COLORREF background)
{
    const int bands = static_cast<int>(SendMessage(RB_GETBANDCOUNT));
    for (int i = 0; i < bands; ++i) {
        REBARBANDINFOA info = BandInfo(RBBIM_COLORS);
        info.clrFore = foreground;
        info.clrBack = background;
        // Only the colour fields are in the mask, so each band's other settings stay unchanged.
        SendMessage(RB_SETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

CSize CCoolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CRect window;
    GetWindowRect(&window);
    CSize size(window.Width(), window.Height());
    // The stretched direction reports 0x7FFF, and the other direction keeps the window's current
    // size.
    if (stretch && horizontal)
        size.cx = 0x7FFF;
    if (stretch && !horizontal)
        size.cy = 0x7FFF;
    return size;
}

CSize CCoolBar::CalcDynamicLayout(int, DWORD mode)
{
    // The length argument is ignored; only the stretch and horizontal flags in the mode are used.
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CCoolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Updates the command UI of the bar's child controls from the target frame.
    UpdateDialogControls(target, disableIfNoHandler);
}

LRESULT CCoolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control paints itself.
    if (message == WM_PAINT || message == WM_ERASEBKGND)
        return DefWindowProc(message, wParam, lParam);
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CCoolBar::OnHeightChangeNotify(NMHDR*, LRESULT* result)
{
    CRect window;
    GetWindowRect(&window);
    OnHeightChange(window);
    *result = 0;
}

// Posts WM_SIZE with the parent's outer window size, so the parent's layout runs later from the
// message queue rather than inside the notification.
void CCoolBar::OnHeightChange(const CRect&)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect frame;
    parent->GetWindowRect(&frame);
    parent->PostMessage(WM_SIZE, 0, MAKELPARAM(frame.Width(), frame.Height()));
}

void CCoolBar::FitBandHeight(CWnd* child, int height)
{
    const int bands = static_cast<int>(SendMessage(RB_GETBANDCOUNT));
    for (int i = 0; i < bands; ++i) {
        REBARBANDINFOA info = BandInfo(RBBIM_CHILD | RBBIM_CHILDSIZE);
        // Bands whose info cannot be read are skipped. The first band holding the child is the
        // only one changed, and when no band holds it, nothing happens; child must not be null.
        if (!SendMessage(RB_GETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)) ||
            info.hwndChild != child->m_hWnd)
            continue;
        // The band info is sent only when the height really changes.
        if (info.cyMinChild != static_cast<UINT>(height)) {
            info.fMask = RBBIM_CHILDSIZE;
            info.cyMinChild = static_cast<UINT>(height);
            SendMessage(RB_SETBANDINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        }
        return;
    }
}

bool CCoolBar::AddMenuAndToolBands(CMenuBar& menuBar, CFlatToolBar& toolBar, UINT toolBarResource)
{
    const UINT barId = 0xE800;
    const DWORD bandBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOOLTIPS |
                               CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // The menu band is given width 2047 and the toolbar band 32767, and the toolbar band starts a
    // new row with 2 pixels of extra height. Both bars are created with the same id. A failure
    // returns false at once without undoing the steps already done.
    const int menuBandWidth = 2047;
    const int toolBandWidth = 32767;
    if (!menuBar.Create(this, bandBarStyle, barId))
        return false;
    // The toolbar's creation gave the buttons its standard size.
    menuBar.FitButtonsToFont();
    if (!AddToolBarBand(menuBar, menuBandWidth, 0, false))
        return false;
    if (!toolBar.Create(this, bandBarStyle, barId) || !toolBar.LoadToolBar(toolBarResource))
        return false;
    return AddToolBarBand(toolBar, toolBandWidth, 2, true);
}

bool CCoolBar::AddToolBarBand(CFlatToolBar& bar, int width, int extraHeight, bool newRow)
{
    bar.ModifyStyle(0, TBSTYLE_TRANSPARENT);
    // The band's minimum width comes from the bar's dynamic layout with length -1.
    CSize size = bar.CalcDynamicLayout(-1, 0);
    CRect first(0, 0, 0, 0);
    // With no buttons the height stays 0, so the band is only extraHeight pixels tall.
    if (bar.GetCount() > 0)
        bar.GetItemRect(0, &first);
    return InsertBand(&bar, size.cx, first.Height() + extraHeight, width, nullptr, -1, newRow) != FALSE;
}
