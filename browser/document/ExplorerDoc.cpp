/*
 * Holds the browser's document: a DisplayImage loaded from the file selected in the tree, an
 * ImageRecord that mirrors that image's blocks for the format and print libraries, and the file's
 * write time and size at load. LoadSelectedImage swaps in a new image only after it has loaded,
 * then refreshes the record, the stamp and the image view. CloseImage and ClearAll empty it. While
 * ClearAll runs, the busy flag makes LoadSelectedImage return at once. A file-scope pointer hands
 * the most recently constructed document to other code.
 */
#include "ExplorerDoc.h"

#include <sys/stat.h>

#include "../../capture/core/document/ImageFileIO.h"
#include "../../capture/core/image/DisplayImage.h"
#include "../../framework/WinApp.h"
#include "../app/BrowserIds.h"
#include "../app/BrowserState.h"
#include "../views/ImageView.h"
#include "../views/ListView.h"
#include "../views/TreeView.h"

IMPLEMENT_DYNCREATE(XExplorerDoc, CDocument)

BEGIN_MESSAGE_MAP(XExplorerDoc, CDocument)
    ON_COMMAND(ID_VIEW_SELECT_FORMATS, OnSelectFormats)
    ON_COMMAND(ID_SUMMARY_REPORT, OnSummaryReport)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_EDIT_CLEAR, OnDeleteImage)
    ON_COMMAND(ID_EDIT_COPY, OnCopyImage)
    ON_COMMAND(ID_FILE_PRINT, OnPrint)
    ON_COMMAND(ID_FULL_SCREEN_VIEW, OnFullScreenView)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateImageCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateImageCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateImageCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateImageCommand)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN_VIEW, OnUpdateImageCommand)
END_MESSAGE_MAP()

namespace {
XExplorerDoc* theDocument = nullptr;
}

// The most recently constructed document. Its destructor clears the pointer only while the pointer
// still names it.
XExplorerDoc* ActiveExplorerDoc() { return theDocument; }

XExplorerDoc::XExplorerDoc()
{
    // The record starts zeroed, so every handle in it is null before any load.
    ZeroMemory(&record, sizeof record);
    theDocument = this;
}

XExplorerDoc::~XExplorerDoc()
{
    delete image;
    if (theDocument == this)
        theDocument = nullptr;
}

void XExplorerDoc::LoadSelectedImage(const char* path)
{
    // Selection changes caused by clearing the tree load nothing.
    if (busy)
        return;
    DisplayImage* loaded = new DisplayImage;
    // The library's message for a file it cannot read comes from the loader.
    if (!LoadImageFile(loaded, path)) {
        delete loaded;
        CloseImage();
        return;
    }
    // The old image goes only after the new one has loaded.
    delete image;
    image = loaded;
    image->PrepareForDisplay();
    image->name = path;
    image->placement = {0, 0, image->width, image->height};
    struct _stat64 status;
    // The modification time is cut to 32 bits. It is 0 when the file cannot be looked at.
    image->timeStamp = _stat64(path, &status) == 0 ? static_cast<int32_t>(status.st_mtime) : 0;
    NoteFileStamp(path);
    // The record is filled last, so it picks up the name and time set just above.
    FillRecordFromImage();
    if (imageView) {
        imageView->SetImageScrollSize(image->width, image->height);
        ::RedrawWindow(imageView->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

namespace {

bool ReadFileStamp(const char* path, FILETIME& writeTime, ULONGLONG& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    writeTime = data.ftLastWriteTime;
    // The 64-bit size is assembled from the two 32-bit halves.
    size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

}  // namespace

void XExplorerDoc::NoteFileStamp(const char* path)
{
    // On failure the stamp is zero. A later look that succeeds then almost always sees a different
    // size and counts the file as changed.
    if (!ReadFileStamp(path, loadedWriteTime, loadedSize)) {
        loadedWriteTime = {};
        loadedSize = 0;
    }
}

// A file that cannot be looked at counts as changed: reading it again says
// what became of it.
bool XExplorerDoc::FileChangedSinceLoad(const char* path) const
{
    FILETIME writeTime;
    ULONGLONG size = 0;
    // A file rewritten with the same size but a new write time also counts as changed.
    return !ReadFileStamp(path, writeTime, size) || size != loadedSize ||
           CompareFileTime(&writeTime, &loadedWriteTime) != 0;
}

// The record names the image's blocks; the image keeps owning them.
void XExplorerDoc::FillRecordFromImage()
{
    // The record is zeroed first, so no handle from an earlier image survives, and with no image
    // it stays empty. fileName points into image->name and is only valid while that image and name
    // last.
    ZeroMemory(&record, sizeof record);
    if (!image)
        return;
    record.width = image->width;
    record.height = image->height;
    record.bitCount = image->bitCount;
    record.hBits = image->hPixels;
    record.hInfo = image->hHeader;
    record.hDisplayBits = image->hDisplayPixels;
    record.hDisplayInfo = image->hDisplayHeader;
    record.hPalette = image->palette.GetSafeHandle();
    record.hNote = image->hNote;
    // The note length is 0 whenever there is no note block.
    record.noteLength = image->hNote ? image->noteLength : 0;
    record.fileTime = image->timeStamp;
    record.fileName = const_cast<char*>(static_cast<const char*>(image->name));
}

void XExplorerDoc::CloseImage()
{
    delete image;
    image = nullptr;
    ZeroMemory(&record, sizeof record);
    if (imageView) {
        imageView->SetImageScrollSize(0, 0);
        imageView->Invalidate(TRUE);
    }
}

void XExplorerDoc::ClearAll()
{
    // Busy covers the whole clear, so removing items does not load or select anything.
    busy = 1;
    CloseImage();
    if (treeView)
        treeView->Tree().DeleteAllItems();
    if (listView)
        listView->DeleteAllRows();
    busy = 0;
}

// Save As, delete, copy, print and full screen are enabled only while an image is loaded.
void XExplorerDoc::OnUpdateImageCommand(CCmdUI* cmdUI) { cmdUI->Enable(image != nullptr); }
