/*
 * Shows drives, folders and image files in a tree. Selecting a file loads it into the document,
 * and renaming an item renames or converts the file on disk. A folder's file names wait in
 * pendingFiles_ and become tree items only when the folder is expanded or a list row needs them;
 * OpenFolderFiles then links the list's rows to the new items by name. OnSelChanging loads or
 * closes the image and mirrors the choice to the list while selectingRow is raised. A label edit
 * is checked when it begins, captured when it ends and applied by a posted message, so the rename
 * runs after the edit box is gone.
 */
#include "TreeView.h"

#include "../../capture/core/image/DisplayImage.h"
#include "../../formats/Pictova.h"
#include "../../framework/WinApp.h"
#include "../app/BrowserIds.h"
#include "../app/BrowserState.h"
#include "../model/BrowserFormats.h"
#include "ListView.h"

IMPLEMENT_DYNCREATE(XExplorerTreeView, CTreeView)

namespace {

// Whether a file is there and holds at least one byte.
bool HoldsData(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // False for a missing file, a folder or an empty file. After an export that reported no error,
    // any of these still counts as a failure.
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.nFileSizeLow || data.nFileSizeHigh);
}

}  // namespace

BEGIN_MESSAGE_MAP(XExplorerTreeView, CTreeView)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(TVN_SELCHANGINGA, OnSelChanging)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGA, OnItemExpanding)
    ON_NOTIFY_REFLECT(TVN_GETDISPINFOA, OnGetDispInfo)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITA, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDITA, OnEndLabelEdit)
    ON_MESSAGE(WM_APPLY_LABEL, OnApplyLabel)
END_MESSAGE_MAP()

XExplorerTreeView::XExplorerTreeView() = default;

BOOL XExplorerTreeView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // TVS_EDITLABELS lets items be renamed in place, and dragging is turned off.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP |
                TVS_SHOWSELALWAYS;
    return CTreeView::PreCreateWindow(cs);
}

int XExplorerTreeView::OnCreate(LPCREATESTRUCT cs)
{
    if (CTreeView::OnCreate(cs) == -1)
        return -1;
    // The item images come from one bitmap strip of 16-pixel-wide images, with white as the
    // transparent colour.
    if (!images_.Create(IDB_TREE_IMAGES, 16, 0, RGB(255, 255, 255)))
        return -1;
    Tree().SetImageList(&images_, TVSIL_NORMAL);
    if (XExplorerDoc* doc = GetDocument())
        doc->treeView = this;
    return 0;
}

int XExplorerTreeView::ItemImage(HTREEITEM item) const
{
    int image = -1, selectedImage = -1;
    // Only the normal image index is returned. It stays -1 when the item's images cannot be read.
    Tree().GetItemImage(item, image, selectedImage);
    return image;
}

// Renaming a drive would move everything on it into the program's folder.
bool XExplorerTreeView::IsRenamable(HTREEITEM item) const
{
    // Only folders and files can be renamed. Drives and any other image index are refused.
    const int image = ItemImage(item);
    return image == kImageFolder || image == kImageFile;
}

std::string XExplorerTreeView::GetItemPath(HTREEITEM item) const
{
    CTreeCtrl& tree = Tree();
    std::string path = static_cast<LPCSTR>(tree.GetItemText(item));
    const HTREEITEM root = tree.GetRootItem();
    // The texts of every ancestor below the root item are joined with backslashes. The root item's
    // own text is never part of the path.
    for (HTREEITEM parent = tree.GetParentItem(item); parent && parent != root; parent = tree.GetParentItem(parent))
        path = std::string(static_cast<LPCSTR>(tree.GetItemText(parent))) + "\\" + path;
    return path;
}

HTREEITEM XExplorerTreeView::InsertTreeItem(HTREEITEM parent, const char* text, int image, int selectedImage)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.cchTextMax = MAX_PATH;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    // Files never have children. Any other item asks through OnGetDispInfo, so it shows a button
    // only when something can open under it.
    insert.item.cChildren = image == kImageFile ? 0 : I_CHILDRENCALLBACK;
    return Tree().InsertItem(&insert);
}

void XExplorerTreeView::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(header);
    if (!(info->item.mask & TVIF_CHILDREN))
        return;
    HTREEITEM item = info->item.hItem;
    const auto pending = pendingFiles_.find(item);
    // An item has children when it already has child items or still has pending file names.
    info->item.cChildren = Tree().GetChildItem(item) || (pending != pendingFiles_.end() && !pending->second.empty());
}

void XExplorerTreeView::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    *result = FALSE;
    auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    // Only an expand makes the file items; a collapse does nothing. FALSE lets the change go
    // ahead.
    if (change->action & TVE_EXPAND)
        OpenFolderFiles(change->itemNew.hItem);
}

void XExplorerTreeView::OpenFolderFiles(HTREEITEM folder)
{
    const auto pending = pendingFiles_.find(folder);
    if (pending == pendingFiles_.end())
        return;
    std::vector<std::string> names;
    // The pending names are taken out and erased first, so a second call for the same folder
    // returns at once. A name whose insert fails is dropped.
    names.swap(pending->second);
    pendingFiles_.erase(pending);
    std::unordered_map<std::string, HTREEITEM> items;
    for (const std::string& name : names)
        if (HTREEITEM item = InsertTreeItem(folder, name.c_str(), kImageFile, kImageFileSelected))
            items.emplace(name, item);
    XExplorerDoc* doc = GetDocument();
    if (!doc || !doc->listView)
        return;
    FileRowTable& rows = doc->listView->Rows();
    const uintptr_t key = reinterpret_cast<uintptr_t>(folder);
    for (size_t i = 0; i < rows.Count(); ++i) {
        FileRow& row = rows.Row(i);
        // Only this folder's rows without an item yet are linked, matched by file name. A row
        // whose name got no item stays at 0.
        if (row.folderItem != key || row.treeItem)
            continue;
        const auto found = items.find(row.Name());
        if (found != items.end())
            row.treeItem = reinterpret_cast<uintptr_t>(found->second);
    }
}

void XExplorerTreeView::OnSelChanging(NMHDR* header, LRESULT* result)
{
    *result = FALSE;
    auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    XExplorerDoc* doc = GetDocument();
    HTREEITEM item = change->itemNew.hItem;
    // The change is never refused. It is ignored while the document is busy or when there is no
    // new item.
    if (!doc || !item || doc->busy)
        return;
    const std::string path = GetItemPath(item);
    // Choosing the same path again, ignoring case, reloads nothing.
    if (EqualNoCase(path, selectedPath_))
        return;
    selectedPath_ = path;
    if (ItemImage(item) == kImageFile) {
        doc->LoadSelectedImage(path.c_str());
        if (doc->listView) {
            // With selectingRow raised, the list updates its own selection without selecting the
            // tree item back.
            selectingRow = true;
            doc->listView->SelectFileRow(item);
            selectingRow = false;
        }
    } else {
        // Choosing a folder or drive empties the image pane.
        doc->CloseImage();
    }
}

void XExplorerTreeView::OnBeginLabelEdit(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(header);
    if (!IsRenamable(info->item.hItem)) {
        *result = TRUE;   // the edit does not start
        return;
    }
    // The old label is kept to tell whether the name changed and to restore it on failure.
    oldLabel_ = static_cast<LPCSTR>(Tree().GetItemText(info->item.hItem));
    *result = FALSE;
}

void XExplorerTreeView::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    // The control keeps its text; the rename runs once the edit box has gone
    // (its messages would otherwise end the edit a second time).
    *result = FALSE;
    auto* info = reinterpret_cast<NMTVDISPINFOA*>(header);
    // A null text means the edit was cancelled.
    if (!info->item.pszText)
        return;
    pendingItem_ = info->item.hItem;
    pendingLabel_ = info->item.pszText;
    // The posted message runs the rename after the control has finished closing the edit.
    PostMessage(WM_APPLY_LABEL);
}

LRESULT XExplorerTreeView::OnApplyLabel(WPARAM, LPARAM)
{
    HTREEITEM item = pendingItem_;
    // The pending item is cleared first, so a second posted message does nothing.
    pendingItem_ = nullptr;
    if (item)
        EndLabelEdit(item, pendingLabel_.c_str());
    return 0;
}

void XExplorerTreeView::EndLabelEdit(HTREEITEM item, const char* text)
{
    if (!IsRenamable(item))
        return;
    const bool isFile = ItemImage(item) == kImageFile;
    std::string newLabel = text;
    // With an empty or unchanged name nothing happens, and the control keeps the old text.
    if (newLabel.empty() || newLabel == oldLabel_)
        return;
    // A new name, not a path: nothing leaves its folder or reaches a device.
    if (newLabel.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        BrowserMessage("The new name cannot contain any of these characters:\n\\ / : * ? \" < > |",
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A file name typed without a dot keeps its old extension, so "cat.gif" renamed to "dog"
    // becomes "dog.gif".
    if (isFile && newLabel.find('.') == std::string::npos)
        newLabel += ExtensionWithDot(oldLabel_);
    // The resulting extension must be a type that can be saved.
    if (isFile && SaveTypeFromExtension(newLabel) == 0) {
        BrowserMessage("The new filename is an unsupported format.");
        return;
    }
    if (!ApplyNewLabel(item, isFile, oldLabel_, newLabel)) {
        // ApplyNewLabel has already set the new text, so on failure the old one is put back.
        Tree().SetItemText(item, oldLabel_.c_str());
        return;
    }
    // The list row is read again from the new path, which ApplyNewLabel stored in selectedPath_.
    SortChildren(Tree().GetParentItem(item));
    if (isFile && GetDocument() && GetDocument()->listView)
        GetDocument()->listView->RefreshFileRow(item, selectedPath_);
}

bool XExplorerTreeView::ApplyNewLabel(HTREEITEM item, bool isFile, const std::string& oldLabel,
                                      std::string& newLabel)
{
    const std::string oldPath = GetItemPath(item);
    // The new text is set before building newPath because GetItemPath reads the item texts.
    Tree().SetItemText(item, newLabel.c_str());
    const std::string newPath = GetItemPath(item);
    XExplorerDoc* doc = GetDocument();
    // A change of extension, ignoring case, converts the loaded image by exporting it in the new
    // type. It needs a loaded image with pixel bits.
    if (isFile && !EqualNoCase(ExtensionWithDot(newLabel), ExtensionWithDot(oldLabel))) {
        if (!doc || !doc->image || !doc->record.hBits) {
            BrowserMessage("unsupported image file");
            return false;
        }
        // An existing file of the new name is never overwritten.
        if (GetFileAttributesA(newPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const std::string message = "Cannot convert to " + newPath + ": the file exists.";
            BrowserMessage(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // What is converted is the file as it is now: one that another
        // program changed since it was loaded is read again.
        if (doc->FileChangedSinceLoad(oldPath.c_str())) {
            // A failed reload has closed the image, and the loader has reported why.
            doc->LoadSelectedImage(oldPath.c_str());
            if (!doc->image || !doc->record.hBits)
                return false;   // the library has said why
        }
        // The error is cleared before and after, so the record never carries this export's error
        // onwards.
        doc->record.error = 0;
        ExportImageFile(&doc->record, newPath.c_str(), SaveTypeFromExtension(newLabel));
        int error = doc->record.error;
        doc->record.error = 0;
        // An export with no error that leaves no file, or an empty one, counts as
        // kErrCannotCreate.
        if (!error && !HoldsData(newPath))
            error = kErrCannotCreate;
        if (error) {
            DisplayFormatErrorMsg(error);
            // The half-written output is removed and the old file stays untouched.
            DeleteFileA(newPath.c_str());   // no half-written file beside the old one
            return false;
        }
        // The old file goes only now that the new one is there.
        DeleteFileA(oldPath.c_str());
    } else if (!MoveFileA(oldPath.c_str(), newPath.c_str())) {
        // Same extension, or a folder: a plain move on the same volume path.
        const std::string message = "Cannot rename " + oldPath + " to " + newLabel + ".";
        BrowserMessage(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The tree's remembered path follows the rename, so choosing this item again does not reload
    // it.
    selectedPath_ = newPath;
    // The image's name, the record and the stamp move to the new path, so a later conversion does
    // not treat the file as changed.
    if (doc && doc->image && isFile) {
        doc->image->name = newPath.c_str();
        doc->FillRecordFromImage();
        doc->NoteFileStamp(newPath.c_str());
    }
    return true;
}

bool HandleDeleteKey(UINT key)
{
    // Only Delete is handled; the return value says whether it was.
    if (key != VK_DELETE)
        return false;
    // Delete acts on the document's current tree selection, whichever view received the key.
    if (XExplorerDoc* doc = ActiveExplorerDoc())
        doc->OnDeleteImage();
    return true;
}

void XExplorerTreeView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    HandleDeleteKey(key);
    // Default processing still runs for every key, so arrow keys and the rest keep working.
    CTreeView::Default();
    (void)repeat, (void)flags;
}
