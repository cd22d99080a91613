/*
 * Replaces the frame's menu with a flat toolbar holding one drop-down button per top-level menu
 * item. OpenPopup runs TrackPopupMenuEx for the button's popup. While a popup is open, a
 * message-filter hook routes menu-loop input to FilterMenuMessage, which can cancel the popup and
 * name another one for OpenPopup's loop to open next. Window hooks on the frame and the MDI client
 * watch menu selection, colour changes and MDI menu switches. CMenuBarMdiControls subclasses the
 * bar to draw a maximised MDI child's icon and caption buttons, and its own frame hook forwards
 * custom draw and rebuilds the Window menu's child list. FilterFrameKey moves the bar between the
 * idle, hot and popup-open states from the frame's keyboard messages.
 */
#include "MenuBar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ComCtlVersion.h"
#include "CoolBar.h"
#include "Guarded.h"
#include "MdiFrame.h"

IMPLEMENT_DYNAMIC(CMenuBar, CFlatToolBar)

namespace {

const UINT kFirstChildId = 0xFF00;   // the MDI client numbers its children from here
const int kMaxButtonText = 64;       // 63 characters and the terminating zero

// Shared at namespace scope and replaced by each ApplyMenuFont call.
HFONT menuFont = nullptr;
// Set only while OpenPopup is inside TrackPopupMenuEx.
CMenuBar* trackingBar = nullptr;
HHOOK menuFilterHook = nullptr;

LRESULT CALLBACK MenuInputFilter(int code, WPARAM wParam, LPARAM lParam)
try {
    // Only menu-loop messages are offered to the bar. Those it consumes return TRUE, so the menu
    // never sees them.
    if (code == MSGF_MENU && trackingBar && trackingBar->FilterMenuMessage(reinterpret_cast<MSG*>(lParam)))
        return TRUE;
    return ::CallNextHookEx(menuFilterHook, code, wParam, lParam);
} catch (...) {
    KfReportOutOfMemory();
    return ::CallNextHookEx(menuFilterHook, code, wParam, lParam);
}

// Covers the left, right and middle button down, up and double-click messages.
bool IsMouseButtonMessage(UINT message) { return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK; }

// A menu-loop mouse message's point in the client coordinates of `window`,
// from the message's screen position (its lParam is relative to whichever
// window has the capture, which differs between systems).
CPoint MessagePoint(const MSG* msg, HWND window)
{
    POINT point = msg->pt;
    ::ScreenToClient(window, &point);
    return CPoint(point.x, point.y);
}

// Indexed by part number: the system command each caption button sends, and the frame-control look
// it is drawn with.
const UINT kPartCommands[] = {0, SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
const UINT kPartFrameStates[] = {0, DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};

} // namespace

// ---- Hooks -----------------------------------------------------------------

LRESULT CMenuBarWindowHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CMenuBar* bar = m_pMenuBar;
    switch (message) {
    case WM_SYSCOLORCHANGE:
        // A system colour change rebuilds the shared menu font and refits the buttons.
        bar->ApplyMenuFont();
        break;
    case WM_MENUSELECT:
        bar->NoteMenuSelect(HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_MDISETMENU:
        // The bar shows the new menu; the frame keeps none of its own.
        if (wParam) {
            // Returning without calling the base procedure skips the default handling, which would
            // otherwise put the new menu into the frame.
            bar->SetMenuButtons(reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam));
            ::SetMenu(bar->OwnerWindow(), nullptr);
        }
        return 0;
    case WM_MDIREFRESHMENU:
        return 0;   // the list is made each time the Window menu opens
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMenuBarMdiFrameHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only pre-paint custom-draw notifications from the bar reach OnCustomDraw; the message still
    // goes on to the frame.
    if (message == WM_NOTIFY) {
        const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
        if (draw->hdr.hwndFrom == m_hWndMenuBar && draw->hdr.code == static_cast<UINT>(NM_CUSTOMDRAW) &&
            draw->dwDrawStage == CDDS_PREPAINT)
            m_pControls->OnCustomDraw(*draw);
    } else if (message == WM_INITMENUPOPUP && !HIWORD(lParam) && m_pControls->WindowMenu() &&
               reinterpret_cast<HMENU>(wParam) == m_pControls->WindowMenu()) {
        m_pControls->UpdateWindowList(reinterpret_cast<HMENU>(wParam));
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// ---- MDI child controls ----------------------------------------------------

void CMenuBarMdiControls::Install(HWND menuBar, HWND frame, HWND mdiClient, UINT notifyMessage)
{
    m_hWndMDIClient = mdiClient;
    m_nNotifyMessage = notifyMessage;
    // The controls subclass the bar itself and hook the frame, so they see both the bar's painting
    // and mouse messages and the frame's notifications.
    Attach(menuBar);
    m_frameHook.m_pControls = this;
    m_frameHook.m_hWndMenuBar = menuBar;
    m_frameHook.Attach(frame);
}

HWND CMenuBarMdiControls::ActiveChild() const
{
    if (!m_hWndMDIClient || !::IsWindow(m_hWndMDIClient))
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
}

void CMenuBarMdiControls::RefreshActiveChild()
{
    if (!m_hWndMDIClient || !m_hWnd)
        return;
    BOOL maximised = FALSE;
    // WM_MDIGETACTIVE writes the maximised flag through lParam.
    HWND active = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
    maximised = active && maximised;
    // When the maximised state changes, the parts are laid out and the bar is told, so
    // OnMdiChildState can set the indent.
    if (maximised != m_bMaximised) {
        m_bMaximised = maximised;
        if (maximised)
            Layout();
        ::SendMessageA(m_hWnd, m_nNotifyMessage, maximised, 0);
    } else if (maximised && active != m_hActiveShown) {
        ::InvalidateRect(m_hWnd, &m_rcParts[kIcon], TRUE);   // another child's icon
    }
    m_hActiveShown = active;
}

void CMenuBarMdiControls::Layout()
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int iconWidth = ::GetSystemMetrics(SM_CXSMICON), iconHeight = ::GetSystemMetrics(SM_CYSMICON);
    const int iconTop = (client.Height() - iconHeight) / 2;
    // The icon is the small-icon size, at the left and centred vertically.
    m_rcParts[kIcon].SetRect(0, iconTop, iconWidth, iconTop + iconHeight);

    const int width = ::GetSystemMetrics(SM_CXSIZE), height = ::GetSystemMetrics(SM_CYSIZE);
    const int top = (client.Height() - height) / 2 + 2, bottom = top + height - 4;
    // The buttons are right-aligned but never start left of m_nLeftLimit + 2 * width. Client 600,
    // width 18 and limit 300 give x = 582: close at 582 to 598, restore at 564 to 580, and
    // minimise at 548 to 564.
    const int x = std::max(m_nLeftLimit + 3 * width, static_cast<int>(client.Width())) - width;
    m_rcParts[kClose].SetRect(x, top, x + width - 2, bottom);
    m_rcParts[kRestore].SetRect(x - width, top, x - 2, bottom);
    m_rcParts[kMinimise].SetRect(x - 2 * width + 2, top, x - width, bottom);
    m_rcCaptionButtons.SetRect(m_rcParts[kMinimise].left, top, m_rcParts[kClose].right, bottom);
}

void CMenuBarMdiControls::Relayout()
{
    ::InvalidateRect(m_hWnd, &m_rcCaptionButtons, TRUE);
    Layout();
    ::InvalidateRect(m_hWnd, &m_rcCaptionButtons, TRUE);
}

void CMenuBarMdiControls::DrawPart(HDC dc, int part, BOOL pressed)
{
    HWND child = ActiveChild();
    if (!child || part < 0 || part >= kPartCount)
        return;
    CRect& rect = m_rcParts[part];
    if (part == kIcon) {
        // Uses the class's small icon, or else its large one, scaled into the part.
        auto icon = reinterpret_cast<HICON>(::GetClassLongPtrA(child, GCLP_HICONSM));
        if (!icon)
            icon = reinterpret_cast<HICON>(::GetClassLongPtrA(child, GCLP_HICON));
        if (icon)
            ::DrawIconEx(dc, rect.left, rect.top, icon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
        return;
    }
    ::DrawFrameControl(dc, &rect, DFC_CAPTION, kPartFrameStates[part] | (pressed ? DFCS_PUSHED : 0));
}

void CMenuBarMdiControls::DrawPressed(int part, BOOL pressed)
{
    HDC dc = ::GetDC(m_hWnd);
    DrawPart(dc, part, pressed);
    ::ReleaseDC(m_hWnd, dc);
}

int CMenuBarMdiControls::HitTest(int x, int y) const
{
    const POINT point{x, y};
    // Caption buttons are checked first, then the icon; -1 means no part.
    for (int part = kMinimise; part < kPartCount; ++part) {
        if (m_rcParts[part].PtInRect(point))
            return part;
    }
    return m_rcParts[kIcon].PtInRect(point) ? kIcon : -1;
}

BOOL CMenuBarMdiControls::OnMouse(UINT message, UINT, int x, int y)
{
    HWND child = ActiveChild();
    if (!child)
        return FALSE;
    const int part = HitTest(x, y);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (part >= kMinimise) {
            // m_nPressed is 0 when nothing is pressed. Capture keeps the release coming to the bar
            // when the mouse leaves it.
            m_nPressed = part;
            m_bPressedInside = TRUE;
            DrawPressed(part, TRUE);
            ::SetCapture(m_hWnd);
            return TRUE;
        }
        if (part == kIcon) {
            CRect icon = m_rcParts[kIcon];
            ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&icon), 2);
            // The icon's screen rectangle is excluded, so the menu opens below it without covering
            // it.
            TPMPARAMS exclude{sizeof(TPMPARAMS), icon};
            // Owned by the child, whose state the system gives the items;
            // the choice goes to the child too: a system command for the
            // frame would act on the frame.
            UINT command = static_cast<UINT>(::TrackPopupMenuEx(
                ::GetSystemMenu(child, FALSE), TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_VERTICAL | TPM_RETURNCMD,
                icon.left, icon.bottom, child, &exclude));
            // The child may have been destroyed while the menu was open.
            if (command && ::IsWindow(child))
                ::SendMessageA(child, WM_SYSCOMMAND, command, 0);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEMOVE:
        if (!m_nPressed)
            return FALSE;
        // Redraws only when the pointer crosses into or out of the pressed part.
        if ((part == m_nPressed) != (m_bPressedInside != FALSE)) {
            m_bPressedInside = part == m_nPressed;
            DrawPressed(m_nPressed, m_bPressedInside);
        }
        return TRUE;
    case WM_LBUTTONUP:
        if (!m_nPressed)
            return FALSE;
        {
            const int pressed = m_nPressed;
            // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise take the
            // cancel path in WindowProc.
            m_nPressed = 0;
            ::ReleaseCapture();
            // The command is sent only if the button is released over the part it was pressed on.
            if (m_bPressedInside) {
                DrawPressed(pressed, FALSE);
                ::SendMessageA(child, WM_SYSCOMMAND, kPartCommands[pressed], 0);
            }
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CMenuBarMdiControls::UpdateWindowList(HMENU popup)
{
    int count = ::GetMenuItemCount(popup);
    int first = -1;
    // The old list starts at the first item with a child id. Deleting from the end back to that
    // item removes the whole list.
    for (int i = 0; i < count && first < 0; ++i) {
        if (::GetMenuItemID(popup, i) >= kFirstChildId)
            first = i;
    }
    for (int i = count - 1; first >= 0 && i >= first; --i)
        ::DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);

    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Owned windows and windows with ids below the MDI range are not listed.
        if (!::GetWindow(child, GW_OWNER) && static_cast<UINT>(::GetDlgCtrlID(child)) >= kFirstChildId)
            children.push_back(child);
    }
    // Sorted by control id, so the numbers follow the MDI client's ids.
    std::sort(children.begin(), children.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });

    count = ::GetMenuItemCount(popup);
    // A trailing separator is kept when children follow and removed when none do.
    const bool endsWithSeparator = count > 0 && (::GetMenuState(popup, count - 1, MF_BYPOSITION) & MF_SEPARATOR);
    if (children.empty()) {
        if (endsWithSeparator)   // no list to set apart
            ::DeleteMenu(popup, static_cast<UINT>(count - 1), MF_BYPOSITION);
        return;
    }
    if (!endsWithSeparator)
        ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    HWND active = ActiveChild();
    int number = 1;
    for (HWND child : children) {
        char title[MAX_PATH] = "";
        ::GetWindowTextA(child, title, sizeof title);
        char text[MAX_PATH + 16];
        // Numbered mnemonics: the third child reads "&3  <title>".
        snprintf(text, sizeof text, "&%d  %s", number++, title);
        ::AppendMenuA(popup, MF_STRING | (child == active ? MF_CHECKED : 0),
                      static_cast<UINT_PTR>(::GetDlgCtrlID(child)), text);
    }
}

void CMenuBarMdiControls::OnCustomDraw(const NMCUSTOMDRAW& draw)
{
    if (!m_bMaximised)
        return;
    for (int part = kIcon; part < kPartCount; ++part)
        DrawPart(draw.hdc, part, FALSE);
}

LRESULT CMenuBarMdiControls::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && m_bMaximised) {
        // Drawn again once the bar has painted: some library versions paint
        // the bar's background after the pre-paint notification.
        LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        HDC dc = ::GetDC(m_hWnd);
        for (int part = kIcon; part < kPartCount; ++part)
            DrawPart(dc, part, part == m_nPressed && m_bPressedInside);
        ::ReleaseDC(m_hWnd, dc);
        return result;
    }
    if (message == WM_SIZE) {
        LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        // After a resize the right-aligned buttons move, so both old and new areas are redrawn.
        if (m_bMaximised)
            Relayout();
        return result;
    }
    // Mouse messages are handled only while maximised or during a press. The messages OnMouse
    // handles are not passed on.
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_LBUTTONDOWN ||
         message == WM_LBUTTONDBLCLK) &&
        (m_bMaximised || m_nPressed) &&
        OnMouse(message, static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
                static_cast<short>(HIWORD(lParam))))
        return 0;
    // Losing the capture to another window cancels the press and draws the button up.
    if (message == WM_CAPTURECHANGED && m_nPressed && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        DrawPressed(m_nPressed, FALSE);
        m_nPressed = 0;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// ---- The bar ---------------------------------------------------------------

CMenuBar::CMenuBar()
{
    m_clientHook.m_pMenuBar = this;
    m_frameHook.m_pMenuBar = this;
    if (ComCtlVersion() <= 470)
        AfxMessageBox("Warning: This program requires comctl32.dll version 4.71 or greater.", MB_OK);
}

CMenuBar::~CMenuBar() = default;

LRESULT CMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LRESULT result = CFlatToolBar::WindowProc(message, wParam, lParam);
        // OnCreateBar runs after the toolbar exists; -1 still fails the creation.
        return result == -1 ? -1 : OnCreateBar();
    }
    case WM_LBUTTONDOWN:
        // A left press opens the popup under the pointer, and the toolbar's own handling never
        // sees it.
        OnLButtonDown(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_MOUSEMOVE:
        if (OnMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))))
            return 0;
        break;
    case WM_MENUBAR_REMOVE_FRAME_MENU:
        // Posted during creation, so the frame's own menu is removed once the queue reaches it.
        if (wParam)
            ::SetMenu(reinterpret_cast<HWND>(wParam), nullptr);
        return 0;
    case WM_MENUBAR_MDI_STATE:
        OnMdiChildState(static_cast<BOOL>(wParam));
        return 0;
    default:
        break;
    }
    return CFlatToolBar::WindowProc(message, wParam, lParam);
}

int CMenuBar::OnCreateBar()
{
    HWND frame = OwnerWindow();
    m_frameHook.Attach(frame);
    // The buttons are built from the menu the frame has now.
    SetMenuButtons(::GetMenu(frame), nullptr);
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(frame));
    // For an MDI frame, the client is hooked for menu switches and the caption-button controls are
    // installed.
    if (mdiFrame && mdiFrame->m_hWndMDIClient) {
        m_hWndMDIClient = mdiFrame->m_hWndMDIClient;
        m_clientHook.Attach(m_hWndMDIClient);
        m_mdiControls.Install(m_hWnd, frame, m_hWndMDIClient, WM_MENUBAR_MDI_STATE);
    }
    ApplyMenuFont();
    PostMessage(WM_MENUBAR_REMOVE_FRAME_MENU, reinterpret_cast<WPARAM>(frame), 0);
    return 0;
}

void CMenuBar::RemoveFrameMenuNow()
{
    MSG message;
    // Dispatches only the pending menu-removal message of this bar, so the frame loses its menu
    // now rather than later.
    while (::PeekMessage(&message, m_hWnd, WM_MENUBAR_REMOVE_FRAME_MENU, WM_MENUBAR_REMOVE_FRAME_MENU, PM_REMOVE))
        ::DispatchMessage(&message);
}

void CMenuBar::ApplyMenuFont()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return;
    HFONT font = ::CreateFontIndirectA(&metrics.lfMenuFont);
    if (!font)
        return;
    // The control gets the new font before the old one is deleted, so it never holds a deleted
    // font.
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (menuFont)
        ::DeleteObject(menuFont);
    menuFont = font;
    if (m_hWnd)
        FitButtonsToFont();
}

// Some toolbar versions keep the button height they had before a new font
// until the buttons are sized again, and the band that holds the bar takes
// the height the buttons have when it is made: a large menu font would be
// cut. The buttons are made as tall as the font's text and the control's
// padding need, and a rebar band that holds the bar follows them.
void CMenuBar::FitButtonsToFont()
{
    if (!menuFont || !m_hWnd)
        return;
    int textHeight = 0;
    if (HDC dc = ::GetDC(m_hWnd)) {
        HGDIOBJ old = ::SelectObject(dc, menuFont);
        TEXTMETRICA metrics{};
        if (::GetTextMetricsA(dc, &metrics))
            textHeight = metrics.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    // Needed height is the text height plus the vertical padding: tmHeight 16 and padding 6 give
    // 22. The buttons only grow here.
    const int needed = textHeight + HIWORD(SendMessage(TB_GETPADDING));
    const DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    if (textHeight > 0 && needed > HIWORD(size)) {
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(LOWORD(size), needed));
        SendMessage(TB_AUTOSIZE);
    }
    if (GetCount() == 0)
        return;
    CRect first;
    GetItemRect(0, &first);
    // A rebar band holding the bar takes the first button's height.
    if (auto* rebar = DYNAMIC_DOWNCAST(CCoolBar, GetParent()))
        rebar->FitBandHeight(this, first.Height());
}

HMENU CMenuBar::SetMenuButtons(HMENU menu, HMENU windowMenu)
{
    HMENU previous = m_hMenu;
    m_hMenu = menu;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // All buttons are removed, and with no images and zero sizes, autosizing fits the buttons to
    // their text.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    SendMessage(TB_SETIMAGELIST, 0, 0);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(0, 0));
    ModifyStyle(0, TBSTYLE_FLAT);
    const int items = menu ? ::GetMenuItemCount(menu) : 0;
    for (int position = 0; position < items; ++position) {
        char text[kMaxButtonText] = "";
        // Items that fail or have no text get no button. The other buttons keep their menu
        // position as their id.
        if (::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION) <= 0 || !text[0])
            continue;
        // The toolbar's string pool only grows, so a text already added reuses its index;
        // m_buttonTexts mirrors the pool by index.
        auto same = std::find_if(m_buttonTexts.begin(), m_buttonTexts.end(),
                                 [&text](const CString& known) { return strcmp(known, text) == 0; });
        INT_PTR stringIndex = same - m_buttonTexts.begin();
        if (same == m_buttonTexts.end()) {
            char pool[kMaxButtonText + 1] = "";   // the control reads a list ending in two zeros
            // Copies at most 63 characters and a zero, leaving a second zero in the 65-byte pool.
            lstrcpynA(pool, text, kMaxButtonText);
            stringIndex = SendMessage(TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(pool));
            if (stringIndex < 0)
                continue;
            m_buttonTexts.resize(static_cast<size_t>(stringIndex) + 1);
            m_buttonTexts[static_cast<size_t>(stringIndex)] = text;
        }
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        // The id is the menu position; OpenPopup uses it as the GetSubMenu index.
        button.idCommand = position;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
        button.iString = stringIndex;
        SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    m_mdiControls.SetWindowMenu(windowMenu);
    SendMessage(TB_AUTOSIZE);
    FitButtonsToFont();
    return previous;
}

// Some toolbar versions lay their buttons out again only when the button
// size changes (not for a new indent, nor for a size they already have): a
// size one pixel taller and back makes them.
void CMenuBar::ForceLayout()
{
    const DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    // Changes the height by one pixel and back, which triggers the relayout.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(LOWORD(size), HIWORD(size) + 1));
    SendMessage(TB_SETBUTTONSIZE, 0, static_cast<LPARAM>(size));
}

void CMenuBar::OnMdiChildState(BOOL maximised)
{
    // When maximised, the indent leaves room for the child's icon at the left.
    const int indent = maximised ? m_mdiControls.m_rcParts[CMenuBarMdiControls::kIcon].Width() : 0;
    SendMessage(TB_SETINDENT, static_cast<WPARAM>(indent));
    // Some library versions take the indent only at their next layout.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(0, 0));
    ForceLayout();
    const int count = GetCount();
    CRect last(0, 0, 0, 0);
    if (count > 0)
        GetItemRect(count - 1, &last);
    // The caption buttons may not start left of the last menu button's right edge plus 2.
    m_mdiControls.m_nLeftLimit = count > 0 ? last.right + 2 : 0;
    m_mdiControls.Layout();
    Invalidate();
}

int CMenuBar::HitTest(int x, int y) const
{
    POINT point{x, y};
    const int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
    CRect client;
    GetClientRect(&client);
    // Points outside the client area, negative results and indexes past the button count all give
    // -1.
    if (hit < 0 || !client.PtInRect(point))
        return -1;
    return hit < GetCount() ? hit : -1;
}

void CMenuBar::SetState(int state, int position)
{
    if (state == m_nState)
        return;
    // Going idle clears the hot item.
    if (state == kIdle)
        position = -1;
    SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(position));
    // Each opened popup starts with Escape unpressed and both arrows switching popups.
    if (state == kPopupOpen) {
        m_bEscapeWasPressed = FALSE;
        m_bProcessRightArrow = m_bProcessLeftArrow = TRUE;
        m_nPopupTracking = position;
    } else {
        m_nPopupTracking = -1;
    }
    m_nState = state;
}

void CMenuBar::ToggleHotState()
{
    if (m_nState == kIdle)
        SetState(kHot, 0);
    else if (m_nState == kHot)
        SetState(kIdle, -1);
}

int CMenuBar::NextPosition(int position, BOOL backwards) const
{
    const int count = GetCount();
    if (count <= 0)
        return -1;
    // Wraps around. With 5 buttons, backwards from 0 gives 4 and forwards from 4 gives 0; -1 gives
    // 4 backwards and 0 forwards.
    if (backwards)
        return position <= 0 ? count - 1 : position - 1;
    return position + 1 >= count ? 0 : position + 1;
}

void CMenuBar::CancelAndOpen(int position)
{
    // WM_CANCELMODE ends the current menu loop, and OpenPopup then opens m_nNextPopup; -1 closes
    // without opening another.
    if (position == m_nPopupTracking)
        return;
    ::PostMessageA(OwnerWindow(), WM_CANCELMODE, 0, 0);
    m_nNextPopup = position;
}

void CMenuBar::OpenPopup(int position)
{
    HWND frame = OwnerWindow();
    // Each pass opens one popup. CancelAndOpen, during tracking, can set m_nNextPopup for the next
    // pass, and -1 ends the loop.
    while (position >= 0 && position < GetCount() && m_hMenu) {
        m_nNextPopup = -1;
        const UINT command = GetItemID(position);
        SendMessage(TB_PRESSBUTTON, command, MAKELONG(TRUE, 0));
        UpdateWindow();
        // The popup opens with its first item selected.
        ::PostMessageA(frame, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(frame, WM_KEYUP, VK_DOWN, 1);
        SetState(kPopupOpen, position);
        trackingBar = this;
        // The filter hook lives only for the modal TrackPopupMenuEx call.
        menuFilterHook = ::SetWindowsHookExA(WH_MSGFILTER, MenuInputFilter, nullptr, ::GetCurrentThreadId());
        if (HMENU popup = ::GetSubMenu(m_hMenu, static_cast<int>(command))) {
            CRect rect;
            SendMessage(TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect));
            ClientToScreen(&rect);
            // The button's screen rectangle is excluded, so the popup does not cover it.
            TPMPARAMS exclude{sizeof(TPMPARAMS), rect};
            ::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_VERTICAL, rect.left, rect.bottom, frame,
                               &exclude);
        }
        if (menuFilterHook)
            ::UnhookWindowsHookEx(menuFilterHook);
        menuFilterHook = nullptr;
        trackingBar = nullptr;
        if (!m_hWnd)
            return;   // a command closed the frame
        SendMessage(TB_PRESSBUTTON, command, MAKELONG(FALSE, 0));
        UpdateWindow();
        // After Escape the bar stays hot for keyboard navigation; otherwise it goes idle.
        SetState(m_bEscapeWasPressed ? kHot : kIdle, position);
        position = m_nNextPopup;
    }
}

void CMenuBar::NoteMenuSelect(UINT flags, HMENU menu)
{
    // Ignored when idle or when the menu is closing.
    if (m_nState == kIdle || (flags == 0xFFFF && !menu))
        return;
    // Right moves to the next bar popup only when the selected item has no submenu of its own.
    m_bProcessRightArrow = (flags & MF_POPUP) == 0;
    m_bProcessLeftArrow = FALSE;
    const int items = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
    // Left moves to the previous bar popup only while the menu shown is one of the bar's top-level
    // popups.
    for (int i = 0; i < items && !m_bProcessLeftArrow; ++i)
        m_bProcessLeftArrow = ::GetSubMenu(m_hMenu, i) == menu;
}

BOOL CMenuBar::FilterMenuMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN:
        if ((msg->wParam == VK_LEFT && m_bProcessLeftArrow) || (msg->wParam == VK_RIGHT && m_bProcessRightArrow)) {
            CancelAndOpen(NextPosition(m_nPopupTracking, msg->wParam == VK_LEFT));
            return TRUE;
        }
        // Escape is noted but passed on, so the menu still closes.
        if (msg->wParam == VK_ESCAPE)
            m_bEscapeWasPressed = TRUE;
        return FALSE;
    case WM_LBUTTONDOWN: {
        const CPoint point = MessagePoint(msg, m_hWnd);
        // Clicking the button whose popup is open closes it.
        if (HitTest(point.x, point.y) == m_nPopupTracking) {
            CancelAndOpen(-1);
            return TRUE;
        }
        return FALSE;
    }
    case WM_MOUSEMOVE: {
        const CPoint point = MessagePoint(msg, m_hWnd);
        // Only real moves count; hovering another button switches to its popup.
        if (point != m_ptMouse) {
            const int hit = HitTest(point.x, point.y);
            if (hit >= 0 && hit != m_nPopupTracking)
                CancelAndOpen(hit);
            m_ptMouse = point;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

BOOL CMenuBar::FilterFrameKey(MSG* msg)
{
    const UINT message = msg->message;
    HWND frame = OwnerWindow();
    if (IsMouseButtonMessage(message)) {
        // A click anywhere else drops the keyboard state, and the click is not consumed.
        if (msg->hwnd != m_hWnd && m_nState > kIdle)
            SetState(kIdle, -1);
        return FALSE;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_SYSKEYUP)
        return FALSE;
    // Keys typed in other top-level windows (dialogs) are theirs.
    if (msg->hwnd != frame && !::IsChild(frame, msg->hwnd))
        return FALSE;
    const UINT key = static_cast<UINT>(msg->wParam);
    // Alt and F10 are consumed on both press and release; the hot state toggles on release.
    if (key == VK_F10 || key == VK_MENU) {
        if (message == WM_SYSKEYUP)
            ToggleHotState();
        return TRUE;
    }
    if (message == WM_SYSKEYUP)
        return FALSE;
    const bool hot = m_nState == kHot;
    const int hotItem = static_cast<int>(SendMessage(TB_GETHOTITEM));
    if (hot && key == VK_ESCAPE) {
        SetState(kIdle, -1);
        return TRUE;
    }
    if (hot && (key == VK_SPACE || key == VK_UP || key == VK_DOWN)) {
        OpenPopup(hotItem < 0 ? 0 : hotItem);
        return TRUE;
    }
    if (hot && (key == VK_LEFT || key == VK_RIGHT)) {
        // Left and right move the hot item, wrapping around.
        SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(NextPosition(hotItem, key == VK_LEFT)));
        return TRUE;
    }
    // Bit 29 of the key message's lParam is set while Alt is held.
    const bool altHeld = (msg->lParam & (1 << 29)) != 0;
    // A letter or digit with Alt, or alone while hot, opens the button whose mnemonic matches.
    // When hot without Alt and nothing matches, the bar beeps.
    if (key < 0x80 && std::isalnum(static_cast<int>(key)) && (altHeld || hot)) {
        UINT command = 0;
        if (SendMessage(TB_MAPACCELERATOR, key, reinterpret_cast<LPARAM>(&command))) {
            OpenPopup(CommandToIndex(command));
            return TRUE;
        }
        if (hot && !altHeld) {
            ::MessageBeep(0);
            return TRUE;
        }
    }
    // Any other key drops the hot state and goes on to the frame.
    if (m_nState > kIdle)
        SetState(kIdle, -1);
    return FALSE;
}

void CMenuBar::OnLButtonDown(CPoint point) { OpenPopup(HitTest(point.x, point.y)); }

BOOL CMenuBar::OnMouseMove(CPoint point)
{
    // While hot, hovering moves the hot item; the move is consumed only when it lands on a button.
    if (m_nState == kHot && point != m_ptMouse) {
        const int hit = HitTest(point.x, point.y);
        if (hit >= 0) {
            SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(hit));
            m_ptMouse = point;
            return TRUE;
        }
    }
    m_ptMouse = point;
    return FALSE;
}

void CMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // Called with each command-UI update, so the caption buttons follow the active child's state.
    m_mdiControls.RefreshActiveChild();
    // Every button opens its popup: all are enabled.
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        SendMessage(TB_ENABLEBUTTON, GetItemID(i), MAKELONG(TRUE, 0));
}
