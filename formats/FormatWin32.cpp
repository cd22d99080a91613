// The library's Windows side: entry point, the string table, the error box,
// the screen measure, and the icon and cursor import path.
#ifdef _WIN32
#include <cstring>

#include "DibScreen.h"
#include "FormatFrame.h"

namespace {

// Set by DllMain when the process attaches; ExtractIconA and LoadStringA below use it as the
// module whose icons and strings are meant.
HINSTANCE g_instance;
// Filled by MeasureScreen; ImportIconFile takes its depth from here, so MeasureScreen has to run
// first, as ImportFromPath does before reading.
ScreenDepth g_screen;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}

// The depth is bits per pixel times planes, so 4 bits on 1 plane gives depth 4 and 16 colours;
// from depth 32 up the colour count is held at 0xFFFFFFFF, since shifting 1 by 32 would overflow.
ScreenDepth ReadScreenDepth() {
    ScreenDepth screen = {};
    HDC dc = GetDC(nullptr);
    screen.bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
    screen.planes = GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    screen.depth = screen.bitsPerPixel * screen.planes;
    screen.colors = screen.depth >= 32 ? 0xFFFFFFFFu : (1u << screen.depth);
    return screen;
}

void MeasureScreen() { g_screen = ReadScreenDepth(); }

// Builds a logical palette from the colour table that follows the 40-byte header; gives null when
// the depth has no table or the block is too short, and the stock default palette when
// CreatePalette fails.
HPALETTE CreateDibPalette(const ImageRecord& record) {
    uint32_t entries = GetPaletteEntryCount(record.bitCount);
    // An 8-bit record has 256 entries, so its block must hold at least 40 + 1024 = 1064 bytes.
    if (entries == 0 || !record.hInfo || GlobalSize(record.hInfo) < 40 + 4 * entries) return nullptr;
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    } palette;
    palette.version = 0x300;
    palette.count = static_cast<WORD>(entries);
    BlockLock info(record.hInfo);
    const DibColor* table = reinterpret_cast<const DibColor*>(info.data() + 40);
    for (uint32_t i = 0; i < entries; ++i)
        palette.entries[i] = {table[i].red, table[i].green, table[i].blue, 0};
    HPALETTE created = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
    return created ? created : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

// Depths above 8 are made 24, so a 16- or 32-bit screen yields a 24-bit record; a palette depth
// gets the system palette on 8-bit and deeper screens, black and white on two-colour ones,
// otherwise the standard 16 colours.
bool CreateDibHeaderFromScreen(ImageRecord& record, const ScreenDepth& screen) {
    if (record.bitCount > 8) record.bitCount = 24;
    if (!CreateDibHeader(record)) return false;
    uint32_t entries = GetPaletteEntryCount(record.bitCount);
    if (entries == 0) return true;
    BlockLock info(record.hInfo);
    DibColor* table = reinterpret_cast<DibColor*>(info.data() + 40);
    if (screen.depth >= 8) {
        // Zeroed, so entries the call leaves unwritten come out black.
        PALETTEENTRY system[256] = {};
        HDC dc = GetDC(nullptr);
        GetSystemPaletteEntries(dc, 0, entries, system);
        ReleaseDC(nullptr, dc);
        for (uint32_t i = 0; i < entries; ++i)
            table[i] = {system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    } else if (screen.colors == 2) {
        table[0] = {0, 0, 0, 0};
        table[1] = {255, 255, 255, 0};
    } else {
        for (uint32_t i = 0; i < entries && i < 16; ++i) table[i] = kStandard16Colors[i];
    }
    return true;
}

// On a failed allocation hBits is reset to 0; when GetDIBits returns fewer rows the block stays
// allocated and the false result leaves it to the caller.
bool ConvertBitmapToDib(HBITMAP bitmap, ImageRecord& record) {
    uint32_t imageBytes = GetDibImageSize(record);
    uint32_t headerBytes = GetDibHeaderSize(record.bitCount);
    if (imageBytes == 0 || !record.hInfo) return false;
    record.hBits = GlobalAlloc(GHND, imageBytes);
    // GetDIBits rewrites the colour table it is given: hand it a copy.
    HGLOBAL scratch = DuplicateGlobalBlock(record.hInfo, headerBytes);
    if (!record.hBits || !scratch) {
        if (record.hBits) GlobalFree(record.hBits);
        if (scratch) GlobalFree(scratch);
        record.hBits = 0;
        return false;
    }
    HDC dc = GetDC(nullptr);
    HPALETTE palette = CreateDibPalette(record);
    // The record's palette is selected and realised on the screen DC for the call, then the
    // previous one is restored.
    HPALETTE previous = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
    if (palette) RealizePalette(dc);
    int rows;
    {
        BlockLock bits(record.hBits), info(scratch);
        rows = GetDIBits(dc, bitmap, 0, record.height, bits.data(), info.as<BITMAPINFO>(), DIB_RGB_COLORS);
    }
    if (previous) SelectPalette(dc, previous, FALSE);
    // The stock palette that CreateDibPalette may return is never deleted.
    if (palette && palette != GetStockObject(DEFAULT_PALETTE)) DeleteObject(palette);
    ReleaseDC(nullptr, dc);
    // The pixel indices stand for the colours GetDIBits wrote with them: the
    // record keeps that table and its own header fields.
    if (rows == record.height && headerBytes > 40) {
        BlockLock own(record.hInfo), written(scratch);
        if (own.data() && written.data()) memcpy(own.data() + 40, written.data() + 40, headerBytes - 40);
    }
    GlobalFree(scratch);
    return rows == record.height;
}

// Icons and cursors become a 32 x 32 image at the screen's depth, drawn
// over white.
void ImportIconFile(const char* path, bool isCursor, ImageRecord& record) {
    HICON icon = isCursor ? reinterpret_cast<HICON>(LoadImageA(nullptr, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE))
                          : ExtractIconA(g_instance, path, 0);
    // ExtractIconA returns 1 for a file that is no icon or program file, and null when the file
    // holds no icon.
    if (!icon || icon == reinterpret_cast<HICON>(1)) {
        record.error = kErrCannotOpen;  // no icon in the file
        return;
    }
    record.width = 32;
    record.height = 32;
    record.bitCount = static_cast<uint16_t>(g_screen.depth);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, 32, 32};
    // The white fill shows through wherever the icon's mask leaves pixels transparent.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIcon(memory, 0, 0, icon);
    if (isCursor) DestroyCursor(icon); else DestroyIcon(icon);
    // The bitmap is taken out of the memory DC before GetDIBits reads it.
    SelectObject(memory, old);
    bool ok = CreateDibHeaderFromScreen(record, g_screen) && ConvertBitmapToDib(bitmap, record);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Every failure here is reported as lack of memory.
    if (!ok) {
        FreeRecordBlocks(record);
        memset(&record, 0, sizeof record);
        record.error = kErrNoMemory;
    }
}

int __cdecl GetErrorMessage(int id, char* buffer) {
    if (!buffer) return 0;
    buffer[0] = 0;
    // Error ids are the string table ids; ids outside the range leave the buffer empty and return
    // 0. The buffer must hold 260 characters.
    if (id < kErrCannotOpen || id > kErrNoMemory) return 0;
    return LoadStringA(g_instance, static_cast<UINT>(id), buffer, 260);
}

void __cdecl DisplayFormatErrorMsg(int id) {
    char text[260];
    GetErrorMessage(id, text);
    // An id without text still shows the box, with an empty message.
    MessageBoxA(nullptr, text, "Format Error", MB_OK | MB_ICONERROR);
}
#endif
