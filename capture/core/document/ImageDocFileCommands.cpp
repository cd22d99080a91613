// The image document's File and Edit commands: Save As, Save All, the note
// text files, printing, the clipboard, Delete Image and Image Info.
#include "ImageDoc.h"

#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../framework/DocTemplate.h"
#include "../../../framework/kernel/ReplacingFile.h"
#include "AppServices.h"
#include "DocumentCalls.h"
#include "CaptureApp.h"
#include "CaptureState.h"
#include "ClipboardImage.h"
#include "DocumentFileNames.h"
#include "DocumentOperationCalls.h"
#include "ExplorerTree.h"
#include "ImageFileIO.h"
#include "ImageView.h"
#include "NotepadForm.h"
#include "NoteSideFile.h"
#include "Settings.h"
#include "WorkImage.h"
#include "resource.h"

namespace {

const char kNoteTextFilter[] = "TXT(*.txt)\0*.txt\0";

// The note text file dialogs: true on OK with the chosen path.
bool RunNoteTextDialog(bool save, char* path, DWORD size)
{
    path[0] = '\0';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = MainFrameWindow();
    dialog.lpstrFilter = kNoteTextFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = size;
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    return save ? GetSaveFileNameA(&dialog) != 0 : GetOpenFileNameA(&dialog) != 0;
}

void AddToExplorerWhenOnHardDrive(const char* path)
{
    if (path[0] > 'B')
        AddSavedFileToExplorer(path);
}

CString LoadedText(UINT id, const char* fallback)
{
    CString text;
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

// The paths one under the other; past the first dozen only how many more,
// so that the box stays on the screen.
std::string PathLines(const std::vector<std::string>& paths)
{
    const size_t kShown = 12;
    std::string lines;
    for (size_t i = 0; i < paths.size() && i < kShown; ++i)
        lines += paths[i] + "\n";
    if (paths.size() > kShown) {
        char more[64];
        wsprintfA(more, LoadedText(IDS_AND_MORE_FILES, "and %d more\n"), static_cast<int>(paths.size() - kShown));
        lines += more;
    }
    return lines;
}

CString FormattedWithLines(UINT id, const char* fallback, const std::vector<std::string>& paths)
{
    CString text;
    text.Format(LoadedText(id, fallback), PathLines(paths).c_str());
    return text;
}

// Save All's one question before it replaces files that exist: true on Yes.
bool AskSaveAllReplace(const std::vector<std::string>& existing)
{
    const CString text = FormattedWithLines(IDS_SAVE_ALL_REPLACE, "%s", existing);
    return MessageBoxA(MainFrameWindow(), text, ApplicationTitle, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// What Save All could not write, told in one message: the images (title and
// file), which stay unsaved, and the notes whose side files stay as they were.
void TellSaveAllFailures(const std::vector<std::string>& images, const std::vector<std::string>& notes)
{
    CString text;
    if (!images.empty())
        text += FormattedWithLines(IDS_SAVE_ALL_NOT_WRITTEN, "%s", images);
    if (!notes.empty()) {
        if (!text.IsEmpty())
            text += "\n";
        text += FormattedWithLines(IDS_SAVE_ALL_NOTES_NOT_WRITTEN, "%s", notes);
    }
    if (!text.IsEmpty())
        MessageBoxA(MainFrameWindow(), text, ApplicationTitle, MB_OK | MB_ICONEXCLAMATION);
}

// Print calls under way: the print library reads the blocks of open
// documents' images until the call returns.
int g_printCalls = 0;

// True when the document is still one of the template's: compared by
// address only, so a document that went is never touched.
bool IsStillOpen(CDocTemplate* docTemplate, const void* doc)
{
    for (POSITION position = docTemplate ? docTemplate->GetFirstDocPosition() : nullptr; position;) {
        if (docTemplate->GetNextDoc(position) == doc)
            return true;
    }
    return false;
}

// The length of the text on the clipboard; 0 when it holds none.
size_t ClipboardTextLength(HWND owner)
{
    size_t length = 0;
    if (!OpenClipboard(owner))
        return 0;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* text = static_cast<const char*>(GlobalLock(block))) {
            length = strnlen(text, GlobalSize(block));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return length;
}

}  // namespace

void XImageDoc::OnFileSaveAs()
{
    DisplayImage* image = FirstImage();
    if (!image)
        return;
    StoreNoteText();
    if (!RunSaveAsForImage(*image))
        return;
    SetSavedName(FileNameSave);
    AddToExplorerWhenOnHardDrive(FileNameSave);
}

void XImageDoc::OnUpdateFileSaveAs(CCmdUI* cmdUI) { cmdUI->Enable(OpenImageDocuments > 0 && HasOneImage()); }

void XImageDoc::OnFileSaveAll()
{
    if (!RunSaveAllDialog())
        return;
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate)
        return;
    std::vector<std::string> names = SaveAllFileNames(FileNameSave, OpenImageDocuments);
    struct Target {
        XImageDoc* doc;
        std::string path;
    };
    std::vector<Target> targets;
    size_t next = 0;
    POSITION position = docTemplate->GetFirstDocPosition();
    while (position && next < names.size()) {
        XImageDoc* doc = DYNAMIC_DOWNCAST(XImageDoc, docTemplate->GetNextDoc(position));
        const std::string& path = names[next++];
        if (doc && doc->FirstImage())
            targets.push_back({doc, path});
    }
    // Files that are there already are replaced only after one question
    // that names them; No writes nothing.
    std::vector<std::string> existing;
    for (const Target& target : targets)
        if (GetFileAttributesA(target.path.c_str()) != INVALID_FILE_ATTRIBUTES)
            existing.push_back(target.path);
    if (!existing.empty() && !AskSaveAllReplace(existing))
        return;
    const int format = Format[kFormatSaveAs];
    std::vector<std::string> notWritten, notesNotWritten;
    for (const Target& target : targets) {
        DisplayImage* image = target.doc->FirstImage();
        if (!image || !IsStillOpen(docTemplate, target.doc))
            continue;
        target.doc->StoreNoteText();
        const int32_t oldStatus = image->status;
        ExportImageToFile(*image, target.path.c_str(), format);
        if (image->status != 0) {
            // Left as it was: unsaved, still the capture or file it was.
            image->status = oldStatus;
            notWritten.push_back(std::string(static_cast<LPCSTR>(target.doc->GetTitle())) + " -> " + target.path);
            continue;
        }
        // The note beside its image, as Save writes it.
        if (format != kTypePng && !WriteNoteSideFile(*image, target.path.c_str()))
            notesNotWritten.push_back(NoteSideFilePath(target.path));
        target.doc->SetSavedName(target.path.c_str());
        AddToExplorerWhenOnHardDrive(target.path.c_str());
    }
    TellSaveAllFailures(notWritten, notesNotWritten);
}

void XImageDoc::OnFileOpenNoteText()
{
    char path[MAX_PATH];
    DisplayImage* image = FirstImage();
    if (!image || !RunNoteTextDialog(false, path, sizeof path))
        return;
    if (!ReadNoteTextFile(*image, path))
        return;
    SetModifiedFlag(TRUE);
    ShowNote();
}

void XImageDoc::OnFileSaveNoteText()
{
    char chosen[MAX_PATH];
    if (!RunNoteTextDialog(true, chosen, sizeof chosen))
        return;
    CString text = NoteText();
    std::string path = NoteTextFileName(chosen);
    // The text with its terminating zero.
    WriteFileReplacing(path.c_str(), static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
}

void XImageDoc::OnUpdateFileSaveNoteText(CCmdUI* cmdUI)
{
    XNotepadFormView* notepad = FindNotepadView();
    const DisplayImage* image = FirstImage();
    // Without its window yet the note is the image's own.
    cmdUI->Enable(notepad ? notepad->NoteLength() > 0 : image && image->hNote);
}

namespace {

class PrintHold {
public:
    PrintHold() { ++g_printCalls; }
    ~PrintHold() { --g_printCalls; }
    PrintHold(const PrintHold&) = delete;
    PrintHold& operator=(const PrintHold&) = delete;
};

}  // namespace

void XImageDoc::OnFilePrint()
{
    if (images.empty())
        return;
    const bool merged = !HasOneImage();
    if (merged) {
        MergeImagesForPrint(*WorkImage, images.data(), static_cast<int>(images.size()));
        if (!WorkImage->hPixels) {
            OpenWorkImageAsDocument();   // shows why, opens nothing
            return;
        }
        ImageToPrint = WorkImage;
    } else {
        ImageToPrint = FirstImage();
        StoreNoteText();
    }
    CDocTemplate* docTemplate = GetDocTemplate();
    ModalBusy = 1;
    {
        PrintHold hold;
        PrintCurrentImage(1);
    }
    ModalBusy = 0;
    ImageToPrint = nullptr;
    if (merged)
        CreateWorkImage();
    if (IsStillOpen(docTemplate, this))
        RedrawViews();
}

void XImageDoc::OnFilePrintAll()
{
    CDocTemplate* docTemplate = GetDocTemplate();
    ModalBusy = 1;
    {
        PrintHold hold;
        PrintAllImages();
    }
    ModalBusy = 0;
    if (IsStillOpen(docTemplate, this))
        RedrawViews();
}

BOOL XImageDoc::SaveModified()
{
    // The print library is reading the images' blocks: no document goes.
    if (g_printCalls > 0)
        return FALSE;
    return CDocument::SaveModified();
}

void XImageDoc::OnFilePrintAllOnOnePage()
{
    ModalBusy = 1;
    {
        PrintHold hold;
        PrintAllImagesOnOnePage();
    }
    ModalBusy = 0;
}

void XImageDoc::OnEditUndo()
{
    if (XNotepadFormView* notepad = FindNotepadView())
        notepad->noteEdit.SendMessage(EM_UNDO);
}

void XImageDoc::OnEditCopyImage()
{
    DisplayImage* image = FirstImage();
    if (!image)
        return;
    HWND owner = MainFrameWindow();
    if (image->bitCount == 1)
        CopyMonoImageToClipboard(*image, owner);
    else if (image->bitCount > ScreenDepth)
        CopyImageToClipboardDIB(*image, owner);
    else
        CopyImageToClipboardBitmap(*image, owner);
}

void XImageDoc::OnEditCopyText()
{
    if (XNotepadFormView* notepad = FindNotepadView())
        notepad->noteEdit.SendMessage(WM_COPY);
}

void XImageDoc::OnUpdateEditCopyText(CCmdUI* cmdUI)
{
    XNotepadFormView* notepad = FindNotepadView();
    int start = 0, end = 0;
    if (notepad && notepad->noteEdit.m_hWnd)
        notepad->noteEdit.GetSel(start, end);
    cmdUI->Enable(end > start);
}

void XImageDoc::OnEditPasteText()
{
    XNotepadFormView* notepad = FindNotepadView();
    if (!notepad)
        return;
    if (!notepad->shown && AfxGetMainWnd())
        AfxGetMainWnd()->PostMessage(WM_COMMAND, ID_VIEW_NOTEPAD);
    CEdit& edit = notepad->noteEdit;
    int start = 0, end = 0;
    edit.GetSel(start, end);
    const int others = edit.GetWindowTextLength() - (end - start);
    const size_t given = ClipboardTextLength(MainFrameWindow());
    edit.SendMessage(WM_PASTE);
    // The notepad holds what it was given, or says how much of it it took.
    const int kept = edit.GetWindowTextLength() - others;
    if (kept >= 0 && static_cast<size_t>(kept) < given) {
        CString text;
        text.Format(LoadedText(IDS_NOTE_TEXT_CUT, "%d %d"), kept, static_cast<int>(given));
        MessageBoxA(MainFrameWindow(), text, ApplicationTitle, MB_OK | MB_ICONEXCLAMATION);
    }
}

void XImageDoc::OnUpdateEditPasteText(CCmdUI* cmdUI) { cmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT)); }

void XImageDoc::OnEditDeleteImage()
{
    if (images.empty())
        return;
    if (HasOneImage()) {
        DisplayImage* image = FirstImage();
        if (image->status != kStatusLoadedFromFile) {
            ShowStringMessage(IDS_IMAGE_NOT_SAVED);
            return;
        }
        if (!DeleteImageFileThroughExplorer(image->name))
            return;
        image->status = 0;
        image->name = "Unsaved Image";
        SetTitle(image->name);
        SetModifiedFlag(TRUE);
        return;
    }
    ReleaseFromNotepad(images.back());
    delete images.back();
    images.pop_back();
    NotepadFollowsFirstImage();
    SetMergingTitle();
    UpdateCanvasSize();
    SetModifiedFlag(TRUE);
    RedrawViews();
}

void XImageDoc::OnEditImageInfo()
{
    if (DisplayImage* image = FirstImage())
        RunImageInfoDialog(GetTitle(), *image);
}
