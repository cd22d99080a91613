/*
 * Wraps the system's open/save, colour, font and print dialogs. CFileDialog fills its
 * OPENFILENAMEA in the constructor. DoModal adds the hook and passes the object through lCustData;
 * the hook attaches the object to the dialog window and forwards the selection and file-name
 * messages to it, while explorer-style notifications arrive through OnNotify. The path getters ask
 * the live dialog while it is shown and otherwise read the returned buffer. The other dialogs set
 * their structure and fill in a default owner in DoModal.
 */
#include "CommonDialogs.h"

#include "Guarded.h"
#include "HandleMap.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Used by every DoModal below when no owner is set: the parent's window if there is one, otherwise
// the framework's default owner.
HWND DefaultOwner(CWnd* parent) { return parent ? parent->m_hWnd : AfxDefaultOwner(); }

// Registered once, when this file's statics are set up; the hook compares incoming messages
// against these values.
const UINT kListSelectionChanged = ::RegisterWindowMessageA(LBSELCHSTRINGA);
const UINT kFileNameOk = ::RegisterWindowMessageA(FILEOKSTRINGA);

// Some systems name a file in a drive's top folder "M:\\name" while the
// dialog runs; the shell calls refuse that, so one separator is kept where
// two meet (a network path's leading pair stays).
CString WithSingleSeparators(const CString& path)
{
    // Example: "C:" followed by two backslashes and "x" becomes "C:\x". A pair at indexes 0 and 1
    // stays, because the test skips a character only from index 2 on.
    CString result;
    LPCSTR text = path;
    for (int i = 0; text[i]; ++i) {
        if (i > 1 && text[i] == '\\' && text[i - 1] == '\\')
            continue;
        result += text[i];
    }
    return result;
}

// A path with its drive ("C:\...") or a network path ("\\server\...").
bool IsWholePath(LPCSTR path)
{
    // The string is never read past its terminator, because each test stops at the first character
    // that does not match. A forward slash is accepted only after a drive.
    return (path[0] && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
           (path[0] == '\\' && path[1] == '\\');
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog)
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = sizeof(m_ofn);
    // The hook and the explorer style are always requested, whatever flags the caller passes.
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.lpstrFile = fileBuffer_;
    m_ofn.nMaxFile = sizeof(fileBuffer_);
    m_ofn.lpstrFileTitle = titleBuffer_;
    m_ofn.nMaxFileTitle = sizeof(titleBuffer_);
    // lstrcpynA cuts a longer name to fit the buffer and always terminates it.
    if (fileName)
        lstrcpynA(fileBuffer_, fileName, sizeof(fileBuffer_));
    if (defaultExtension) {
        defaultExtension_ = defaultExtension;
        m_ofn.lpstrDefExt = defaultExtension_;
    }
    if (filter) {
        // Kept with its terminators: the system wants "part\0part\0\0".
        filter_ = filter;
        // Example: "Text|*.txt" becomes "Text|*.txt|", and then "Text\0*.txt\0" followed by the
        // string's own terminator, which ends the list. Taking the buffer lets the bytes be
        // changed in place and keeps m_ofn pointing at it.
        filter_ += '|';
        m_ofn.lpstrFilter = filter_.GetBufferSetLength(filter_.GetLength());
        for (char* p = const_cast<char*>(m_ofn.lpstrFilter); *p; ++p) {
            if (*p == '|')
                *p = '\0';
        }
    }
}

namespace {

UINT_PTR FileDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* ofn = reinterpret_cast<OPENFILENAMEA*>(lParam);
        auto* dialog = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
        // No object means the dialog was not started through DoModal, so the message is left to
        // the system.
        if (!dialog)
            return TRUE;
        // Explorer style: this is the child template's dialog, ours now.
        if (!CWnd::FromHandlePermanent(window) && !dialog->SubclassWindow(window))
            return TRUE;
        return dialog->OnInitDialog();
    }
    // Every later message is handled only for a window that is permanently mapped to a
    // CFileDialog.
    auto* dialog = DYNAMIC_DOWNCAST(CFileDialog, CWnd::FromHandlePermanent(window));
    if (!dialog)
        return FALSE;
    if (message == kListSelectionChanged) {
        // For this message wParam is the list's control ID, the low word of lParam is the item
        // index and the high word is the notification code.
        dialog->OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    }
    // The explorer style asks through CDN_FILEOK (some systems send both).
    if (message == kFileNameOk && !dialog->IsExplorerStyle())
        return dialog->OnFileNameOK();
    return FALSE;
}

} // namespace

UINT_PTR CALLBACK KfFileDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return KfGuarded(UINT_PTR(FALSE), [&] { return FileDialogHook(window, message, wParam, lParam); });
}

BOOL CFileDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

INT_PTR CFileDialog::DoModal()
{
    // An object whose dialog is already shown is not started a second time.
    if (m_hWnd)
        return -1;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = KfFileDialogHook;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    if (!m_ofn.hwndOwner)
        m_ofn.hwndOwner = DefaultOwner(m_pParentWnd);
    // A custom template needs a module to load it from; the framework's resource module is used
    // when none is given.
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && !m_ofn.hInstance)
        m_ofn.hInstance = AfxGetResourceHandle();
    BOOL chosen;
    if (IsExplorerStyle()) {
        chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    } else {
        // The older dialog is itself ours, from its first message on.
        KfCreationScope scope(this);
        chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    }
    // Cancelling and failing both give IDCANCEL; the extended error is not looked at.
    return chosen ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case CDN_INITDONE:
        // In the explorer style m_hWnd is the child, so its parent is the dialog that is moved.
        OnInitDone();
        // Laid out now, with this part: the dialog starts on the work area.
        if (CWnd* dialog = CWnd::FromHandle(::GetParent(m_hWnd)))
            dialog->KeepOnWorkArea();
        break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_TYPECHANGE: OnTypeChange(); break;
    case CDN_FILEOK:
        *result = OnFileNameOK();
        // The dialog reads the answer from the child's message result.
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, *result);
        return TRUE;
    // Codes it does not handle go on to the base class; the handled ones, other than CDN_FILEOK,
    // set a result of 0.
    default: return CDialog::OnNotify(wParam, lParam, result);
    }
    *result = 0;
    return TRUE;
}

HWND CFileDialog::DialogWindow() const
{
    if (!m_hWnd)
        return nullptr;
    // In the explorer style the hook attached the object to the child window, so the system dialog
    // is its parent.
    return IsExplorerStyle() ? ::GetParent(m_hWnd) : m_hWnd;
}

CString CFileDialog::AskDialog(UINT message) const
{
    HWND dialog = DialogWindow();
    if (!dialog || !IsExplorerStyle())
        return CString();
    // The first call, with no buffer, returns the size the text needs. A size of zero or less (an
    // error) gives an empty string.
    LRESULT needed = ::SendMessageA(dialog, message, 0, 0);
    if (needed <= 0)
        return CString();
    CString text;
    char* buffer = text.GetBuffer(static_cast<int>(needed) + 1);
    ::SendMessageA(dialog, message, static_cast<WPARAM>(needed) + 1, reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

int CFileDialog::ShownFilterIndex() const
{
    HWND dialog = DialogWindow();
    const int kTypeBox = 0x470;   // the system dialog's file type box
    LRESULT entry = dialog ? ::SendDlgItemMessageA(dialog, kTypeBox, CB_GETCURSEL, 0, 0) : CB_ERR;
    // Returns a 1-based index, with 0 when there is no dialog or no selection. Example: the third
    // entry gives CB_GETCURSEL 2 and a result of 3.
    return entry == CB_ERR ? 0 : static_cast<int>(entry) + 1;
}

BOOL CFileDialog::RefuseReplacing(LPCSTR fullPath) const
{
    HWND dialog = DialogWindow();
    // A path whose attributes cannot be read is treated as absent, so no question is asked.
    if (!dialog || !fullPath || ::GetFileAttributesA(fullPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    char title[128] = "";
    ::GetWindowTextA(dialog, title, sizeof title);
    CString question = fullPath;
    question += " already exists.\nDo you want to replace it?";
    // TRUE only when the user answers anything other than Yes; the question uses the dialog's own
    // title.
    return ::MessageBoxA(dialog, question, title, MB_YESNO | MB_ICONWARNING) != IDYES;
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd && IsExplorerStyle()) {
        // A whole path typed into the name box is the path: some systems
        // put the shown folder in front of it all the same ("P:\P:\docs\d").
        const CString typed = AskDialog(CDM_GETSPEC);
        if (IsWholePath(typed))
            return typed;
        return WithSingleSeparators(AskDialog(CDM_GETFILEPATH));
    }
    // After the dialog closes, or in the older style, this is the buffer the system filled.
    return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // Only backslashes separate the parts; a path with no backslash is all name.
    int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // The dot is searched for in the name only. Example: "a.tar.gz" gives the extension "gz" and
    // the title "a.tar"; ".cfg" gives an empty title.
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd && IsExplorerStyle())
        return AskDialog(CDM_GETFOLDERPATH);
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    // Example: "C:\x.txt" gives "C:", without the separator.
    return slash >= 0 ? path.Left(slash) : CString();
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    m_cc.Flags = flags | CC_RGBINIT;
    // Every colour dialog shares one array, so custom colours the user picks carry over to the
    // next dialog in the process.
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // All sixteen entries start white; ChooseColorA writes the user's custom colours back into
    // this array.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    if (!m_cc.hwndOwner)
        m_cc.hwndOwner = DefaultOwner(nullptr);
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CDC* printer, CWnd* parent)
{
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (printer) {
        // The printer's DC is only borrowed; this object never deletes it.
        m_cf.hDC = printer->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
    m_cf.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.lpLogFont = &m_lf;   // the object may have been copied about
    if (!m_cf.hwndOwner)
        m_cf.hwndOwner = DefaultOwner(nullptr);
    return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
{
    m_pd.lStructSize = sizeof(m_pd);
    // A DC is requested only when the full print dialog is shown.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
    m_pd.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

// The object owns whatever handles PrintDlgA or CreatePrinterDC left in the structure.
CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDevMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames)
        ::GlobalFree(m_pd.hDevNames);
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    if (!m_pd.hwndOwner)
        m_pd.hwndOwner = DefaultOwner(nullptr);
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD saved = m_pd.Flags;
    // Gets the default printer without showing a dialog and without a DC; the caller's flags are
    // restored afterwards.
    m_pd.Flags |= PD_RETURNDEFAULT;
    m_pd.Flags &= ~PD_RETURNDC;
    BOOL found = ::PrintDlgA(&m_pd);
    m_pd.Flags = saved;
    return found;
}

CString CPrintDialog::DevNamesField(int which) const
{
    if (!m_pd.hDevNames)
        return CString();
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!names)
        return CString();
    // 0 selects the driver, 1 the device, and any other value the port.
    WORD offset = which == 0 ? names->wDriverOffset : which == 1 ? names->wDeviceOffset : names->wOutputOffset;
    // The offsets must stay inside the block and the text end in it.
    SIZE_T size = ::GlobalSize(m_pd.hDevNames);
    CString text;
    if (offset < size) {
        const char* start = reinterpret_cast<const char*>(names) + offset;
        SIZE_T length = 0;
        // The scan stops at the block's end even if the text has no terminator there.
        while (offset + length < size && start[length])
            ++length;
        text = CString(start, static_cast<int>(length));
    }
    ::GlobalUnlock(m_pd.hDevNames);
    return text;
}

CString CPrintDialog::GetDriverName() const { return DevNamesField(0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesField(1); }
CString CPrintDialog::GetPortName() const { return DevNamesField(2); }

HDC CPrintDialog::CreatePrinterDC()
{
    if (!m_pd.hDevNames)
        return nullptr;
    CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
    auto* mode = m_pd.hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    // Any earlier DC is deleted first; the new one stays owned by the object and is freed in its
    // destructor.
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = ::CreateDCA(driver, device, port, mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}
