// Images through the real clipboard: each copy read back with plain system
// calls, and pastes of blocks put there with plain system calls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DisplayImageWinKit.h"
#include "capture/core/image/ClipboardImage.h"
#include "capture/core/image/ImageNotify.h"
#include "capture/core/image/WorkImage.h"

using namespace winkit;

namespace {

// Holds the last id passed to RecordMessage. SetUp sets it back to zero, so a test that reads it
// sees only what its own call reported.
int g_message = 0;
void RecordMessage(int id) { g_message = id; }

class ClipboardImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A hidden popup window is the clipboard owner passed to every copy and paste below. The
        // ASSERT in SetUp ends the test before any clipboard call if the window cannot be made.
        owner = CreateWindowA("STATIC", "clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        g_message = 0;
        // Sends the statuses the image code reports to RecordMessage instead of the default.
        // TearDown puts nullptr back so the reporter never outlives the fixture.
        ImageMessageReporter = RecordMessage;
    }
    void TearDown() override
    {
        ImageMessageReporter = nullptr;
        DestroyWindow(owner);
    }
    // Puts one handle on the clipboard as another program would.
    void Put(UINT format, HANDLE data)
    {
        ASSERT_TRUE(OpenClipboard(owner));
        // EmptyClipboard drops what was there before and makes owner the owner, so a paste finds
        // only the one format put here. Once SetClipboardData succeeds the system holds the
        // handle, which is why no test frees a block it has put.
        EmptyClipboard();
        ASSERT_NE(SetClipboardData(format, data), nullptr);
        CloseClipboard();
    }
    HWND owner = nullptr;
};

// Copies the whole global block. GlobalSize can be larger than the size that was asked for, so
// callers compare sizes with ASSERT_GE and compare only the bytes they know.
std::vector<uint8_t> BlockBytes(HANDLE block)
{
    const uint8_t* data = static_cast<const uint8_t*>(GlobalLock(block));
    std::vector<uint8_t> bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

TEST_F(ClipboardImageTest, DibCopyIsTheHeaderAndRowsWithAPalette)
{
    DisplayImage image;
    // 5 x 3 at 8 bits: each 5-byte row is padded to 8 bytes, giving 24 bytes of pixels. The header
    // is 40 bytes plus 256 colour entries of 4 bytes, 1064 in all, which are the two sizes
    // compared below.
    Shape(image, 5, 3, 8);
    SetEntry(image, 7, RGB(9, 99, 199));
    {
        BlockLock pixels(image.hPixels);
        // The first stored row, pixel 2, takes colour index 7, the entry given a colour above.
        pixels.data()[2] = 7;
    }
    // The palette is built from the colour table so the copy can also put CF_PALETTE, whose entry
    // 7 is read back below.
    image.CreatePaletteFromColors();
    ASSERT_TRUE(CopyImageToClipboardDIB(image, owner));

    ASSERT_TRUE(OpenClipboard(owner));
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    std::vector<uint8_t> bytes = BlockBytes(dib);
    // The block must hold at least 1064 + 24 = 1088 bytes: the header and colour table, then the
    // rows, in that order.
    ASSERT_GE(bytes.size(), 1064u + 8 * 3);
    BlockLock header(image.hHeader), pixels(image.hPixels);
    EXPECT_EQ(memcmp(bytes.data(), header.data(), 1064), 0);
    EXPECT_EQ(memcmp(bytes.data() + 1064, pixels.data(), 8 * 3), 0);
    HPALETTE palette = static_cast<HPALETTE>(GetClipboardData(CF_PALETTE));
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entry = {};
    GetPaletteEntries(palette, 7, 1, &entry);
    EXPECT_EQ(entry.peGreen, 99);
    EXPECT_EQ(entry.peBlue, 199);
    CloseClipboard();
}

TEST_F(ClipboardImageTest, DeviceBitmapCopyShowsThePicture)
{
    DisplayImage image;
    FillPattern24(image, 6, 4);
    ASSERT_TRUE(CopyImageToClipboardBitmap(image, owner));

    ASSERT_TRUE(OpenClipboard(owner));
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    Surface surface(6, 4);
    // Selects the clipboard's bitmap into a memory DC and blits it onto a Surface, so the picture
    // is read back as GDI draws it. The old object is selected back before DeleteDC so the bitmap
    // the clipboard holds is not left selected.
    HDC source = CreateCompatibleDC(surface.dc());
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(surface.dc(), 0, 0, 6, 4, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    // The clipboard is closed only after the blit, because a handle from GetClipboardData is only
    // to be used while the clipboard is open.
    CloseClipboard();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(surface.At(x, y), PatternColor(x, y)) << x << "," << y;
}

// A palette image copied as a device bitmap goes with its own bits and
// colours too, and pastes back as it was, whatever the screen's depth (on a
// 16-bit or palette screen the device bitmap alone comes back in other
// colours).
TEST_F(ClipboardImageTest, DeviceBitmapCopyCarriesTheImageAsItIs)
{
    // Both palette depths go through the same copy, read-back and paste.
    for (int bits : {4, 8}) {
        SCOPED_TRACE(bits);
        DisplayImage image;
        Shape(image, 7, 3, static_cast<uint16_t>(bits));
        SetEntry(image, 1, RGB(101, 57, 203));
        SetEntry(image, 2, RGB(128, 128, 128));
        SetEntry(image, 3, RGB(3, 250, 17));
        {
            BlockLock pixels(image.hPixels);
            // At 4 bits each byte is 0x12 or 0x13, two pixels each, with indices 1 and 2 or 1 and
            // 3. At 8 bits the bytes cycle 1, 2, 3. In both cases every pixel uses one of the
            // three entries set above.
            for (uint32_t i = 0; i < image.GetBitsSize(); ++i)
                pixels.data()[i] = static_cast<uint8_t>(bits == 4 ? 0x12 + (i % 2) : 1 + i % 3);
        }
        image.CreatePaletteFromColors();
        ASSERT_TRUE(CopyImageToClipboardBitmap(image, owner));

        ASSERT_TRUE(OpenClipboard(owner));
        // The device bitmap must be there alongside CF_DIB. The DIB is the form that keeps the
        // palette image as it is.
        EXPECT_NE(GetClipboardData(CF_BITMAP), nullptr);
        HANDLE dib = GetClipboardData(CF_DIB);
        ASSERT_NE(dib, nullptr);
        std::vector<uint8_t> bytes = BlockBytes(dib);
        const uint32_t headerSize = image.GetHeaderSize(), bitsSize = image.GetBitsSize();
        ASSERT_GE(bytes.size(), headerSize + bitsSize);
        {
            BlockLock header(image.hHeader), pixels(image.hPixels);
            EXPECT_EQ(memcmp(bytes.data(), header.data(), headerSize), 0);
            EXPECT_EQ(memcmp(bytes.data() + headerSize, pixels.data(), bitsSize), 0);
        }
        CloseClipboard();

        // A fresh work image takes the paste; DeleteWorkImage at the end of each pass leaves the
        // next pass a new one.
        CreateWorkImage();
        ASSERT_TRUE(PasteClipboardIntoWorkImage(owner));
        EXPECT_EQ(WorkImage->bitCount, bits);
        {
            BlockLock header(image.hHeader), pasted(WorkImage->hHeader);
            // Skips the first 40 bytes, the info header, and compares the rest of the header, the
            // colour table, byte for byte with the source.
            EXPECT_EQ(memcmp(pasted.data() + 40, header.data() + 40, headerSize - 40), 0);
            BlockLock pixels(image.hPixels), pastedPixels(WorkImage->hPixels);
            EXPECT_EQ(memcmp(pastedPixels.data(), pixels.data(), bitsSize), 0);
        }
        DeleteWorkImage();
    }
}

TEST_F(ClipboardImageTest, MonochromeCopyKeepsTheBitsTopRowFirst)
{
    DisplayImage image;
    // 20 x 2 at 1 bit: 20 bits fill 3 bytes, padded to 4 in the DIB. The device bitmap also has 4
    // bytes per row (bmWidthBytes), so GetBitmapBits gives 8 bytes.
    Shape(image, 20, 2, 1);
    SetEntry(image, 0, RGB(255, 0, 0));   // the colour table does not travel
    {
        BlockLock pixels(image.hPixels);
        // DIB rows are stored bottom-up, so stored row 1 is the top row of the picture. 0xC0 sets
        // its first two pixels.
        Row(pixels, image, 1)[0] = 0xC0;     // picture row 0
        // Byte 2 covers pixels 16 to 23 from the high bit down, so 0x10 is pixel 16 + 3 = 19.
        Row(pixels, image, 0)[2] = 0x10;     // picture row 1, pixel 19
    }
    ASSERT_TRUE(CopyMonoImageToClipboard(image, owner));

    ASSERT_TRUE(OpenClipboard(owner));
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 20);
    EXPECT_EQ(info.bmWidthBytes, 4);
    uint8_t bits[8] = {};
    // GetBitmapBits gives rows top-first: bits[0..3] is the top row and bits[4..7] the bottom one.
    // bits[4] being 0 shows the rows were not left in stored order.
    EXPECT_EQ(GetBitmapBits(bitmap, sizeof bits, bits), 8);
    CloseClipboard();
    EXPECT_EQ(bits[0], 0xC0);
    EXPECT_EQ(bits[4 + 2], 0x10);
    EXPECT_EQ(bits[4], 0);
}

TEST_F(ClipboardImageTest, PastesAForeignTopDownDib)
{
    // 32 bits, rows top-down, as other programs put them.
    const int width = 3, height = 2;
    // GHND gives a zeroed block: 40 header bytes and two rows of 3 x 4 = 12 bytes. 32-bit rows
    // need no padding, so the total is 64 bytes.
    HGLOBAL block = GlobalAlloc(GHND, 40 + width * 4 * height);
    {
        uint8_t* data = static_cast<uint8_t*>(GlobalLock(block));
        BITMAPINFOHEADER header = {};
        header.biSize = 40;
        header.biWidth = width;
        // A negative height marks rows stored top-down.
        header.biHeight = -height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        memcpy(data, &header, 40);
        const uint8_t topLeft[4] = {10, 20, 30, 0};
        const uint8_t bottomRight[4] = {40, 50, 60, 0};
        memcpy(data + 40, topLeft, 4);
        // Row 1 starts 12 bytes after row 0, and pixel 2 is 8 bytes into it, so bottomRight lands
        // at 40 + 20.
        memcpy(data + 40 + 12 + 8, bottomRight, 4);
        GlobalUnlock(block);
    }
    Put(CF_DIB, block);

    CreateWorkImage();
    ASSERT_TRUE(PasteClipboardIntoWorkImage(owner));
    EXPECT_EQ(WorkImage->status, kStatusClipboardImage);
    // The paste gives 24 bits, rows bottom-up, so the top picture row is Row 1 and pixel 2 of a
    // row starts at byte 6.
    EXPECT_EQ(WorkImage->bitCount, 24);
    EXPECT_EQ(WorkImage->height, 2);
    BlockLock pixels(WorkImage->hPixels);
    const uint8_t* top = Row(pixels, *WorkImage, 1);
    const uint8_t* bottom = Row(pixels, *WorkImage, 0);
    EXPECT_EQ(top[0], 10);
    EXPECT_EQ(top[2], 30);
    EXPECT_EQ(bottom[6], 40);
    EXPECT_EQ(bottom[8], 60);
    DeleteWorkImage();
}

TEST_F(ClipboardImageTest, UnusableOrMissingDibPastesNothing)
{
    // A header that promises more rows than the block holds.
    HGLOBAL block = GlobalAlloc(GHND, 40 + 16);
    {
        // 4 pixels at 24 bits is 12 bytes per row, so 1000 rows need 12000 bytes, while the block
        // has only 16 after the header.
        BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
        header->biSize = 40;
        header->biWidth = 4;
        header->biHeight = 1000;
        header->biPlanes = 1;
        header->biBitCount = 24;
        GlobalUnlock(block);
    }
    Put(CF_DIB, block);
    CreateWorkImage();
    EXPECT_FALSE(PasteClipboardIntoWorkImage(owner));
    // A refused paste leaves no pixel block and sets the work image's status to
    // kStatusNoClipboardBitmap.
    EXPECT_FALSE(WorkImage->hPixels);
    EXPECT_EQ(WorkImage->status, kStatusNoClipboardBitmap);

    // Only text on the clipboard.
    HGLOBAL text = GlobalAlloc(GHND, 6);
    // Six bytes: the five letters and the terminator. Put empties the clipboard first, so the bad
    // DIB is gone and only text remains.
    memcpy(GlobalLock(text), "hello", 6);
    GlobalUnlock(text);
    Put(CF_TEXT, text);
    EXPECT_FALSE(PasteClipboardIntoWorkImage(owner));
    EXPECT_FALSE(WorkImage->hPixels);
    EXPECT_EQ(WorkImage->status, kStatusNoClipboardBitmap);
    DeleteWorkImage();
}

TEST_F(ClipboardImageTest, DeviceBitmapOnlyPastesAsTheSystemOffersIt)
{
    // The system may offer a device bitmap as a device-independent one too;
    // then the paste shows its picture, else "No bitmap in Clipboard.".
    HDC screen = GetDC(nullptr);
    // CreateCompatibleBitmap on the screen DC makes a device bitmap at the screen's depth. Only
    // CF_BITMAP is put; whether a CF_DIB can be read from it is up to the system.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(memory, x, y, PatternColor(x, y));
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    Put(CF_BITMAP, bitmap);

    CreateWorkImage();
    bool pasted = PasteClipboardIntoWorkImage(owner);
    // Records in the test output which of the two branches ran.
    RecordProperty("offered_as_dib", pasted ? 1 : 0);
    if (pasted) {
        EXPECT_EQ(WorkImage->status, kStatusClipboardImage);
        // The placement is set and PrepareForDisplay called before Draw, so the 4 x 3 image is
        // drawn at the Surface's origin at its own size.
        WorkImage->placement = {0, 0, 4, 3};
        WorkImage->PrepareForDisplay();
        Surface surface(4, 3);
        WorkImage->Draw(surface.dc());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(surface.At(x, y), PatternColor(x, y)) << x << "," << y;
    } else {
        EXPECT_FALSE(WorkImage->hPixels);
        EXPECT_EQ(WorkImage->status, kStatusNoClipboardBitmap);
    }
    DeleteWorkImage();
}

TEST_F(ClipboardImageTest, ClipboardHeldElsewhereIsReported)
{
    // A second window of the same thread opens the clipboard first, so the copy's OpenClipboard
    // with owner is expected to fail.
    HWND other = CreateWindowA("STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(OpenClipboard(other));
    DisplayImage image;
    FillPattern24(image, 2, 2);
    bool copied = CopyImageToClipboardDIB(image, owner);
    CloseClipboard();
    DestroyWindow(other);
    // Where the system still let the copy through, nothing about the reported status can be
    // checked.
    if (copied)
        GTEST_SKIP() << "this system lets a second window of the thread open the clipboard";
    EXPECT_EQ(g_message, kStatusCannotOpenClipboard);
}

TEST_F(ClipboardImageTest, PaletteCopies)
{
    // CopyPalette(nullptr) gives nullptr.
    EXPECT_EQ(CopyPalette(nullptr), nullptr);
    // LOGPALETTE already holds one entry, so this buffer has room for at least 300. Entry i has
    // red i, green i / 2 and blue 7, each cut to a byte.
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + 300 * sizeof(PALETTEENTRY));
    LOGPALETTE* record = reinterpret_cast<LOGPALETTE*>(bytes.data());
    record->palVersion = 0x300;
    record->palNumEntries = 300;
    for (int i = 0; i < 300; ++i)
        record->palPalEntry[i] = {BYTE(i), BYTE(i / 2), 7, 0};
    HPALETTE large = CreatePalette(record);
    ASSERT_NE(large, nullptr);
    // CopyPalette returns nullptr for this 300-entry palette instead of copying it.
    EXPECT_EQ(CopyPalette(large), nullptr);
    DeleteObject(large);

    // The same record is reused with its first 16 entries. Entry 15 has red 15 and green 15 / 2 =
    // 7, the values checked on the copy.
    record->palNumEntries = 16;
    HPALETTE small = CreatePalette(record);
    HPALETTE copy = CopyPalette(small);
    ASSERT_NE(copy, nullptr);
    // The copy is a separate palette object, so both handles are deleted.
    EXPECT_NE(copy, small);
    PALETTEENTRY entries[16] = {};
    ASSERT_EQ(GetPaletteEntries(copy, 0, 16, entries), 16u);
    EXPECT_EQ(entries[15].peRed, 15);
    EXPECT_EQ(entries[15].peGreen, 7);
    DeleteObject(copy);
    DeleteObject(small);
}

} // namespace
