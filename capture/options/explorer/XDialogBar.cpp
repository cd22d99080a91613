/*
 * Shows a docked tree of the computer's drives, their folders and the image files in them, and
 * keeps the bar's width between runs. Folders are read through folderStack, a stack of FolderWork
 * entries: ListFolder pops one entry, adds its subfolders and image files as items, and pushes
 * subfolders while levels remain. FillRoot runs this for the drives at creation, and
 * OnTreeItemExpanding runs it again for a folder being expanded; the listing flag keeps the two
 * from overlapping. The width is read from Session in Create, written back in the destructor, and
 * limited by WidestWidth in layout, tracking and OnSize. A selection change made by the user on an
 * image item opens that file through the application, inside a BusyScope.
 */
#include "XDialogBar.h"

#include <algorithm>

#include "../../../framework/Document.h"
#include "../../../framework/Guarded.h"
#include "../../../framework/WinApp.h"
#include "AppServices.h"
#include "ExplorerIds.h"
#include "ExplorerNames.h"
#include "ExplorerTree.h"
#include "Settings.h"
#include "resource.h"

// Gives the class run-time type information, which the DYNAMIC_DOWNCAST in GetExplorerBar needs to
// recognise the bar.
IMPLEMENT_DYNCREATE(XDialogBar, CDialogBar)

BEGIN_MESSAGE_MAP(XDialogBar, CDialogBar)
    ON_WM_GETMINMAXINFO()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_NOTIFY(TVN_KEYDOWN, IDC_EXPLORER_TREE, OnTreeKeyDown)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_EXPLORER_TREE, OnTreeItemExpanding)
    ON_NOTIFY(TVN_SELCHANGINGA, IDC_EXPLORER_TREE, OnTreeSelChanging)
END_MESSAGE_MAP()

namespace {

// The narrowest the bar gets: the floor for a stored width in Create, the minimum tracking size,
// and the floor of WidestWidth.
const int kMinimumWidth = 80;
// What the bar leaves of its frame's client area to the image windows.
const int kImageAreaWidth = 160;
// A click within 5 pixels of the left edge, or of the top or bottom, does not start a sizing drag.
const int kSizingMargin = 5;
// Wider than the sizing margin at top and bottom, so near the corners the base handler's cursor is
// skipped.
const int kCursorMargin = 20;
// Levels read below a folder: drive C at start and every expanded folder
// show their subfolders' contents; other drives only their own.
const int kDeepListing = 2;
const int kShallowListing = 1;

// Each lParam is an item handle because InsertItem stores every item's own handle as its data, and
// treeWindow is the CTreeCtrl pointer that SortChildren passes. An exception, such as a failed
// CString allocation, is reported and the two items rank as equal.
int CALLBACK CompareTreeItems(LPARAM first, LPARAM second, LPARAM treeWindow)
try {
    CTreeCtrl* tree = reinterpret_cast<CTreeCtrl*>(treeWindow);
    const auto a = reinterpret_cast<HTREEITEM>(first);
    const auto b = reinterpret_cast<HTREEITEM>(second);
    int imageA = 0, imageB = 0, selected = 0;
    tree->GetItemImage(a, imageA, selected);
    tree->GetItemImage(b, imageB, selected);
    return CompareExplorerItems(imageA, static_cast<LPCSTR>(tree->GetItemText(a)), imageB,
                                static_cast<LPCSTR>(tree->GetItemText(b)));
} catch (...) {
    KfReportOutOfMemory();
    return 0;
}

// Unknown types and roots with no directory are left out of the tree.
bool IsListedDriveType(UINT type)
{
    return type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE || type == DRIVE_CDROM ||
           type == DRIVE_RAMDISK;
}

// While the bar opens a file or selects an item itself, the image windows
// leave the tree's selection alone.
class BusyScope {
public:
    // A counter rather than a flag, so overlapping scopes each undo only their own step.
    BusyScope() { ++ExplorerOpeningFile; }
    ~BusyScope() { --ExplorerOpeningFile; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

XDialogBar* GetExplorerBar()
{
    // Null when the main window is not a frame or has no bar with IDW_EXPLORER_BAR.
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    return frame ? DYNAMIC_DOWNCAST(XDialogBar, frame->GetControlBar(IDW_EXPLORER_BAR)) : nullptr;
}

XDialogBar::XDialogBar() = default;

XDialogBar::~XDialogBar()
{
    // width stays 0 until Create or OnSize sets it, so a bar that never got a width leaves the
    // stored one alone.
    if (width > 0)
        Session[kSessionExplorerWidth] = width;
}

BOOL XDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    if (!CDialogBar::Create(parent, templateId, style, id))
        return FALSE;
    // Must come before FillRoot, which fills the window through tree.
    if (!tree.SubclassDlgItem(IDC_EXPLORER_TREE, this))
        return FALSE;
    FillRoot();
    // A stored width under the minimum, including an unset 0, falls back to it: a stored 50 gives
    // 80.
    width = Session[kSessionExplorerWidth] >= kMinimumWidth ? Session[kSessionExplorerWidth] : kMinimumWidth;
    return TRUE;
}

CSize XDialogBar::CalcDynamicLayout(int, DWORD)
{
    // Below all other bars and views, so that the frame's sizing never
    // hides it.
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The remembered width capped by the frame: width 300 in a 400-pixel client gives min(300,
    // 240) = 240, while width itself stays 300.
    return CSize(std::min(width, WidestWidth()), 32767);
}

// The frame's client area less the image windows' share: a remembered width
// wider than that would cover them.
int XDialogBar::WidestWidth()
{
    CFrameWnd* frame = GetDockingFrame();
    // Before the frame window exists no limit is known, so the remembered width passes unchanged.
    if (!frame || !frame->m_hWnd)
        return width;
    CRect client;
    frame->GetClientRect(&client);
    // A 200-pixel client gives 40, which is raised to 80.
    return std::max(kMinimumWidth, client.Width() - kImageAreaWidth);
}

HTREEITEM XDialogBar::InsertItem(HTREEITEM parent, const char* text, int image, int selectedImage)
{
    char name[MAX_PATH];
    // Text longer than MAX_PATH - 1 characters is cut there; the copy is always terminated.
    lstrcpynA(name, text, sizeof name);
    HTREEITEM item = tree.InsertItem(name, image, selectedImage, parent, TVI_LAST);
    if (item)
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(item));
    return item;
}

void XDialogBar::SortChildren(HTREEITEM item)
{
    TVSORTCB sort = {};
    sort.hParent = item;
    sort.lpfnCompare = CompareTreeItems;
    sort.lParam = reinterpret_cast<LPARAM>(&tree);
    tree.SortChildrenCB(&sort);
}

std::string XDialogBar::GetItemPath(HTREEITEM item)
{
    return ExplorerItemPath(tree.m_hWnd, item);
}

void XDialogBar::SelectItem(HTREEITEM item)
{
    // The image windows leave the tree's selection alone while this selection is made.
    BusyScope busy;
    SelectExplorerItem(tree.m_hWnd, item);
}

int XDialogBar::ItemImage(HTREEITEM item) const
{
    int image = -1, selected = -1;
    tree.GetItemImage(item, image, selected);
    return image;
}

// ---- Listing ------------------------------------------------------------------

void XDialogBar::FillRoot()
{
    // 16-pixel images, with white as the transparent colour.
    images.Create(IDB_EXPLORER_IMAGES, 16, 0, RGB(255, 255, 255));
    tree.SetImageList(&images, TVSIL_NORMAL);
    HTREEITEM root = tree.InsertItem("My Computer", kExplorerComputer, kExplorerComputer, TVI_ROOT, TVI_SORT);
    // Z is pushed first, so C ends up on top of the stack; C and every subfolder it pushes are
    // read before D. Letters A and B are never tried.
    for (char letter = 'Z'; letter >= 'C'; --letter) {
        const char drive[] = {letter, ':', '\0'};
        const char driveRoot[] = {letter, ':', '\\', '\0'};
        if (!IsListedDriveType(GetDriveTypeA(driveRoot)))
            continue;
        HTREEITEM item = tree.InsertItem(drive, kExplorerDrive, kExplorerDrive, root, TVI_SORT);
        if (item)
            folderStack.push_back({item, drive, letter == 'C' ? kDeepListing : kShallowListing});
    }
    while (!folderStack.empty())
        ListFolder();
    // Opened as listed: these expansions read nothing again.
    listing = true;
    // Expand sends TVN_ITEMEXPANDING, and that handler returns at once while listing is set.
    tree.Expand(root, TVE_EXPAND);
    if (HTREEITEM driveC = FindChildItem(tree.m_hWnd, root, "C:"))
        tree.Expand(driveC, TVE_EXPAND);
    listing = false;
}

void XDialogBar::ListFolder()
{
    // Copied before pop_back destroys the element. Pushes inside the loop may also reallocate the
    // vector.
    FolderWork work = folderStack.back();
    folderStack.pop_back();
    // With depth 2 on C:, its subfolders are pushed with 1. Listing those gives 0, so their own
    // subfolders appear as items but are never read.
    const int remaining = work.depth - 1;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((work.path + "\\*.*").c_str(), &found);
    // An unreadable folder keeps no children and is not sorted.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            HTREEITEM folder = InsertItem(work.item, found.cFileName, kExplorerFolder, kExplorerOpenFolder);
            if (folder && remaining > 0)
                folderStack.push_back({folder, work.path + "\\" + name, remaining});
        } else if (IsImageFileName(name)) {
            InsertItem(work.item, found.cFileName, kExplorerImageFile, kExplorerSelectedImageFile);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Sorted once, after every child is in, with folders ahead of image files.
    SortChildren(work.item);
}

void XDialogBar::DeleteChildren(HTREEITEM item)
{
    for (HTREEITEM child = tree.GetChildItem(item); child;) {
        // The next sibling is read before the child's handle is freed by DeleteItem.
        HTREEITEM next = tree.GetNextSiblingItem(child);
        tree.DeleteItem(child);
        child = next;
    }
}

// ---- Handlers -----------------------------------------------------------------

void XDialogBar::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialogBar::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinimumWidth;
    info->ptMaxTrackSize.x = WidestWidth();
}

void XDialogBar::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // point arrives in screen coordinates; the margins are measured in client coordinates.
    CPoint at = point;
    ScreenToClient(&at);
    CRect client;
    GetClientRect(&client);
    // Only the right edge sizes the bar.
    if (at.x < kSizingMargin || at.y < kSizingMargin || at.y > client.bottom - kSizingMargin)
        return;
    CDialogBar::OnNcLButtonDown(hitTest, point);
}

BOOL XDialogBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    CPoint at;
    GetCursorPos(&at);
    ScreenToClient(&at);
    CRect client;
    GetClientRect(&client);
    if (at.x < kSizingMargin || at.y < kCursorMargin || at.y > client.bottom - kCursorMargin)
        return FALSE;
    return CDialogBar::OnSetCursor(wnd, hitTest, message);
}

void XDialogBar::OnSize(UINT type, int cx, int cy)
{
    CDialogBar::OnSize(type, cx, cy);
    // OnSize can arrive during CDialogBar::Create, before the tree is subclassed.
    if (!tree.m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    // A width the layout has cut to the frame keeps the remembered one, for
    // when the frame is wide enough again.
    const bool cut = window.Width() < width && window.Width() == WidestWidth();
    // With width 300 and a frame that allows 240, a 240-pixel window counts as cut: width stays
    // 300 and the layout is not recalculated. A user drag to 200 is not a cut: width becomes 200
    // and the frame lays out again.
    const bool widthChanged = window.Width() != width && !cut;
    if (!cut)
        width = window.Width();
    height = window.Height();
    tree.MoveWindow(0, 0, cx, cy);
    if (widthChanged) {
        if (CFrameWnd* frame = GetDockingFrame())
            frame->RecalcLayout();
    }
}

void XDialogBar::OnTreeKeyDown(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // Posted rather than sent, so the frame deletes after this notification has returned.
    if (reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey != VK_DELETE)
        return;
    if (CFrameWnd* frame = GetDockingFrame())
        frame->PostMessage(WM_COMMAND, ID_EDIT_DELETE_IMAGE, 0);
}

void XDialogBar::OnTreeItemExpanding(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    HTREEITEM item = change->itemNew.hItem;
    // A listing already under way keeps what it has: its pumped messages
    // must not start another over the same items.
    if (change->action != TVE_EXPAND || !item || item == tree.GetRootItem() || listing)
        return;
    listing = true;
    // Old items are dropped first, so the fresh read replaces them rather than adding duplicates.
    DeleteChildren(item);
    folderStack.push_back({item, GetItemPath(item), kDeepListing});
    const HWND bar = m_hWnd;
    while (!folderStack.empty()) {
        // Messages are handled between folders unless ExplorerWalkingTree is set.
        if (!ExplorerWalkingTree)
            PumpMessages();
        // The handle was saved before the loop, because pumped messages may destroy the bar; the
        // check uses it without touching members.
        if (!::IsWindow(bar))
            return;   // the program closed meanwhile
        ListFolder();
    }
    listing = false;
}

void XDialogBar::OnTreeSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    if (change->action == TVC_UNKNOWN || !change->itemNew.hItem)
        return;   // a change the program made
    // Drop-highlights the item the user chose.
    tree.SelectDropTarget(change->itemNew.hItem);
    // Only image-file items open; folders are just selected.
    if (ItemImage(change->itemNew.hItem) == kExplorerImageFile)
        OpenImageItem(change->itemNew.hItem);
}

void XDialogBar::OpenImageItem(HTREEITEM item)
{
    const std::string path = GetItemPath(item);
    BusyScope busy;
    // The document's title is set to the full path when the open succeeds.
    if (CDocument* document = AfxGetApp()->OpenDocumentFile(path.c_str()))
        document->SetTitle(path.c_str());
}
