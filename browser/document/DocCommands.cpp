// The document's commands on the selected image and on the scan.
#include <string>

#include "../../capture/core/image/ClipboardImage.h"
#include "../../capture/core/image/DisplayImage.h"
#include "../../framework/AnsiFolderSearch.h"
#include "../../framework/CommonDialogs.h"
#include "../../framework/WinApp.h"
#include "../../print/Pagent.h"
#include "../app/BrowserIds.h"
#include "../app/BrowserState.h"
#include "../dialogs/BrowserDialogs.h"
#include "../model/BrowserFormats.h"
#include "../views/ListView.h"
#include "../views/TreeView.h"
#include "ExplorerDoc.h"
#include "FullScreenWnd.h"

namespace {

// The one full-screen window, or null. OnFullScreenView creates it when this is null and destroys
// it otherwise, so the command toggles the window.
XWndFullScreen* fullScreen = nullptr;

// Owner handle for the clipboard calls. It is null when there is no main window object or that
// object has no window.
HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

// The file name part of a path (after the last "\" or ":").
std::string FileNamePart(const std::string& path)
{
    // A forward slash also counts as a separator. "C:\pics/cat.gif" and "C:cat.gif" both give
    // "cat.gif", and a path with none of the three characters comes back whole.
    const size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The path in lines of about 80 characters, broken after backslashes: a
// message box does not break a path, and a long one runs off the screen.
std::string PathInLines(const std::string& path)
{
    const size_t kLineLength = 80;
    std::string lines;
    size_t lineLength = 0;
    size_t start = 0;
    // Each pass takes one segment, up to and including the next backslash, or the rest of the
    // path. A line break goes before a segment only when the current line already holds text and
    // the segment would take it past 80. So a 50-character folder followed by a 40-character name
    // breaks between them (50 + 40 = 90), while a single segment longer than 80 stays whole on its
    // own line.
    while (start < path.size()) {
        const size_t slash = path.find('\\', start);
        const size_t end = slash == std::string::npos ? path.size() : slash + 1;
        if (lineLength > 0 && lineLength + (end - start) > kLineLength) {
            lines += '\n';
            lineLength = 0;
        }
        lines.append(path, start, end - start);
        lineLength += end - start;
        start = end;
    }
    return lines;
}

}  // namespace

void XExplorerDoc::OnSelectFormats()
{
    XDialogSelection dialog;
    if (dialog.DoModal() != IDOK)
        return;
    // The flags are copied only after OK, so Cancel leaves the selection as it was. They are then
    // saved, everything shown is cleared, and the drives are scanned again under the new flags.
    std::copy(dialog.formatFlags, dialog.formatFlags + kBrowserFormatCount, Browser.formatFlags);
    std::copy(dialog.driveFlags, dialog.driveFlags + kBrowserDriveCount, Browser.driveFlags);
    SaveSelection();
    ClearAll();
    if (treeView)
        treeView->ScanDrives();
}

void XExplorerDoc::OnSummaryReport()
{
    XDialogReport dialog;
    dialog.DoModal();
}

namespace {
// Save As: a bare name gets the chosen type's extension after the dialog,
// so the file of that full name is the one the replace question is about.
class XBrowserSaveDialog : public CFileDialog {
public:
    // OFN_OVERWRITEPROMPT asks about the name as typed. A bare name is asked about in OnFileNameOK
    // instead, once it has the chosen type's extension.
    XBrowserSaveDialog(LPCSTR fileName, LPCSTR filter)
        : CFileDialog(FALSE, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter)
    {
    }

    // Returning FALSE accepts the name. An empty name, a file name that already has a dot, or
    // filter index 0 is accepted without a question. Otherwise RefuseReplacing decides about the
    // name plus the extension, so "cat" with the GIF entry chosen is asked about as "cat.gif".
    BOOL OnFileNameOK() override
    {
        const std::string typed = static_cast<LPCSTR>(GetPathName());
        if (typed.empty() || FileNamePart(typed).find('.') != std::string::npos || ShownFilterIndex() == 0)
            return FALSE;
        return RefuseReplacing(AppendFormatExtension(typed, ShownFilterIndex()).c_str());
    }
};

}  // namespace

void XExplorerDoc::OnFileSaveAs()
{
    // The image to save and the tree's selected path to name it are both needed.
    if (!image || !treeView)
        return;
    char filter[512] = "";
    LoadStringA(AfxGetResourceHandle(), IDS_SAVE_FILTER, filter, sizeof filter);
    const std::string selected = treeView->SelectedPath();
    const std::string name = FileNamePart(selected);
    // The folder keeps its trailing backslash: "C:\pics\cat.gif" gives folder "C:\pics\", name
    // "cat.gif" and title "cat".
    const std::string folder = selected.substr(0, selected.size() - name.size());
    const size_t dot = name.rfind('.');
    const std::string title = dot == std::string::npos ? name : name.substr(0, dot);

    XBrowserSaveDialog dialog(title.c_str(), filter);
    // The current file's type preselects its filter entry. An unrecognized extension (type 0)
    // falls back to the first entry.
    const int initialType = SaveTypeFromExtension(name);
    dialog.m_ofn.nFilterIndex = initialType > 0 ? initialType : 1;
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    std::string path = static_cast<LPCSTR>(dialog.GetPathName());
    int type;
    // Only a "." in the file name itself names a format (a folder may
    // have one too).
    if (FileNamePart(path).find('.') != std::string::npos) {
        type = SaveTypeFromExtension(FileNamePart(path));
        if (type == 0) {
            ShowStringMessage(IDS_UNRECOGNIZED_FORMAT);
            return;
        }
    } else {
        type = static_cast<int>(dialog.m_ofn.nFilterIndex);
        path = AppendFormatExtension(path, type);
    }
    // The error is cleared first so that only this export's error is reported. The export writes
    // from the document's record, whose blocks the image owns.
    record.error = 0;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ExportImageFile(&record, path.c_str(), type);
    // The cursor from before is put back, or the arrow if there was none.
    SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
    if (record.error)
        DisplayFormatErrorMsg(record.error);
}

void XExplorerDoc::OnDeleteImage()
{
    if (!treeView)
        return;
    CTreeCtrl& tree = treeView->Tree();
    HTREEITEM item = tree.GetSelectedItem();
    // Only items showing the file image can be deleted. Folders, drives and an empty selection get
    // the message instead.
    if (!item || treeView->ItemImage(item) != kImageFile) {
        BrowserMessage("You can not delete folders within Pixorama.");
        return;
    }
    const std::string path = treeView->SelectedPath();
    const std::string question = "Are you sure you want to remove file " + path + "?";
    if (BrowserMessage(question.c_str(), MB_YESNO) != IDYES)
        return;
    // A file that stays (read-only, in use, out of the program's reach)
    // keeps its row and its count.
    WIN32_FIND_DATAA data;
    // The entry is read before deleting because its name and size are needed for the counters
    // afterwards. If either the read or the delete fails, the tree, the list and the counters stay
    // as they are.
    if (!ReadFileEntry(path, data) || !DeleteFileA(path.c_str())) {
        const std::string message = "The file " + PathInLines(path) + " could not be removed.";
        BrowserMessage(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The counters drop by the format the scan matches for this name and by the 64-bit size
    // assembled from its two halves.
    Browser.counters.Remove(MatchScannedFile(data.cFileName, Browser.formatFlags),
                            (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // With busy raised, the list's selection notifications during the row removal are ignored, so
    // no image is loaded mid-delete.
    busy = 1;
    if (listView)
        listView->DeleteFileRow(item);
    busy = 0;
    tree.DeleteItem(item);
}

void XExplorerDoc::OnCopyImage()
{
    if (!image)
        return;
    const HWND owner = MainWindow();
    // One-bit images take their own clipboard path. Images deeper than the screen's colour depth
    // go as a DIB, and all others as a bitmap.
    if (image->bitCount == 1)
        CopyMonoImageToClipboard(*image, owner);
    else if (image->bitCount > Browser.screenDepth)
        CopyImageToClipboardDIB(*image, owner);
    else
        CopyImageToClipboardBitmap(*image, owner);
}

void XExplorerDoc::OnPrint()
{
    if (image)
        PrintOneXImage(&record, "Pixorama", Browser.settingsPath, 1, 0);
}

void XExplorerDoc::OnFullScreenView()
{
    // Second call: destroy the window if it still exists, then free the object.
    if (fullScreen) {
        if (fullScreen->GetSafeHwnd())
            fullScreen->DestroyWindow();
        delete fullScreen;
        fullScreen = nullptr;
        return;
    }
    if (!image)
        return;
    fullScreen = new XWndFullScreen(image);
    // If Open fails the object is freed, so the next call tries to open again instead of closing.
    if (!fullScreen->Open()) {
        delete fullScreen;
        fullScreen = nullptr;
    }
}
