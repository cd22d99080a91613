// The image document's life: adoption of the work image, opening a file,
// its images' placement and canvas, its note, and the calls the rest of the
// program makes of the image documents.
#include "ImageDoc.h"

#include <algorithm>
#include <ctime>

#include "../../../framework/DocTemplate.h"
#include "../../../framework/MdiFrame.h"
#include "AppServices.h"
#include "ColorOps.h"
#include "DocumentCalls.h"
#include "DocumentFileNames.h"
#include "DocumentOperationCalls.h"
#include "ImageChildFrame.h"
#include "ImageDocLayout.h"
#include "ImageFileIO.h"
#include "ImageView.h"
#include "NotepadForm.h"
#include "NoteSideFile.h"
#include "Settings.h"
#include "WorkImage.h"
#include "resource.h"

// The number of live XImageDoc objects, raised in the constructor and lowered in the destructor;
// OpenImageDocumentCount reports it and command handlers read it.
int OpenImageDocuments = 0;

IMPLEMENT_DYNCREATE(XImageDoc, CDocument)

XImageDoc::XImageDoc() { ++OpenImageDocuments; }

XImageDoc::~XImageDoc()
{
    DeleteContents();
    --OpenImageDocuments;
}

void XImageDoc::DeleteContents()
{
    // The notepad drops its image pointer before the images are deleted, so it never points to a
    // freed image.
    if (XNotepadFormView* notepad = FindNotepadView())
        notepad->image = nullptr;
    for (DisplayImage* image : images)
        delete image;
    images.clear();
}

// The document takes ownership of image, which DeleteContents later deletes; index 0 is placed and
// the canvas is sized around all placements.
void XImageDoc::AdoptImage(DisplayImage* image)
{
    image->PrepareForDisplay();
    images.push_back(image);
    NotepadFollowsFirstImage();
    PlaceImage(0);
    UpdateCanvasSize();
}

BOOL XImageDoc::OnNewDocument()
{
    // Without work image pixels there is nothing to show, so the new document fails.
    if (!WorkImage || !WorkImage->hPixels)
        return FALSE;
    // Any other status is a string resource id whose text becomes the image's name; a capture
    // already saved by its file destination keeps its file name.
    if (WorkImage->status != kStatusSavedByCapture) {
        CString caption;
        caption.LoadString(static_cast<UINT>(WorkImage->status));
        WorkImage->name = caption;
    }
    SetTitle(WorkImage->name);
    AdoptImage(TakeWorkImage());
    // A capture or an operation's result is on no disk yet (the capture's
    // file destination aside).
    SetModifiedFlag(images.front()->status != kStatusSavedByCapture);
    return TRUE;
}

namespace {

int32_t FileModificationTime(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return static_cast<int32_t>(time(nullptr));
    ULARGE_INTEGER ticks;
    ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
    ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
    // 100-ns ticks since 1601 to seconds since 1970.
    return static_cast<int32_t>(ticks.QuadPart / 10000000ULL - 11644473600ULL);
}

// The image the Open dialog's preview left in the work image, or null when
// it left none that can be shown.
DisplayImage* TakePreviewedImage()
{
    // The flag is cleared in every case, so the next open reads its file again.
    PreviewLoaded = 0;
    // A nonzero status means the preview left no image that can be shown: CreateWorkImage is
    // called and the open fails.
    if (!WorkImage->hPixels || WorkImage->status != 0) {
        CreateWorkImage();
        return nullptr;
    }
    return TakeWorkImage();
}

DisplayImage* LoadFileImage(const char* path)
{
    DisplayImage* image = new DisplayImage;
    // The wait cursor shows during the load, and the earlier cursor comes back whatever the
    // result.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    bool loaded = LoadImageFile(image, path);
    SetCursor(previous);
    if (!loaded) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace

BOOL XImageDoc::OnOpenDocument(LPCSTR path)
{
    // A previewed image is adopted as it is, without reading the file a second time.
    DisplayImage* image = PreviewLoaded ? TakePreviewedImage() : LoadFileImage(path);
    if (!image)
        return FALSE;
    image->name = path;
    image->status = kStatusLoadedFromFile;
    // The notepad command is posted, so it runs only after this open has finished and the views
    // exist.
    bool showNotepad = ReadNoteSideFile(*image, path);
    // The file's last-write time, not the time it was opened, becomes the image's time stamp.
    image->timeStamp = FileModificationTime(path);
    AdoptImage(image);
    SetModifiedFlag(FALSE);
    if (showNotepad && AfxGetMainWnd())
        AfxGetMainWnd()->PostMessage(WM_COMMAND, ID_VIEW_NOTEPAD);
    return TRUE;
}

BOOL XImageDoc::IsModified()
{
    XNotepadFormView* notepad = FindNotepadView();
    // An unsaved edit in the notepad counts as a change even when the document's own flag is
    // clear.
    return CDocument::IsModified() || (notepad && notepad->noteEdit.m_hWnd && notepad->noteEdit.GetModify());
}

void XImageDoc::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
    // Only clearing the flag touches the notepad; setting it leaves the edit's own flag alone.
    XNotepadFormView* notepad = modified ? nullptr : FindNotepadView();
    if (notepad && notepad->noteEdit.m_hWnd)
        notepad->noteEdit.SetModify(FALSE);
}

BOOL XImageDoc::DoFileSave()
{
    DisplayImage* image = FirstImage();
    if (!image)
        return FALSE;
    // The notepad's text is copied into the image first, so the saved file carries the current
    // note.
    StoreNoteText();
    if (!RunSaveAsForImage(*image))
        return FALSE;
    // FileNameSave holds the path that the Save As dialog returned.
    SetSavedName(FileNameSave);
    return TRUE;
}

void XImageDoc::StoreNoteText()
{
    DisplayImage* image = FirstImage();
    XNotepadFormView* notepad = FindNotepadView();
    if (!image || !notepad)
        return;
    CString text = notepad->NoteText();
    SetNoteText(*image, text, static_cast<size_t>(text.GetLength()));
}

CString XImageDoc::NoteText()
{
    if (XNotepadFormView* notepad = FindNotepadView())
        return notepad->NoteText();
    const DisplayImage* image = FirstImage();
    return image ? NoteTextForEdit(*image) : CString();
}

void XImageDoc::NotepadFollowsFirstImage()
{
    XNotepadFormView* notepad = FindNotepadView();
    if (!notepad)
        return;
    DisplayImage* shown = notepad->image;
    // An edited note is stored only while its image is still in the list, so a deleted image is
    // never written to.
    const bool shownStays = shown && std::find(images.begin(), images.end(), shown) != images.end();
    if (shownStays && notepad->noteEdit.m_hWnd && notepad->noteEdit.GetModify()) {
        CString text = notepad->NoteText();
        SetNoteText(*shown, text, static_cast<size_t>(text.GetLength()));
        // The note now lives in the image unsaved, so the document is marked modified.
        CDocument::SetModifiedFlag(TRUE);
    }
    DisplayImage* first = FirstImage();
    // The notepad is pointed at the first image and refreshed only when that image has changed.
    if (shown == first)
        return;
    notepad->image = first;
    notepad->OnUpdate(nullptr, 0, nullptr);
}

void XImageDoc::ReleaseFromNotepad(const DisplayImage* image)
{
    XNotepadFormView* notepad = FindNotepadView();
    if (notepad && notepad->image == image)
        notepad->image = nullptr;
}

void XImageDoc::SetSavedName(const char* path)
{
    DisplayImage* image = FirstImage();
    if (!image)
        return;
    image->name = path;
    image->status = kStatusLoadedFromFile;
    SetTitle(path);
    SetModifiedFlag(FALSE);
}

void XImageDoc::PlaceImage(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(images.size()))
        return;
    DisplayImage* image = images[static_cast<size_t>(index)];
    // The placement depends only on the index and the image's width and height.
    image->placement = PlacementForIndex(index, image->width, image->height);
}

void XImageDoc::UpdateCanvasSize()
{
    std::vector<ImageRect> placements;
    for (const DisplayImage* image : images)
        placements.push_back(image->placement);
    // The canvas is sized around every image's placement plus the Send To page's margins.
    CanvasSize canvas = CanvasAround(placements, SendtoPage[kSendtoMarginX], SendtoPage[kSendtoMarginY]);
    canvasWidth = canvas.width;
    canvasHeight = canvas.height;
}

XNotepadFormView* XImageDoc::FindNotepadView()
{
    POSITION position = GetFirstViewPosition();
    // The first view of the kind found is returned; null when the document has none.
    while (position) {
        if (XNotepadFormView* view = DYNAMIC_DOWNCAST(XNotepadFormView, GetNextView(position)))
            return view;
    }
    return nullptr;
}

XImageView* XImageDoc::FindImageView()
{
    POSITION position = GetFirstViewPosition();
    while (position) {
        if (XImageView* view = DYNAMIC_DOWNCAST(XImageView, GetNextView(position)))
            return view;
    }
    return nullptr;
}

void XImageDoc::SetMergingTitle()
{
    CString title;
    title.LoadString(IDS_CAPTION_MERGING);
    // With three images, the merging caption is followed by 3.
    title.AppendFormat("%d", static_cast<int>(images.size()));
    SetTitle(title);
}

void XImageDoc::AddImageCopy(const DisplayImage& dropped)
{
    DisplayImage* copy = new DisplayImage;
    // When the copy fails, nothing is added and the no-memory message is shown.
    if (!DuplicateImage(*copy, dropped)) {
        delete copy;
        ShowStringMessage(kStatusNoMemory);
        return;
    }
    copy->name = dropped.name;
    copy->PrepareForDisplay();
    copy->borderShown = 1;
    // Only the new image shows a border: the image on top before it loses its border and
    // selection.
    if (DisplayImage* top = TopImage()) {
        top->selectionShown = 0;
        top->borderShown = 0;
    }
    images.push_back(copy);
    NotepadFollowsFirstImage();
    SetMergingTitle();
    // The new image is last, so only it is placed and the others keep their positions.
    PlaceImage(static_cast<int>(images.size()) - 1);
    UpdateCanvasSize();
    SetModifiedFlag(TRUE);
    RedrawViews();
}

void XImageDoc::ShowNote()
{
    RedrawViews();
    XNotepadFormView* notepad = FindNotepadView();
    // The notepad is opened only when it is missing or hidden.
    if (!notepad || !notepad->shown)
        OnViewNotepad();
}

// ---- What the rest of the program calls ------------------------------------------

CMultiDocTemplate* CreateImageDocTemplate()
{
    // The template takes its class records as plain pointers; it never
    // changes them.
    return new CMultiDocTemplate(IDR_IMAGE_DOC, const_cast<CRuntimeClass*>(RUNTIME_CLASS(XImageDoc)),
                                 const_cast<CRuntimeClass*>(RUNTIME_CLASS(XImageMDIChildWnd)), nullptr);
}

void OpenWorkImageAsDocument()
{
    if (!WorkImage)
        return;
    if (!WorkImage->hPixels) {
        // An operation that built nothing and says nothing shows nothing.
        if (WorkImage->status)
            ShowStringMessage(WorkImage->status);
        // The status is cleared, so the same message is not shown again.
        WorkImage->status = 0;
        return;
    }
    // A work image that does become a document is stamped with the time it is opened.
    WorkImage->timeStamp = static_cast<int32_t>(time(nullptr));
    CWinApp* app = AfxGetApp();
    POSITION position = app ? app->GetFirstDocTemplatePosition() : nullptr;
    // Only the application's first document template is used.
    CDocTemplate* docTemplate = position ? app->GetNextDocTemplate(position) : nullptr;
    // A null path makes a new document, whose OnNewDocument adopts the work image.
    CDocument* doc = docTemplate ? docTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
    // The new window paints its picture now, before the queue's other
    // messages: the picture is on the screen when the capture or the
    // operation returns.
    XImageDoc* imageDoc = doc ? DYNAMIC_DOWNCAST(XImageDoc, doc) : nullptr;
    XImageView* view = imageDoc ? imageDoc->FindImageView() : nullptr;
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (frame && frame->m_hWnd)
        ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

DisplayImage* TopImageOfChildFrame(CMDIChildWnd* frame)
{
    // A null frame, or a frame whose document is not an image document, gives null.
    XImageDoc* doc = frame ? DYNAMIC_DOWNCAST(XImageDoc, frame->GetActiveDocument()) : nullptr;
    return doc ? doc->TopImage() : nullptr;
}

int OpenImageDocumentCount() { return OpenImageDocuments; }

XImageDoc* GetActiveImageDoc()
{
    // Null when the main window is not an MDI frame or no child window is active.
    CMDIFrameWnd* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? DYNAMIC_DOWNCAST(XImageDoc, child->GetActiveDocument()) : nullptr;
}

bool RunSaveAsForImage(DisplayImage& image)
{
    if (!RunSaveAsDialog(nullptr))
        return false;
    // The main window repaints before the export, so the area under the closed dialog is drawn
    // while the file is written.
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
    return ExportImageTellingOfNote(image);
}

bool ExportImageTellingOfNote(DisplayImage& image)
{
    const ExportOutcome outcome = ExportImageWithNote(image);
    // Only a note that could not be written is told here; the image itself was exported.
    if (outcome == kExportNoteNotWritten) {
        char format[512];
        // Without the resource string, a bare "%s" shows just the note file's path.
        if (!LoadStringA(AfxGetResourceHandle(), IDS_NOTE_NOT_WRITTEN, format, sizeof format))
            lstrcpynA(format, "%s", sizeof format);
        CString text;
        text.Format(format, NoteSideFilePath(FileNameSave).c_str());
        MessageBoxA(MainFrameWindow(), text, ApplicationTitle, MB_OK | MB_ICONEXCLAMATION);
    }
    // True both when everything was written and when only the note failed.
    return outcome != kExportFailed;
}
