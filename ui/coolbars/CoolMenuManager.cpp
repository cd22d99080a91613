/*
 * Turns the frame's popup menus into owner-drawn items while they are open, and back into plain
 * items when the menu closes. WindowProc hooks the frame. WM_INITMENUPOPUP reloads the accelerator
 * table if it changed and converts the popup. WM_MEASUREITEM and WM_DRAWITEM size and paint each
 * item whose item data points to one of this manager's ItemRecords. WM_MENUSELECT with the closing
 * flags reverts every popup listed in m_convertedMenus. Toolbar resources map command ids to
 * image-list indices, and accelerators are kept as a backward chain per command so every shortcut
 * of a command can be listed. Records are pooled, and inUse marks the ones attached to items.
 */
#include "CoolMenuManager.h"

#include <algorithm>
#include <cctype>

#include "CoolDraw.h"
#include "Frame.h"

IMPLEMENT_DYNAMIC(CCoolMenuManager, CSubclassWnd)

namespace {

const LPCSTR kToolbarResourceType = MAKEINTRESOURCEA(241);
const UINT kFirstSystemCommand = 0xF000;
const int kMaxItemText = 256;

// The toolbar resource's command ids (0 for a separator); empty when missing.
bool ReadToolbarResource(UINT id, CSize& imageSize, std::vector<UINT>& commands)
{
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(instance, MAKEINTRESOURCEA(id), kToolbarResourceType);
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    const auto* words = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    const DWORD size = resource ? ::SizeofResource(instance, resource) : 0;
    // The resource needs a four-word header, a non-zero image width and height in words 1 and 2,
    // and as many command words after the header as word 3 counts. For example, a count of 5 needs
    // (4 + 5) * 2 = 18 bytes. If any check fails, the function returns false before either output
    // is written.
    if (!words || size < 4 * sizeof(WORD) || words[1] == 0 || words[2] == 0 ||
        size < (4 + static_cast<DWORD>(words[3])) * sizeof(WORD))
        return false;
    imageSize = CSize(words[1], words[2]);
    // Each WORD widens to a UINT; separators stay 0 so callers can skip them.
    commands.assign(words + 4, words + 4 + words[3]);
    return true;
}

// "Ctrl+O", "Delete", ...: one accelerator's keys.
CString KeyText(const ACCEL& accel)
{
    CString text;
    if (accel.fVirt & FALT)
        text += "Alt+";
    if (accel.fVirt & FCONTROL)
        text += "Ctrl+";
    if (accel.fVirt & FSHIFT)
        text += "Shift+";
    if (accel.fVirt & FVIRTKEY) {
        const UINT key = accel.key;
        // The scan code goes into bits 16 to 23, the lParam layout that GetKeyNameTextA reads.
        LONG code = static_cast<LONG>(::MapVirtualKeyA(key, 0) << 16);
        if (key >= VK_PRIOR && key <= VK_DELETE)
            code |= 1 << 24;   // the extended keys: page up/down, end, home, arrows, insert, delete
        // Starts empty, so a failed name lookup appends nothing after the modifiers.
        char name[64] = "";
        ::GetKeyNameTextA(code, name, sizeof name);
        text += name;
    } else if (accel.key > 0 && accel.key < ' ') {
        // A control character: typed as Ctrl and its letter.
        if (!(accel.fVirt & FCONTROL))
            text += "Ctrl+";
        // Control codes 1 to 26 map to letters: key 0x0F becomes 'O', giving "Ctrl+O".
        text += static_cast<char>('A' + accel.key - 1);
    } else {
        text += static_cast<char>(accel.key);
    }
    return text;
}

// Splits at the first tab only: the part before it is drawn left-aligned and the rest
// right-aligned in the same rectangle, so appended shortcuts line up at the right edge.
void DrawItemText(HDC dc, const CString& text, CRect rect)
{
    const int tab = text.Find('\t');
    const CString left = tab >= 0 ? text.Left(tab) : text;
    ::DrawTextA(dc, left, left.GetLength(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (tab >= 0) {
        const CString right = text.Mid(tab + 1);
        ::DrawTextA(dc, right, right.GetLength(), &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

} // namespace

CCoolMenuManager::CCoolMenuManager() = default;

CCoolMenuManager::~CCoolMenuManager()
{
    // Unhooks the frame before freeing the image list, font and accelerator copy.
    AttachFrame(nullptr);
    ResetAll();
}

void CCoolMenuManager::AttachFrame(HWND frame) { Attach(frame); }

// ---- Images and accelerators -----------------------------------------------

BOOL CCoolMenuManager::LoadToolbarImages(UINT id)
{
    CSize imageSize;
    std::vector<UINT> commands;
    if (!ReadToolbarResource(id, imageSize, commands))
        return FALSE;
    // One image list holds every toolbar, so each later toolbar must match the first one's image
    // size.
    if (m_images && imageSize != m_sizeImage)
        return FALSE;
    HBITMAP bitmap = LoadSysColorBitmapResource(MAKEINTRESOURCEA(id));
    if (!bitmap)
        return FALSE;
    if (!m_images) {
        m_sizeImage = imageSize;
        // Adds two pixels of margin on each side: a 16x15 image gives a 20x19 button.
        m_sizeButton = CSize(imageSize.cx + 4, imageSize.cy + 4);
        m_images = ImageList_Create(imageSize.cx, imageSize.cy, ILC_MASK | ILC_COLOR24, 0, 10);
    }
    // New images follow those already in the list. With 12 images loaded, this toolbar's first
    // command gets index 12.
    int image = m_images ? ImageList_GetImageCount(m_images) : 0;
    // The button-face colour becomes the transparent mask colour.
    const bool added = m_images && ImageList_AddMasked(m_images, bitmap, ::GetSysColor(COLOR_BTNFACE)) != -1;
    ::DeleteObject(bitmap);
    if (!added)
        return FALSE;
    // Separators take no image, so the index advances only for commands: {A, 0, B} maps A to n and
    // B to n+1.
    for (UINT command : commands) {
        if (command == 0)
            continue;
        m_imageOfCommand.emplace(command, image);   // the first toolbar with the command wins
        ++image;
    }
    // Kept so ReloadImages can load the same toolbars again; a toolbar that fails is never added.
    m_toolbarIds.push_back(id);
    return TRUE;
}

// Item records are not touched here. Clearing m_hAccelLoaded makes the next UpdateAccelerators
// load the table again, and MenuFont recreates the font on next use.
void CCoolMenuManager::ResetAll()
{
    if (m_images)
        ImageList_Destroy(m_images);
    m_images = nullptr;
    m_imageOfCommand.clear();
    m_sizeImage = m_sizeButton = CSize(0, 0);
    m_toolbarIds.clear();
    if (m_menuFont)
        ::DeleteObject(m_menuFont);
    m_menuFont = nullptr;
    m_hAccelLoaded = nullptr;
    m_accels.clear();
    m_lastAccelOfCommand.clear();
}

void CCoolMenuManager::ReloadImages()
{
    // Copied because ResetAll clears m_toolbarIds, and each successful LoadToolbarImages pushes
    // its id back.
    const std::vector<UINT> toolbars = m_toolbarIds;
    ResetAll();
    for (UINT id : toolbars)
        LoadToolbarImages(id);
}

void CCoolMenuManager::LoadAccelerators(HACCEL table)
{
    m_hAccelLoaded = table;
    m_accels.clear();
    m_lastAccelOfCommand.clear();
    // A null buffer only returns the entry count.
    const int count = ::CopyAcceleratorTableA(table, nullptr, 0);
    if (count <= 0)
        return;
    m_accels.resize(static_cast<size_t>(count));
    ::CopyAcceleratorTableA(table, m_accels.data(), count);
    // Each entry's cmd field is replaced with its distance back to the previous entry of the same
    // command (0 for the first). For entries with commands 100, 200, 100, the fields become 0, 0,
    // 2, and m_lastAccelOfCommand ends as {100: 2, 200: 1}.
    for (int i = 0; i < count; ++i) {
        const UINT command = m_accels[size_t(i)].cmd;
        auto last = m_lastAccelOfCommand.find(command);
        m_accels[size_t(i)].cmd = static_cast<WORD>(last == m_lastAccelOfCommand.end() ? 0 : i - last->second);
        m_lastAccelOfCommand[command] = i;
    }
}

void CCoolMenuManager::UpdateAccelerators()
{
    // Walks up from the hooked window to the first CFrameWnd that has a default accelerator table.
    // If none is found, the table already loaded stays.
    for (HWND window = m_hWnd; window; window = ::GetParent(window)) {
        auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(window));
        HACCEL table = frame ? frame->GetDefaultAccelerator() : nullptr;
        if (!table)
            continue;
        // Rebuilds the chains only when the table handle differs from the one loaded.
        if (table != m_hAccelLoaded)
            LoadAccelerators(table);
        return;
    }
}

void CCoolMenuManager::AddShortcutText(CString& text, UINT command, int mode) const
{
    if (mode == 0)
        return;
    // A tab at position 0 is not counted, so the shortcut is appended after the whole text.
    const int tab = text.Find('\t');
    if (tab > 0) {
        // Mode 2 keeps a shortcut text the item already has; mode 1 cuts it and writes the
        // manager's own.
        if (mode == 2)
            return;
        text = text.Left(tab);
    }
    auto last = m_lastAccelOfCommand.find(command);
    if (last == m_lastAccelOfCommand.end())
        return;
    // Follows the chain from the command's last entry backwards. With the example above, command
    // 100 yields entry 2 and then entry 0, giving "\t<key of entry 2>, <key of entry 0>".
    int index = last->second;
    for (bool first = true;; first = false) {
        const ACCEL& accel = m_accels[size_t(index)];
        text += first ? "\t" : ", ";
        text += KeyText(accel);
        // A zero distance ends the chain; a distance larger than the index would step below the
        // first entry.
        if (accel.cmd == 0 || accel.cmd > index)
            break;
        index -= accel.cmd;
    }
}

// ---- Converting popups -----------------------------------------------------

CCoolMenuManager::ItemRecord* CCoolMenuManager::OwnRecord(ULONG_PTR data) const
{
    // Matches item data only by pointer value against this manager's records. A record that is no
    // longer in use answers null, so stale item data is not claimed.
    for (const auto& record : m_records) {
        if (reinterpret_cast<ULONG_PTR>(record.get()) == data)
            return record->inUse ? record.get() : nullptr;
    }
    return nullptr;
}

// Records are held through unique_ptr, so the raw pointers stored as item data stay valid when
// m_records grows.
CCoolMenuManager::ItemRecord* CCoolMenuManager::TakeRecord()
{
    for (auto& record : m_records) {
        if (!record->inUse) {
            record->inUse = true;
            return record.get();
        }
    }
    m_records.push_back(std::make_unique<ItemRecord>());
    m_records.back()->inUse = true;
    return m_records.back().get();
}

void CCoolMenuManager::ConvertMenu(HMENU popup, BOOL convert, BOOL isSystemMenu)
{
    const int count = ::GetMenuItemCount(popup);
    // Shortcuts need both a loaded table and a non-zero mode.
    const bool shortcuts = !m_accels.empty() && m_nAccelMode != 0;
    for (int i = 0; i < count; ++i) {
        // Item text longer than the buffer is returned cut to fit.
        char text[kMaxItemText] = "";
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!::GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info))
            continue;
        ItemRecord* record = OwnRecord(info.dwItemData);
        if (info.dwItemData && !record)
            continue;   // someone else's owner-drawn item
        // In the system menu, items from this id up are left to the system.
        if (isSystemMenu && info.wID >= kFirstSystemCommand)
            continue;
        // The change starts from the item's current type and data, so fields that are not changed
        // are written back as they were.
        MENUITEMINFOA change{};
        change.cbSize = sizeof change;
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        change.fType = info.fType;
        change.dwItemData = info.dwItemData;
        CString plain;
        if (convert) {
            const bool wasOwnerDrawn = (info.fType & MFT_OWNERDRAW) != 0;
            // An item that already carries its own record (opened again before the revert) keeps
            // it; otherwise a pooled record takes the item's type, with the owner-draw bit not yet
            // set, and its image index, -1 when the command has none.
            if (!record) {
                record = TakeRecord();
                record->type = info.fType;
                auto image = m_imageOfCommand.find(info.wID);
                record->image = image != m_imageOfCommand.end() ? image->second : -1;
                change.dwItemData = reinterpret_cast<ULONG_PTR>(record);
            }
            // An item that was owner-drawn already has no text to read: it keeps its record's.
            if (!wasOwnerDrawn)
                record->text = text;
            change.fType |= MFT_OWNERDRAW;
            // Listed once, so OnMenuSelect can revert it when the menu closes.
            if (std::find(m_convertedMenus.begin(), m_convertedMenus.end(), popup) == m_convertedMenus.end())
                m_convertedMenus.push_back(popup);
            // On a second conversion the record's text already holds the shortcut: mode 2 leaves
            // it, and mode 1 cuts it and adds it again, so it is not doubled.
            if (shortcuts)
                AddShortcutText(record->text, info.wID, m_nAccelMode);
        } else {
            if (!record)
                continue;
            // Only items this manager converted are reverted; the record goes back to the pool and
            // the item's data is cleared.
            change.fType &= ~MFT_OWNERDRAW;
            plain = record->text;
            if (shortcuts)
                AddShortcutText(plain, info.wID, m_nAccelMode);
            record->inUse = false;
            change.dwItemData = 0;
            if (!(change.fType & MFT_SEPARATOR)) {
                change.fMask |= MIIM_STRING;
                // plain is declared outside this branch, so the string it points to is still alive
                // when SetMenuItemInfoA reads it below.
                change.dwTypeData = const_cast<LPSTR>(static_cast<LPCSTR>(plain));
            }
        }
        // The item is written only when its type or data changed, or when a string is restored.
        if (change.fType != info.fType || change.dwItemData != info.dwItemData || (change.fMask & MIIM_STRING))
            ::SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &change);
    }
}

void CCoolMenuManager::OnInitMenuPopup(HMENU popup, UINT, BOOL isSystemMenu)
{
    if (m_nAccelMode != 0)
        UpdateAccelerators();
    // WindowProc runs the frame's own handling of this message before this call, so the items are
    // converted after it.
    ConvertMenu(popup, m_bConvert, isSystemMenu);
}

void CCoolMenuManager::OnMenuSelect(UINT, UINT flags, HMENU menu)
{
    // Flags 0xFFFF with a null menu means the menu closed.
    if (menu || flags != 0xFFFF)
        return;
    // The menu closed: every converted popup becomes plain again.
    const std::vector<HMENU> converted = m_convertedMenus;
    m_convertedMenus.clear();
    for (HMENU popup : converted) {
        if (::IsMenu(popup))
            ConvertMenu(popup, FALSE, FALSE);
    }
}

// ---- Measuring and drawing -------------------------------------------------

HFONT CCoolMenuManager::MenuFont()
{
    // Built from the system menu font on first use and kept until ResetAll. If reading the metrics
    // fails, null is returned and the next call tries again.
    if (!m_menuFont) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            m_menuFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
    }
    return m_menuFont;
}

BOOL CCoolMenuManager::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    // Items without a live record of this manager get FALSE, so the frame's default handling
    // measures them.
    if (measure->CtlType != ODT_MENU)
        return FALSE;
    ItemRecord* record = OwnRecord(measure->itemData);
    if (!record)
        return FALSE;
    const int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    if (record->type & MFT_SEPARATOR) {
        // A separator is half a menu bar high.
        measure->itemHeight = static_cast<UINT>(menuHeight / 2);
        measure->itemWidth = 0;
        return TRUE;
    }
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(dc, MenuFont());
    CRect extent(0, 0, 0, 0);
    ::DrawTextA(dc, record->text, record->text.GetLength(), &extent, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(nullptr, dc);
    measure->itemHeight = static_cast<UINT>(std::max(static_cast<int>(extent.Height()), menuHeight));
    // Reserves a button width at both the left and the right (see textRect in OnDrawItem), plus 6,
    // minus the check-mark width. Text 80, button 20 and check 13 give 80 + 40 + 6 - 13 = 113.
    const int width = extent.Width() + 2 * m_sizeButton.cx + 6 - ::GetSystemMetrics(SM_CXMENUCHECK);
    measure->itemWidth = static_cast<UINT>(std::max(width, 0));
    return TRUE;
}

void CCoolMenuManager::DrawCheck(HDC dc, const CRect& box, HMENU menu, UINT id, bool checked, bool selected)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
    ::GetMenuItemInfoA(menu, id, FALSE, &info);
    HBITMAP own = checked ? info.hbmpChecked : info.hbmpUnchecked;
    if (selected)
        FillRectColour(dc, box, ::GetSysColor(COLOR_MENU));
    else
        FillDitheredRect(dc, box);
    int cx = ::GetSystemMetrics(SM_CXMENUCHECK), cy = ::GetSystemMetrics(SM_CYMENUCHECK);
    BITMAP size{};
    // The item's own bitmap, when present, sets the mark size instead of the system check size.
    if (own && ::GetObjectA(own, sizeof size, &size)) {
        cx = size.bmWidth;
        cy = size.bmHeight;
    }
    HDC memory = ::CreateCompatibleDC(dc);
    // Without its own bitmap, the system check or bullet is drawn into a monochrome bitmap of
    // check size.
    HBITMAP mark = own ? nullptr : ::CreateBitmap(cx, cy, 1, 1, nullptr);
    HGDIOBJ old = ::SelectObject(memory, own ? own : mark);
    if (mark) {
        CRect all(0, 0, cx, cy);
        ::DrawFrameControl(memory, &all, DFC_MENU, (info.fType & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    }
    const int x = box.left + (box.Width() - cx) / 2, y = box.top + (box.Height() - cy) / 2;
    // The mark's black pixels in black, the rest leaves the fill.
    COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    // A monochrome source is expanded with 0 bits in the text colour and 1 bits in the background
    // colour, so SRCAND with black and white keeps the destination wherever the mark is white.
    COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
    ::BitBlt(dc, x, y, cx, cy, memory, 0, 0, SRCAND);
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, back);
    ::SelectObject(memory, old);
    if (mark)
        ::DeleteObject(mark);
    ::DeleteDC(memory);
    CRect edge = box;
    // When the mark is narrower than the box, the edge is drawn a pixel outside it.
    if (cx < box.Width())
        edge.InflateRect(1, 1);
    ::DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

BOOL CCoolMenuManager::OnDrawItem(DRAWITEMSTRUCT* draw)
{
    if (draw->CtlType != ODT_MENU)
        return FALSE;
    ItemRecord* record = OwnRecord(draw->itemData);
    if (!record)
        return FALSE;
    HDC dc = draw->hDC;
    CRect item(draw->rcItem);
    if (record->type & MFT_SEPARATOR) {
        CRect line = item;
        // The etched line runs across the item's vertical middle.
        line.top += line.Height() / 2;
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return TRUE;
    }
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const bool grayed = (draw->itemState & ODS_GRAYED) != 0;
    const bool checked = (draw->itemState & ODS_CHECKED) != 0;
    // The button box is centred vertically at the item's left edge.
    const int boxTop = item.top + (item.Height() - m_sizeButton.cy) / 2;
    const CRect box(item.left, boxTop, item.left + m_sizeButton.cx, boxTop + m_sizeButton.cy);
    const bool boxDrawn = DrawItemButton(draw, record->image, box, grayed, checked, selected);

    // The background is also painted on a selection change, so an item that loses the highlight is
    // cleared. The button area is left out when something was drawn there.
    if (selected || (draw->itemAction & ODA_SELECT)) {
        CRect fill = item;
        if (boxDrawn)
            fill.left = box.right + 1;
        FillRectColour(dc, fill, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    }

    // The text starts 3 pixels after the button and stops a button width short of the right edge,
    // matching the width measured.
    CRect textRect(item.left + m_sizeButton.cx + 3, item.top, item.right - m_sizeButton.cx, item.bottom);
    DrawItemLabel(dc, record->text, textRect, grayed, selected);
    return TRUE;
}

bool CCoolMenuManager::DrawItemButton(const DRAWITEMSTRUCT* draw, int image, const CRect& box, bool grayed,
                                      bool checked, bool selected)
{
    // A toolbar image takes precedence over a check mark.
    if (image >= 0 && m_images) {
        DrawItemImage(draw->hDC, image, box, grayed, checked, selected);
        return true;
    }
    // With no toolbar loaded the button size is 0, and no check mark is drawn here.
    if (m_sizeButton.cx > 0) {
        MENUITEMINFOA marks{};
        marks.cbSize = sizeof marks;
        marks.fMask = MIIM_CHECKMARKS;
        ::GetMenuItemInfoA(reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID, FALSE, &marks);
        // An unchecked item gets a box only when it has its own unchecked bitmap.
        if (checked || marks.hbmpUnchecked) {
            DrawCheck(draw->hDC, box, reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID, checked, selected);
            return true;
        }
    }
    return false;
}

void CCoolMenuManager::DrawItemImage(HDC dc, int image, const CRect& box, bool grayed, bool checked,
                                     bool selected)
{
    const int x = box.left + (box.Width() - m_sizeImage.cx) / 2;
    const int y = box.top + (box.Height() - m_sizeImage.cy) / 2;
    if (grayed) {
        if (m_bUseDrawState) {
            // The icon is made from the image list for this one call and destroyed right after.
            HICON icon = ImageList_GetIcon(m_images, image, ILD_NORMAL);
            ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, 0, 0,
                         DST_ICON | DSS_DISABLED);
            ::DestroyIcon(icon);
        } else {
            DrawEmbossedImage(dc, m_images, image, x, y, m_bDisabledColour);
        }
        return;
    }
    // A checked item that is not selected sits on a dithered box; checked items get a sunken edge,
    // and selected ones a raised edge.
    if (checked && !selected)
        FillDitheredRect(dc, box);
    else
        FillRectColour(dc, box, ::GetSysColor(COLOR_MENU));
    if (checked || selected)
        ::DrawEdge(dc, const_cast<CRect*>(&box), checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    ImageList_Draw(m_images, image, dc, x, y, ILD_TRANSPARENT);
}

void CCoolMenuManager::DrawItemLabel(HDC dc, const CString& text, const CRect& textRect, bool grayed,
                                     bool selected)
{
    const COLORREF colour = ::GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const COLORREF background = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    HGDIOBJ oldFont = ::SelectObject(dc, MenuFont());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::GetTextColor(dc);
    // A grayed item gets a highlight-coloured copy offset by (1, 1) beneath it, except when it is
    // selected and the gray text differs from the highlight.
    if (grayed && (!selected || colour == background)) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect raised = textRect;
        raised.OffsetRect(1, 1);
        DrawItemText(dc, text, raised);
    }
    ::SetTextColor(dc, colour);
    DrawItemText(dc, text, textRect);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

LRESULT CCoolMenuManager::OnMenuChar(UINT character, UINT, HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    // Compared case-insensitively with the character after the first '&' of each of this manager's
    // items.
    const int wanted = std::toupper(static_cast<unsigned char>(character));
    std::vector<int> matches;
    int highlighted = -1;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_STATE | MIIM_FTYPE;
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.fState & MFS_HILITE)
            highlighted = i;
        ItemRecord* record = (info.fType & MFT_OWNERDRAW) ? OwnRecord(info.dwItemData) : nullptr;
        if (!record)
            continue;
        const int amp = record->text.Find('&');
        if (amp >= 0 && amp + 1 < record->text.GetLength() &&
            std::toupper(static_cast<unsigned char>(record->text[amp + 1])) == wanted)
            matches.push_back(i);
    }
    // 0 makes WindowProc pass the message to the frame.
    if (matches.empty())
        return 0;
    if (matches.size() == 1)
        return MAKELRESULT(matches[0], MNC_EXECUTE);
    auto next = std::find_if(matches.begin(), matches.end(), [highlighted](int i) { return i > highlighted; });
    return MAKELRESULT(next != matches.end() ? *next : matches[0], MNC_SELECT);
}

// ---- The hooked frame --------------------------------------------------------

LRESULT CCoolMenuManager::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_WININICHANGE:
        // Colour and settings changes rebuild the images from the resources.
        ReloadImages();
        break;
    case WM_INITMENUPOPUP:
        CSubclassWnd::WindowProc(message, wParam, lParam);
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MEASUREITEM:
        if (OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_MENUCHAR:
        if (LRESULT result = OnMenuChar(LOBYTE(LOWORD(wParam)), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)))
            return result;
        break;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}
