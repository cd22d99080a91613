#include "SetupPage.h"

#include <vector>

#include "app/SetupState.h"

BEGIN_MESSAGE_MAP(XPropertyPageSetup, CPropertyPage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void XPropertyPageSetup::SetHeading(int id, LPCSTR text)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        ::SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(TheSetup().headingFont)),
                       TRUE);
        if (text)
            ::SetWindowTextA(item, text);
    }
}

RECT XPropertyPageSetup::FrameRect() const
{
    RECT frame{};
    HWND item = ::GetDlgItem(m_hWnd, m_frameId);
    if (item) {
        ::GetWindowRect(item, &frame);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    }
    return frame;
}

HWND XPropertyPageSetup::SheetButton(int id) const { return ::GetDlgItem(::GetParent(m_hWnd), id); }

void XPropertyPageSetup::ShowSheetButton(int id, bool show) { ::ShowWindow(SheetButton(id), show ? SW_SHOW : SW_HIDE); }

void XPropertyPageSetup::SetSheetButtonText(int id, LPCSTR text) { ::SetWindowTextA(SheetButton(id), text); }

void XPropertyPageSetup::SetWizardButtons(DWORD flags)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(flags);
}

BOOL XPropertyPageSetup::OnQueryCancel()
{
    if (m_leaving == kClosesWizard)
        return TRUE;
    HWND sheet = ::GetParent(m_hWnd);
    ::SendMessageA(sheet, PSM_SETCURSELID, 0, IDD_EXIT);
    return FALSE;
}

void XPropertyPageSetup::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    PaintPicture(dc);
    ::EndPaint(m_hWnd, &paint);
}

void XPropertyPageSetup::PaintPicture(HDC dc)
{
    RECT frame = FrameRect();
    TheSetup().picture.Draw(dc, frame.left, frame.top);
}

void DrawFinishBitmap(HDC dc, HBITMAP bitmap, const RECT& frame)
{
    BITMAP shape{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shape.bmWidth;
    info.bmiHeader.biHeight = -shape.bmHeight;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(shape.bmWidth) * static_cast<size_t>(shape.bmHeight));
    HDC screen = ::GetDC(nullptr);
    int rows = ::GetDIBits(screen, bitmap, 0, shape.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != shape.bmHeight)
        return;
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    DWORD faceQuad = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    for (DWORD& pixel : pixels) {
        if ((pixel & 0xFFFFFF) == 0xFFFFFF)
            pixel = faceQuad;
    }
    int frameHeight = frame.bottom - frame.top;
    int height = frameHeight > 0 && frameHeight < shape.bmHeight ? frameHeight : shape.bmHeight;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, frame.left, frame.top, shape.bmWidth, height, 0, 0, shape.bmWidth, shape.bmHeight,
                    pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

CString LoadText(UINT id, const CString& first, const CString& second)
{
    CString text;
    text.LoadString(id);
    text.Replace("%1", first);
    text.Replace("%2", second);
    return text;
}

CString NameLines(const std::vector<CString>& names, size_t most)
{
    CString lines;
    for (size_t i = 0; i < names.size() && i < most; ++i)
        lines += (i ? "\n" : "") + names[i];
    if (names.size() > most) {
        CString more;
        more.Format("%u", static_cast<unsigned>(names.size() - most));
        lines += "\n" + LoadText(IDS_MORE_FILES, more);
    }
    return lines;
}

CString InUseMessage(const FilesInUse& inUse)
{
    CString said;
    for (const CString& path : inUse.files)
        said += (said.IsEmpty() ? "" : "\n") + LoadText(IDS_FILE_IN_USE, path);
    CString programs;
    for (size_t i = 0; i < inUse.programs.size(); ++i)
        programs += (i ? ", " : "") + inUse.programs[i];
    if (programs.IsEmpty())
        programs = LoadText(IDS_PROGRAM_USING_THEM, CString());
    return said + "\n\n" + LoadText(IDS_CLOSE_PROGRAMS, programs);
}

CString LeftMessage(const RemovalResult& result, const CString& folder)
{
    if (!result.folderKnown)
        return LoadText(IDS_FOLDER_UNKNOWN, folder);
    if (!result.left.empty())
        return LoadText(IDS_FOLDER_LEFT, folder, NameLines(result.left, 12));
    return CString();
}

bool TellRemoval(HWND owner, const RemovalResult& removed, InstalledCopy& installed)
{
    if (!removed.inUse.files.empty()) {
        ::MessageBoxA(owner, InUseMessage(removed.inUse), kSetupMessageCaption, MB_OK);
        return false;
    }
    const CString left = LeftMessage(removed, installed.folder);
    installed = InstalledCopy{};
    if (!left.IsEmpty())
        ::MessageBoxA(owner, left, kSetupMessageCaption, MB_OK);
    return true;
}
