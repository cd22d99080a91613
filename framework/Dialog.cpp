#include "Dialog.h"

#include <cstring>
#include <vector>

#include "Guarded.h"
#include "HandleMap.h"
#include "PropertySheet.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

INT_PTR InitDialog(HWND window, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd) {
        // A property page: the sheet's control made it from our page record.
        auto* page = lParam ? reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEA*>(lParam)->lParam)
                            : nullptr;
        if (!page || !page->SubclassWindow(window))
            return TRUE;
        wnd = page;
    }
    CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, wnd);
    const INT_PTR result = dialog ? dialog->OnInitDialog() : TRUE;
    // Wherever the template or the dialog's own code put it, a dialog starts
    // wholly on the screen (a small screen, a large font).
    if (::IsWindow(window))
        wnd->KeepOnWorkArea();
    return result;
}

} // namespace

INT_PTR CALLBACK KfDialogProcedure(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    return KfGuarded(INT_PTR(TRUE), [&] { return InitDialog(window, lParam); });
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    indirectTemplate_ = dialogTemplate;
    m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

const DLGTEMPLATE* CDialog::ResolveTemplate() const
{
    if (indirectTemplate_)
        return indirectTemplate_;
    if (!m_lpszTemplateName)
        return nullptr;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, m_lpszTemplateName, MAKEINTRESOURCEA(5));   // dialog templates
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

// The given parent, else the current popup of the main window or of the
// caller's active window (a modal dialog over a modal dialog stays on top).
HWND CDialog::OwnerWindow() const
{
    return m_pParentWnd ? m_pParentWnd->m_hWnd : AfxDefaultOwner();
}

namespace {

// Where a top-level template's font size lies, and what the dialog manager
// makes of the template's size with a font: what it takes to tell whether a
// dialog fits the screen before it is made.
struct TemplateFont {
    size_t pointsOffset = 0;   // byte offset of the point size; 0: no font of its own
    DWORD style = 0;
    DWORD exStyle = 0;
    int cx = 0, cy = 0;        // dialog units
    WORD weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE charset = DEFAULT_CHARSET;
    char face[LF_FACESIZE] = "";
};

// Past a menu or class field: none, an ordinal or a string.
const WORD* SkipNameOrOrdinal(const WORD* field)
{
    if (*field == 0)
        return field + 1;
    if (*field == 0xFFFF)
        return field + 2;
    while (*field)
        ++field;
    return field + 1;
}

bool ReadTemplateFont(const DLGTEMPLATE* dialogTemplate, TemplateFont& font)
{
    const auto* words = reinterpret_cast<const WORD*>(dialogTemplate);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    const WORD* field;
    if (extended) {
        const auto* bytes = reinterpret_cast<const BYTE*>(dialogTemplate);
        std::memcpy(&font.exStyle, bytes + 8, sizeof(DWORD));
        std::memcpy(&font.style, bytes + 12, sizeof(DWORD));
        font.cx = static_cast<short>(words[11]);
        font.cy = static_cast<short>(words[12]);
        field = words + 13;
    } else {
        font.style = dialogTemplate->style;
        font.exStyle = dialogTemplate->dwExtendedStyle;
        font.cx = dialogTemplate->cx;
        font.cy = dialogTemplate->cy;
        field = words + 9;
    }
    if (!(font.style & DS_SETFONT) || (font.style & WS_CHILD))
        return false;
    field = SkipNameOrOrdinal(field);   // menu
    field = SkipNameOrOrdinal(field);   // window class
    while (*field)                      // title
        ++field;
    ++field;
    font.pointsOffset = static_cast<size_t>(reinterpret_cast<const BYTE*>(field) -
                                            reinterpret_cast<const BYTE*>(dialogTemplate));
    ++field;
    if (extended) {
        font.weight = field[0];
        font.italic = LOBYTE(field[1]);
        font.charset = HIBYTE(field[1]);
        field += 2;
    }
    ::WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(field), -1, font.face, LF_FACESIZE, nullptr, nullptr);
    return true;
}

// The window size the dialog manager gives the template at that point size:
// dialog units from the font's average character width and height.
SIZE DialogSizeAt(const TemplateFont& font, int points)
{
    SIZE size{0, 0};
    HDC screen = ::GetDC(nullptr);
    LOGFONTA face{};
    face.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    face.lfWeight = font.weight;
    face.lfItalic = font.italic;
    face.lfCharSet = font.charset;
    lstrcpynA(face.lfFaceName, font.face, LF_FACESIZE);
    HFONT made = ::CreateFontIndirectA(&face);
    HGDIOBJ old = ::SelectObject(screen, made);
    TEXTMETRICA metrics{};
    SIZE letters{0, 0};
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (::GetTextMetricsA(screen, &metrics) && ::GetTextExtentPoint32A(screen, kLetters, 52, &letters)) {
        const int baseX = (letters.cx / 26 + 1) / 2;
        RECT frame{0, 0, ::MulDiv(font.cx, baseX, 4), ::MulDiv(font.cy, metrics.tmHeight, 8)};
        ::AdjustWindowRectEx(&frame, font.style, FALSE, font.exStyle);
        size.cx = frame.right - frame.left;
        size.cy = frame.bottom - frame.top;
    }
    ::SelectObject(screen, old);
    ::DeleteObject(made);
    ::ReleaseDC(nullptr, screen);
    return size;
}

size_t AlignToDword(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

// The template's length in bytes: the header with its font, then each item
// (DWORD-aligned) with its class, title and creation data.
size_t TemplateLength(const DLGTEMPLATE* dialogTemplate, const TemplateFont& font)
{
    const auto* base = reinterpret_cast<const BYTE*>(dialogTemplate);
    const auto* words = reinterpret_cast<const WORD*>(dialogTemplate);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    const int items = extended ? words[8] : dialogTemplate->cdit;
    size_t offset = font.pointsOffset + sizeof(WORD) + (extended ? 2 * sizeof(WORD) : 0);
    const WORD* field = reinterpret_cast<const WORD*>(base + offset);
    while (*field)   // the face
        ++field;
    offset = static_cast<size_t>(reinterpret_cast<const BYTE*>(field + 1) - base);
    for (int i = 0; i < items; ++i) {
        offset = AlignToDword(offset) + (extended ? 24 : 18);
        field = reinterpret_cast<const WORD*>(base + offset);
        field = SkipNameOrOrdinal(field);   // class
        field = SkipNameOrOrdinal(field);   // title
        const WORD extra = *field;
        offset = static_cast<size_t>(reinterpret_cast<const BYTE*>(field + 1) - base) + extra;
    }
    return offset;
}

// A top-level dialog that would be larger than the work area (a small
// screen, a large DPI setting) is made with a smaller font, which shrinks
// it with its texts; `copy` holds the changed template. Any other template
// is used as it is.
const DLGTEMPLATE* TemplateForWorkArea(const DLGTEMPLATE* dialogTemplate, std::vector<BYTE>& copy)
{
    TemplateFont font;
    RECT area{};
    if (!dialogTemplate || !ReadTemplateFont(dialogTemplate, font) ||
        !::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        return dialogTemplate;
    const auto* bytes = reinterpret_cast<const BYTE*>(dialogTemplate);
    WORD points = 0;
    std::memcpy(&points, bytes + font.pointsOffset, sizeof points);
    const auto fits = [&](int at) {
        const SIZE size = DialogSizeAt(font, at);
        return size.cx <= area.right - area.left && size.cy <= area.bottom - area.top;
    };
    // Texts stay at least 8 pixels high (6 points at 96 DPI).
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    const auto readable = [dpi](int at) { return ::MulDiv(at, dpi, 72) >= 8; };
    if (!readable(points - 1) || fits(points))
        return dialogTemplate;
    int smaller = points - 1;
    while (readable(smaller - 1) && !fits(smaller))
        --smaller;
    const size_t length = TemplateLength(dialogTemplate, font);
    copy.assign(bytes, bytes + length);
    const auto changed = static_cast<WORD>(smaller);
    std::memcpy(copy.data() + font.pointsOffset, &changed, sizeof changed);
    return reinterpret_cast<const DLGTEMPLATE*>(copy.data());
}

} // namespace

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE* dialogTemplate = ResolveTemplate();
    if (!dialogTemplate || m_hWnd)
        return -1;
    std::vector<BYTE> fitted;
    dialogTemplate = TemplateForWorkArea(dialogTemplate, fitted);
    modal_ = TRUE;
    INT_PTR result;
    {
        KfCreationScope scope(this);
        result = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(), KfDialogProcedure,
                                           reinterpret_cast<LPARAM>(this));
    }
    modal_ = FALSE;
    return result;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    if (!m_nIDHelp)
        m_nIDHelp = templateId;
    return Create(m_lpszTemplateName, parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    const DLGTEMPLATE* dialogTemplate = ResolveTemplate();
    return dialogTemplate ? CreateIndirect(dialogTemplate, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate || m_hWnd)
        return FALSE;
    m_pParentWnd = parent;
    std::vector<BYTE> fitted;
    dialogTemplate = TemplateForWorkArea(dialogTemplate, fitted);
    HWND made;
    {
        KfCreationScope scope(this);
        made = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(), KfDialogProcedure,
                                            reinterpret_cast<LPARAM>(this));
    }
    return made != nullptr;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;   // the system puts the focus on the first control
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;   // the field in error has the focus, the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Keyboard navigation of a modeless dialog (modal ones run the
    // system's own loop, which does it).
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}
