/*
 * Wraps drawing-object handles and device contexts in objects that own them, and gives out
 * temporary wrappers that do not own them for handles looked up by value. Each drawing-object
 * class's FromHandle finds or makes its wrapper in a map for that class, keyed by handle.
 * CDC::FromHandle uses a separate map and marks its wrappers as not owned. KfDeleteTempGdiObjects
 * empties every map and leaves the handles alone, so a pointer from FromHandle or SelectObject is
 * good only until that call. The paint, client and window DC classes get their DC in the
 * constructor and give it back in the destructor.
 */
#include "Gdi.h"

#include "Wnd.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Temporary wrappers by handle, one table per wrapper class; wrappers in
// them never delete their handles.
std::vector<void (*)()>& TempTableCleaners()
{
    // One cleaner per wrapper class whose table has been used; each is added the first time
    // TempTable is called for that class.
    static std::vector<void (*)()> cleaners;
    return cleaners;
}

template <class T>
std::map<HGDIOBJ, std::unique_ptr<T>>& TempTable()
{
    // The initializer of this function-local static runs once for each T, so each class registers
    // exactly one cleaner, and its map lives on the heap.
    static std::map<HGDIOBJ, std::unique_ptr<T>>* table = [] {
        auto* made = new std::map<HGDIOBJ, std::unique_ptr<T>>;
        // Each wrapper is detached before the map is cleared: ~CGdiObject calls DeleteObject,
        // which after Detach finds no handle and deletes nothing.
        TempTableCleaners().push_back([] {
            for (auto& entry : TempTable<T>())
                entry.second->Detach();
            TempTable<T>().clear();
        });
        return made;
    }();
    return *table;
}

// A null handle gives null. The same handle gives the same wrapper until cleanup. The tables are
// per class, so CGdiObject::FromHandle and CPen::FromHandle for one handle give two different
// wrappers.
template <class T>
T* TempWrapper(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto& table = TempTable<T>();
    auto found = table.find(handle);
    if (found != table.end())
        return found->second.get();
    auto wrapper = std::make_unique<T>();
    wrapper->m_hObject = handle;
    T* result = wrapper.get();
    table.emplace(handle, std::move(wrapper));
    return result;
}

// A plain static map; it is not in the cleaner list and KfDeleteTempGdiObjects empties it
// directly.
std::map<HDC, std::unique_ptr<CDC>>& TempDcTable()
{
    static std::map<HDC, std::unique_ptr<CDC>> table;
    return table;
}

} // namespace

void KfDeleteTempGdiObjects()
{
    for (auto cleaner : TempTableCleaners())
        cleaner();
    // These wrappers already have owned_ false; Detach also clears their handles before the map
    // destroys them.
    for (auto& entry : TempDcTable())
        entry.second->Detach();
    TempDcTable().clear();
}

// A null handle is refused and the current one is kept, so a failed Create call leaves the object
// as it was. Otherwise the handle held so far is deleted before the new one is taken.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

// The caller now owns the returned handle; this object will no longer delete it.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // The member is cleared even when ::DeleteObject fails.
    BOOL done = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return done;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return TempWrapper<CGdiObject>(object); }
CPen* CPen::FromHandle(HPEN pen) { return TempWrapper<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TempWrapper<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return TempWrapper<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TempWrapper<CBitmap>(bitmap); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return TempWrapper<CPalette>(palette); }
CRgn* CRgn::FromHandle(HRGN region) { return TempWrapper<CRgn>(region); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    // A null bitmap gives FALSE. The brush does not take ownership of the bitmap.
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}

// For example, 16 pixels at 144 DPI gives MulDiv(16, 144, 96) = 24. When there is no screen DC, or
// the DPI reads as 0, the value comes back unchanged.
int KfScaleToScreenDpi(int pixels)
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? ::MulDiv(pixels, dpi, 96) : pixels;
}

BOOL CFont::CreatePointFont(int pointSize10, LPCSTR face, CDC* dc)
{
    HDC screen = dc ? dc->m_hDC : ::GetDC(nullptr);
    LOGFONTA font{};
    // A negative height asks for that character height in pixels; for example, 100 (10 points) at
    // 96 DPI gives -MulDiv(100, 96, 720) = -13. All other fields stay zero, so weight and quality
    // are the defaults.
    font.lfHeight = -MulDiv(pointSize10, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, face ? face : "", LF_FACESIZE);
    if (!dc)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&font);
}

BOOL CBitmap::LoadBitmap(UINT id) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))); }
BOOL CBitmap::LoadBitmap(LPCSTR name) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}

BOOL CPalette::CreateHalftonePalette(CDC* dc)
{
    return dc ? Attach(::CreateHalftonePalette(dc->m_hDC)) : FALSE;
}

CDC::~CDC()
{
    // Only a DC this object created is deleted.
    if (owned_)
        DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    // An owned DC held so far is deleted first. The subclasses set owned_ false before calling
    // Attach.
    if (owned_)
        DeleteDC();
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

// This deletes whatever DC is held; only the destructor and Attach look at owned_. Detach clears
// both handles first.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    BOOL done = ::DeleteDC(Detach());
    return done;
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!dc)
        return nullptr;
    auto& table = TempDcTable();
    auto found = table.find(dc);
    if (found != table.end())
        return found->second.get();
    auto wrapper = std::make_unique<CDC>();
    // The DC belongs to someone else, so destroying the wrapper must not delete it.
    wrapper->owned_ = false;
    wrapper->m_hDC = wrapper->m_hAttribDC = dc;
    CDC* result = wrapper.get();
    table.emplace(dc, std::move(wrapper));
    return result;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    // A null object gives null and leaves the DC untouched. If the selection fails, the null
    // previous handle also gives null.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    HPALETTE old = ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(palette->m_hObject) : nullptr,
                                   forceBackground);
    return CPalette::FromHandle(old);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Each of these origin calls returns the previous origin, or (0,0) if the call fails.
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT p{};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, so no
    // brush is needed. The previous background colour is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // With x=0, y=0, cx=10, cy=5: topLeft fills row 0 at x 0..8 and column 0 at y 0..3. The
    // negative sizes make rectangles from 10 to 9 and from 5 to 4, which paint column 9 at y 0..4
    // and row 4 at x 0..9 in bottomRight.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

CSize CDC::GetTextExtent(LPCSTR text, int length) const
{
    // Gives a zero size if the measurement fails.
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, text, length, &size);
    return size;
}

CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd->m_hWnd)
{
    // Set before Attach so the destructor never calls DeleteDC on a DC that BeginPaint handed out.
    // wnd must not be null, since it is dereferenced.
    owned_ = false;
    Attach(::BeginPaint(hwnd_, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(hwnd_, &m_ps);
    // Clears the handles so ~CDC finds nothing to delete.
    Detach();
}

// A null window gives GetDC(nullptr), the DC of the whole screen. The destructor releases it
// against the same window.
CClientDC::CClientDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr)
{
    owned_ = false;
    Attach(::GetDC(hwnd_));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(hwnd_, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr)
{
    owned_ = false;
    // Covers the whole window, frame included; a null window gives the screen.
    Attach(::GetWindowDC(hwnd_));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(hwnd_, Detach());
}
