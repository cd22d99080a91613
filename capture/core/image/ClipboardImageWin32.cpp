// Images to and from the system clipboard.
#include <vector>

#include "../../../formats/DibHelpers.h"
#include "ClipboardImage.h"
#include "ImageNotify.h"
#include "WorkImage.h"

namespace {

void FreeBlock(HANDLE block) { GlobalFree(static_cast<HGLOBAL>(block)); }

// Puts data of format on the emptied clipboard with a copy of the image's
// palette, and the image's own device-independent bitmap block dib beside it
// when one is given. The data is made before the clipboard is touched, so a
// failure leaves the clipboard as it was; handles the clipboard refuses are
// ours to free (release).
template <class Release>
bool PlaceOnClipboard(HWND owner, const DisplayImage& image, UINT format, HANDLE data, Release release,
                      HGLOBAL dib = nullptr)
{
    if (!data) {
        if (dib)
            GlobalFree(dib);
        return false;
    }
    if (!OpenClipboard(owner)) {
        release(data);
        if (dib)
            GlobalFree(dib);
        ShowImageMessage(kStatusCannotOpenClipboard);
        return false;
    }
    EmptyClipboard();
    bool placed = SetClipboardData(format, data) != nullptr;
    if (!placed)
        release(data);
    if (dib && !SetClipboardData(CF_DIB, dib))
        FreeBlock(dib);
    HPALETTE palette = CopyPalette(image.palette);
    if (palette && !SetClipboardData(CF_PALETTE, palette))
        DeleteObject(palette);
    CloseClipboard();
    return placed;
}

void DeleteBitmap(HANDLE bitmap) { DeleteObject(static_cast<HGDIOBJ>(bitmap)); }

HBITMAP CreateDeviceBitmap(const DisplayImage& image, HWND owner)
{
    if (!image.HasSoundBlocks())
        return nullptr;
    HDC dc = GetDC(owner);
    HPALETTE oldPalette = image.palette.GetSafeHandle() ? SelectPalette(dc, image.palette, FALSE) : nullptr;
    RealizePalette(dc);
    HBITMAP bitmap;
    {
        BlockLock header(image.hHeader), pixels(image.hPixels);
        bitmap = CreateDIBitmap(dc, header.as<BITMAPINFOHEADER>(), CBM_INIT, pixels.data(),
                                header.as<BITMAPINFO>(), DIB_RGB_COLORS);
    }
    if (oldPalette)
        SelectPalette(dc, oldPalette, FALSE);
    ReleaseDC(owner, dc);
    return bitmap;
}

} // namespace

bool CopyImageToClipboardDIB(const DisplayImage& image, HWND owner)
{
    HGLOBAL block = BuildClipboardDib(image);
    if (!block && image.HasSoundBlocks())
        ShowImageMessage(kStatusNoMemory);
    return PlaceOnClipboard(owner, image, CF_DIB, block, FreeBlock);
}

// The device bitmap holds the image as the screen shows it; the image's own
// bits and colours go beside it, so that a paste (which takes CF_DIB) gets
// them back unchanged rather than a conversion of the device bitmap at the
// screen's depth.
bool CopyImageToClipboardBitmap(const DisplayImage& image, HWND owner)
{
    HBITMAP bitmap = CreateDeviceBitmap(image, owner);
    HGLOBAL dib = bitmap ? BuildClipboardDib(image) : nullptr;
    return PlaceOnClipboard(owner, image, CF_BITMAP, bitmap, DeleteBitmap, dib);
}

bool CopyMonoImageToClipboard(const DisplayImage& image, HWND owner)
{
    std::vector<uint8_t> rows = BuildMonochromeRows(image);
    HBITMAP bitmap = rows.empty() ? nullptr : CreateBitmap(image.width, image.height, 1, 1, rows.data());
    return PlaceOnClipboard(owner, image, CF_BITMAP, bitmap, DeleteBitmap);
}

bool PasteImageFromClipboard(DisplayImage& image)
{
    HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    if (!block) {
        image.status = kStatusNoClipboardBitmap;
        return false;
    }
    return ReadClipboardDib(image, block);
}

bool PasteClipboardIntoWorkImage(HWND owner)
{
    if (!OpenClipboard(owner)) {
        ShowImageMessage(kStatusCannotOpenClipboard);
        return false;
    }
    if (!WorkImage)
        CreateWorkImage();
    WorkImage->Clear();
    bool pasted = PasteImageFromClipboard(*WorkImage);
    CloseClipboard();
    if (WorkImage->hPixels)
        WorkImage->status = kStatusClipboardImage;
    return pasted;
}

HPALETTE CopyPalette(HPALETTE palette)
{
    if (!palette)
        return nullptr;
    WORD count = 0;
    if (!GetObjectA(palette, sizeof count, &count) || count == 0 || count > 256)
        return nullptr;
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    LOGPALETTE* record = reinterpret_cast<LOGPALETTE*>(bytes.data());
    record->palVersion = 0x300;
    record->palNumEntries = count;
    if (GetPaletteEntries(palette, 0, count, record->palPalEntry) != count)
        return nullptr;
    return CreatePalette(record);
}
