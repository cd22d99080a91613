/*
 * Shows and edits the note of a document's first image in a form view holding one multiline edit
 * control. OnUpdate loads the note into the edit, turning lone line feeds into CR-LF pairs. It
 * sets showingNote while loading so that the change notifications this raises are not reported as
 * user edits. Real edits go to the document's OnNoteEdited. OnSize stretches the edit to fill the
 * view less a margin.
 */
#include "NotepadForm.h"

#include <algorithm>

#include "../../../framework/DataExchange.h"
#include "../../../framework/DocTemplate.h"
#include "../../../formats/DibHelpers.h"
#include "DisplayImage.h"
#include "ImageDoc.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(XNotepadFormView, CFormView)

BEGIN_MESSAGE_MAP(XNotepadFormView, CFormView)
    ON_WM_SIZE()
    ON_EN_CHANGE(IDC_NOTE_EDIT, OnNoteChange)
END_MESSAGE_MAP()

namespace {

const int kEditMargin = 5;

}  // namespace

// "a\nb\r\nc" becomes "a\r\nb\r\nc": a lone LF gets a CR, and an existing CR-LF is kept as it is.
CString NoteTextForEdit(const char* note)
{
    CString text;
    for (const char* at = note; *at; ++at) {
        // The at == note test keeps the look-back from reading before the text.
        if (*at == '\n' && (at == note || at[-1] != '\r'))
            text += '\r';
        text += *at;
    }
    return text;
}

CString NoteTextForEdit(const DisplayImage& image)
{
    if (!image.hNote)
        return CString();
    BlockLock note(image.hNote);
    // A lock that yields no pointer gives empty text.
    return note.data() ? NoteTextForEdit(reinterpret_cast<const char*>(note.data())) : CString();
}

XNotepadFormView::XNotepadFormView() : CFormView(IDD_NOTEPAD_FORM) {}

CString XNotepadFormView::NoteText() const
{
    CString text;
    if (noteEdit.m_hWnd)
        noteEdit.GetWindowText(text);
    return text;
}

// Returns 0 until the edit control exists.
int XNotepadFormView::NoteLength() const { return noteEdit.m_hWnd ? noteEdit.GetWindowTextLength() : 0; }

void XNotepadFormView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_NOTE_EDIT, noteEdit);
}

void XNotepadFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(10, 10));
    noteEdit.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(kEditMargin, kEditMargin));
    // Enter starts a new line instead of pressing a default button.
    noteEdit.ModifyStyle(0, ES_WANTRETURN);
    // A note is as long as the user makes it: text pasted or typed is not
    // cut at the edit's default limit (30,000 characters).
    noteEdit.SetLimitText(0);
}

void XNotepadFormView::OnUpdate(CView*, LPARAM, CObject*)
{
    // Updates that arrive before the control exists are ignored.
    if (!noteEdit.m_hWnd)
        return;
    // The note shown is always the first image's.
    XImageDoc* doc = DYNAMIC_DOWNCAST(XImageDoc, GetDocument());
    // When the view is not showing the first image, the document is asked to follow it, and the
    // edit is left untouched by this call.
    if (doc && image != doc->FirstImage()) {
        doc->NotepadFollowsFirstImage();
        return;
    }
    // showingNote stays set across SetWindowText and ReplaceSel, so OnNoteChange ignores the
    // EN_CHANGE notifications they raise.
    showingNote = true;
    if (image && image->hNote) {
        noteEdit.SetWindowText(NoteTextForEdit(*image));
    } else {
        // A clear the edit's Undo can take back.
        noteEdit.SetSel(0, -1);
        noteEdit.ReplaceSel("", TRUE);
    }
    // Loaded text counts as unmodified.
    noteEdit.SetModify(FALSE);
    showingNote = false;
}

void XNotepadFormView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    if (!noteEdit.m_hWnd)
        return;
    CRect rect;
    noteEdit.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Example: with cx 300 and the edit's left edge at 5, the width is 290; sizes never go below
    // 0.
    noteEdit.MoveWindow(rect.left, rect.top, std::max(0, cx - static_cast<int>(rect.left) - kEditMargin),
                        std::max(0, cy - static_cast<int>(rect.top) - kEditMargin));
    // Focus moves to the edit only when the view has height.
    shown = cy > 0 ? 1 : 0;
    if (shown)
        noteEdit.SetFocus();
}

void XNotepadFormView::OnNoteChange()
{
    if (showingNote)
        return;
    if (XImageDoc* doc = DYNAMIC_DOWNCAST(XImageDoc, GetDocument()))
        doc->OnNoteEdited();
}
