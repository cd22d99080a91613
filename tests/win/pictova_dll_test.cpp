// The real Pictova.dll under Windows (Wine): exports by name and ordinal,
// the string table, a file round trip, and the icon path at screen depth.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "PictovaDllKit.h"

namespace {

using namespace pictovakit;

// Every test runs against the module the PictovaDllTest fixture provides; the empty subclass only
// gives these tests their own suite name.
class PictovaDll : public PictovaDllTest {};

// A record of the size and depth given with a zeroed picture; empty (no
// blocks) when they cannot be made.
ImageRecord BlankRecord(int width, int height, int bitCount) {
    // Value-initializing leaves hBits null and error zero, so a record whose header cannot be made
    // comes back with no block, which callers catch with ASSERT_NE on hBits.
    ImageRecord record = {};
    record.width = width;
    record.height = height;
    record.bitCount = static_cast<uint16_t>(bitCount);
    // GHND asks GlobalAlloc for a movable block filled with zero bytes, sized by GetDibImageSize
    // from the header just made, so the picture needs no separate clear.
    if (CreateDibHeader(record)) record.hBits = GlobalAlloc(GHND, GetDibImageSize(record));
    return record;
}

}  // namespace

// The ordinals follow the alphabetical order of the names, so ordinal n must resolve to the same
// address as names[n - 1]; the EXPECT_NE keeps two null results from passing the equality check.
TEST_F(PictovaDll, ExportsByNameAndOrdinal) {
    const char* names[] = {"DisplayFormatErrorMsg", "ExportImageFile", "GetErrorMessage", "ImportImageFile"};
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        FARPROC byName = GetProcAddress(module, names[ordinal - 1]);
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
        EXPECT_NE(byName, nullptr) << names[ordinal - 1];
        EXPECT_EQ(byName, byOrdinal) << names[ordinal - 1];
    }
}

TEST_F(PictovaDll, StringTableHoldsEveryMessage) {
    auto getMessage = Export<MessageFn>(module, "GetErrorMessage");
    char text[260];
    // 1000 and 1018 sit just outside the table, so zero at both ends together with the positive
    // returns below pins the range to exactly 1001 through 1017.
    EXPECT_EQ(getMessage(1000, text), 0);
    EXPECT_EQ(getMessage(1018, text), 0);
    for (int id = 1001; id <= 1017; ++id) EXPECT_GT(getMessage(id, text), 0) << id;
    // Two entries are checked by their exact text, so the ids must map to the right strings and
    // not merely to some string.
    getMessage(1014, text);
    EXPECT_STREQ(text, "GIF format doesn't support 24-bit image. Please use other format.");
    getMessage(1017, text);
    EXPECT_STREQ(text, "Insufficient memory!");
}

TEST_F(PictovaDll, ExportThenImportThroughTheDll) {
    auto importFile = Export<ImportFn>(module, MAKEINTRESOURCEA(4));
    auto exportFile = Export<ExportFn>(module, MAKEINTRESOURCEA(2));
    ImageRecord source = {};
    source.width = 5;
    source.height = 3;
    source.bitCount = 24;
    ASSERT_TRUE(CreateDibHeader(source));
    source.hBits = GlobalAlloc(GHND, GetDibImageSize(source));
    {
        BlockLock bits(source.hBits);
        // 13 is odd, so i * 13 cut to eight bits differs for every i below 256, and any shifted or
        // swapped byte shows up in the later memcmp.
        for (uint32_t i = 0; i < GetDibImageSize(source); ++i) bits.data()[i] = uint8_t(i * 13);
    }
    std::string path = TempPath("pictova_dll.bmp");
    // The export reports through the record's error field, read right after the call, rather than
    // through a return value.
    exportFile(&source, path.c_str(), 1);
    // Unary plus turns the field into a plain int value, so gtest compares and prints a number
    // whatever the field's own type.
    ASSERT_EQ(+source.error, 0);
    ImageRecord back = *importFile(path.c_str());
    ASSERT_EQ(+back.error, 0);
    EXPECT_EQ(+back.width, 5);
    EXPECT_EQ(+back.height, 3);
    EXPECT_EQ(+back.bitCount, 24);
    {
        BlockLock a(source.hBits), b(back.hBits);
        // The memcmp spans the whole block from GetDibImageSize, row padding included, so the test
        // expects those bytes back as well.
        EXPECT_EQ(memcmp(a.data(), b.data(), GetDibImageSize(source)), 0);
    }
    FreeRecordBlocks(source);
    FreeRecordBlocks(back);

    // The test relies on the import returning a record even for a file that does not exist, here
    // with error 1001; dereferencing copies that record into a local.
    ImageRecord missing = *importFile(TempPath("no_such_file.bmp").c_str());
    EXPECT_EQ(+missing.error, 1001);
}

// Another program reading an image (sharing reading, as every reader of
// the suite does) keeps no reader from it; one that holds it without
// sharing keeps a save from replacing it, and the file stays as it was.
TEST_F(PictovaDll, ReadersShareReadingAndAHeldFileIsNotReplaced) {
    auto importFile = Export<ImportFn>(module, "ImportImageFile");
    auto exportFile = Export<ExportFn>(module, "ExportImageFile");
    ImageRecord source = BlankRecord(6, 4, 8);
    ASSERT_NE(source.hBits, nullptr);
    std::string path = TempPath("pictova_shared.bmp");
    exportFile(&source, path.c_str(), 1);
    ASSERT_EQ(+source.error, 0);

    // The reader asks for FILE_SHARE_READ, so the import that follows can only succeed if the DLL
    // opens the file for reading and lets others read too.
    HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ImageRecord back = *importFile(path.c_str());
    EXPECT_EQ(+back.error, 0);
    EXPECT_EQ(+back.width, 6);
    FreeRecordBlocks(back);
    CloseHandle(reader);

    // Share mode 0 denies every other open while the holder lives, so saving the 9 x 4 record must
    // fail with 1002; reading back width 6 after the holder closes shows the old file was not
    // replaced.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    ImageRecord wider = BlankRecord(9, 4, 8);
    ASSERT_NE(wider.hBits, nullptr);
    exportFile(&wider, path.c_str(), 1);
    EXPECT_EQ(+wider.error, 1002);
    CloseHandle(holder);
    back = *importFile(path.c_str());
    EXPECT_EQ(+back.width, 6);
    FreeRecordBlocks(back);
    DeleteFileA(path.c_str());
    FreeRecordBlocks(wider);
    FreeRecordBlocks(source);
}

// A JPEG round trip through the DLL runs the writer's and the reader's SSE2
// loops as the product has them: the picture must come back close to what
// went in (a wrong lane or shuffle would wreck it).
TEST_F(PictovaDll, JpegRoundTripKeepsThePicture) {
    auto importFile = Export<ImportFn>(module, "ImportImageFile");
    auto exportFile = Export<ExportFn>(module, "ExportImageFile");
    ImageRecord source = {};
    // Neither 101 nor 67 is a multiple of 8 or 16, so the last column and row of blocks are
    // partial.
    source.width = 101;  // MCUs inside and at the edge
    source.height = 67;
    source.bitCount = 24;
    ASSERT_TRUE(CreateDibHeader(source));
    source.hBits = GlobalAlloc(GHND, GetDibImageSize(source));
    uint32_t rowBytes = GetDibRowBytes(source);
    {
        BlockLock bits(source.hBits);
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x) {
                uint8_t* p = bits.data() + size_t(y) * rowBytes + 3 * x;
                // DIB bytes run blue, green, red: blue rises with x, green with y, red falls with
                // x, so each channel is a smooth ramp and a swapped lane would move whole
                // channels.
                p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 3), p[2] = uint8_t(200 - x);
            }
    }
    std::string path = TempPath("pictova_dll.jpg");
    exportFile(&source, path.c_str(), 6);
    ASSERT_EQ(+source.error, 0);
    ImageRecord back = *importFile(path.c_str());
    ASSERT_EQ(+back.error, 0);
    ASSERT_EQ(+back.bitCount, 24);
    double squares = 0;
    {
        BlockLock a(source.hBits), b(back.hBits);
        for (uint32_t i = 0; i < GetDibImageSize(source); ++i) {
            // A row holds 3 * 101 = 303 picture bytes; anything from there up to rowBytes is
            // padding and is skipped so only picture samples count.
            if (i % rowBytes >= uint32_t(3 * source.width)) continue;
            double d = double(a.data()[i]) - b.data()[i];
            squares += d * d;
        }
    }
    // The mean is taken over 3 * 101 * 67 = 20301 samples, the same bytes the loop kept.
    double mse = squares / (3.0 * source.width * source.height);
    // An average deviation of 3 levels per sample gives an mse of 9, just inside the bound.
    EXPECT_LT(mse, 10.0);  // about 38 dB for this smooth picture at quality 45
    FreeRecordBlocks(source);
    FreeRecordBlocks(back);
    DeleteFileA(path.c_str());
}

// What a caller may hand the exports: no path at all, the longest valid
// path, a file of its own that looks like a temporary one. None of it may
// throw through the library's edge, fail a valid name or touch the file.
TEST_F(PictovaDll, ExportPathsFromNoneToTheLongest) {
    auto importFile = Export<ImportFn>(module, "ImportImageFile");
    auto exportFile = Export<ExportFn>(module, "ExportImageFile");
    ImageRecord source = {};
    source.width = 4;
    source.height = 2;
    source.bitCount = 24;
    ASSERT_TRUE(CreateDibHeader(source));
    source.hBits = GlobalAlloc(GHND, GetDibImageSize(source));
    // nullptr and the empty string are tried in turn; error is reset before each export so a 1002
    // left by the first pass cannot satisfy the second.
    for (const char* path : {static_cast<const char*>(nullptr), ""}) {
        source.error = 0;
        exportFile(&source, path, 1);
        EXPECT_EQ(+source.error, 1002);
        // Importing the same unusable path must report 1001 through the record it returns.
        EXPECT_EQ(+importFile(path)->error, 1001);
    }

    std::string folder = TempPath("");
    // The name is padded with 'n' so folder, padding and ".bmp" come to MAX_PATH - 1 = 259
    // characters, leaving room only for the terminator; a 20-character folder gets 235 n's.
    std::string target = folder + std::string(MAX_PATH - 1 - folder.size() - 4, 'n') + ".bmp";
    ASSERT_EQ(target.size(), size_t(MAX_PATH - 1));
    exportFile(&source, target.c_str(), 1);
    EXPECT_EQ(+source.error, 0);
    ImageRecord back = *importFile(target.c_str());
    EXPECT_EQ(+back.error, 0);
    EXPECT_EQ(+back.width, 4);
    FreeRecordBlocks(back);
    DeleteFileA(target.c_str());

    // A file of the caller's own, named like the target plus ".~pv", exists before the export;
    // reading "mine" back afterwards shows the export neither overwrote nor removed it.
    std::string mine = TempPath("pictova_mine.bmp.~pv");
    HANDLE file = CreateFileA(mine.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done;
    WriteFile(file, "mine", 4, &done, nullptr);
    CloseHandle(file);
    exportFile(&source, TempPath("pictova_mine.bmp").c_str(), 1);
    EXPECT_EQ(+source.error, 0);
    file = CreateFileA(mine.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The buffer holds eight zeroed bytes while only four were written, so the text read back is
    // terminated for EXPECT_STREQ.
    char text[8] = {};
    ReadFile(file, text, sizeof text, &done, nullptr);
    CloseHandle(file);
    EXPECT_STREQ(text, "mine");
    DeleteFileA(mine.c_str());
    DeleteFileA(TempPath("pictova_mine.bmp").c_str());
    FreeRecordBlocks(source);
}

TEST_F(PictovaDll, ReadOnlyTargetIsRefusedAndKeepsItsContentAndMark) {
    auto exportFile = Export<ExportFn>(module, "ExportImageFile");
    ImageRecord source = {};
    source.width = 4;
    source.height = 2;
    source.bitCount = 8;
    ASSERT_TRUE(CreateDibHeader(source));
    source.hBits = GlobalAlloc(GHND, GetDibImageSize(source));
    std::string target = TempPath("pictova_readonly.bmp");
    // Clearing attributes first lets CREATE_ALWAYS replace a read-only file left behind by an
    // earlier run.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done;
    WriteFile(file, "old", 3, &done, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));

    // Three export types are tried against the same read-only file, each with error reset first,
    // and each must be refused with 1002.
    for (int type : {1, 8, 10}) {
        source.error = 0;
        exportFile(&source, target.c_str(), type);
        EXPECT_EQ(+source.error, 1002) << type;
    }
    // The read-only mark must still be set and the content still "old", so no type cleared the
    // attribute or rewrote the file on its way to failing.
    EXPECT_NE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    file = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    char text[8] = {};
    ReadFile(file, text, sizeof text, &done, nullptr);
    CloseHandle(file);
    EXPECT_STREQ(text, "old");
    // The mark is cleared again because DeleteFileA refuses a read-only file.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(target.c_str());
    FreeRecordBlocks(source);
}

TEST_F(PictovaDll, IconImportsAtScreenDepth) {
    // A minimal 32 x 32 32-bit icon written by hand: header, directory
    // entry, DIB with its mask.
    std::string path = TempPath("pictova_test.ico");
    {
        const int size = 32;
        std::vector<uint8_t> file;
        auto put16 = [&](uint16_t v) { file.push_back(uint8_t(v)); file.push_back(uint8_t(v >> 8)); };
        auto put32 = [&](uint32_t v) { put16(uint16_t(v)); put16(uint16_t(v >> 16)); };
        // The image part is the 40-byte header, 32 x 32 pixels of four bytes and a one-bit mask of
        // 32 rows at four bytes each: 40 + 4096 + 128 = 4264 bytes.
        uint32_t imageBytes = 40 + size * size * 4 + size * 4;
        // The six-byte file header: reserved 0, type 1 for an icon, one image.
        put16(0); put16(1); put16(1);
        // The directory entry starts with width and height 32, a zero colour count and a reserved
        // byte.
        file.push_back(size); file.push_back(size); file.push_back(0); file.push_back(0);
        // Planes 1, 32 bits per pixel, the image size, and offset 22, which is the 6-byte header
        // plus this 16-byte entry.
        put16(1); put16(32); put32(imageBytes); put32(22);
        // The DIB header gives height 64, twice the icon, because an icon DIB stacks the colour
        // image and its mask; compression and the remaining fields are zero.
        put32(40); put32(size); put32(size * 2); put16(1); put16(32); put32(0); put32(0); put32(0); put32(0); put32(0); put32(0);
        // Stored little-endian, 0xFFFF0000 becomes bytes 00 00 FF FF: blue 0, green 0, red 255,
        // alpha 255.
        for (int i = 0; i < size * size; ++i) put32(0xFFFF0000);  // opaque red
        // An all-zero AND mask draws every pixel.
        for (int i = 0; i < size * 4; ++i) file.push_back(0);
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done;
        WriteFile(handle, file.data(), DWORD(file.size()), &done, nullptr);
        CloseHandle(handle);
    }
    auto importFile = Export<ImportFn>(module, "ImportImageFile");
    ImageRecord r = *importFile(path.c_str());
    ASSERT_EQ(+r.error, 0);
    EXPECT_EQ(+r.width, 32);
    EXPECT_EQ(+r.height, 32);
    HDC screen = GetDC(nullptr);
    int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    // The import keeps the screen's depth up to 8 bits and gives 24 above it: a 32-bit display
    // expects 24, an 8-bit one expects 8.
    EXPECT_EQ(+r.bitCount, depth > 8 ? 24 : depth);
    // Pixel bytes are checked only at 24 bits, where each pixel is three bytes in blue, green, red
    // order.
    if (r.bitCount == 24) {
        BlockLock bits(r.hBits);
        EXPECT_EQ(bits.data()[2], 255);  // red, blue-green-red order
        EXPECT_EQ(bits.data()[0], 0);
    }
    FreeRecordBlocks(r);
}
