// PNG speed against libpng on the same 24-bit pictures: the real
// photograph and screenshot of scripts/bench-pictures.sh (1920 x 1080 and
// 4032 x 3024; made-up ones when missing). Each reader reads the same file:
// libpng's, with its adaptive filters, as other programs write them, and
// ours. Our writer (filter 0 on every row) races libpng writing filter 0
// at the same zlib level and strategy. Prints medians of the processor
// time of interleaved runs, ratios, and the block memory an import holds at
// its peak.
#include <cstdio>
#include <cstring>
#include <zlib.h>
#include <functional>
#include <vector>

#include "BenchKit.h"
#include "BenchPictures.h"
#include "formats/DibHelpers.h"
#include "formats/FormatFrame.h"

#ifdef HAVE_LIBPNG
#include <png.h>
#endif

namespace {

constexpr int kRuns = 9;

std::vector<uint8_t> OurWrite(const ImageRecord& record) {
    MemorySink sink;
    if (RunWriter(WritePngFile, record, sink) != 0) fprintf(stderr, "write failed\n");
    return sink.bytes();
}

void OurRead(const std::vector<uint8_t>& file) {
    ImageRecord record = ImportImageMemory("bench.png", file.data(), file.size());
    if (record.error) fprintf(stderr, "read failed: %d\n", record.error);
    FreeRecordBlocks(record);
}

#ifdef HAVE_LIBPNG
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng from the same bottom-up blue-green-red rows: at its defaults
// (adaptive filters), or with `filterNone` as ours writes: filter 0, the
// default zlib level and strategy.
std::vector<uint8_t> LibpngWrite(const ImageRecord& record, bool filterNone) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    if (filterNone) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
        png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    }
    png_set_IHDR(png, info, uint32_t(record.width), uint32_t(record.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    BlockLock bits(record.hBits);
    std::vector<png_bytep> rows(size_t(record.height));
    for (int32_t y = 0; y < record.height; ++y)
        rows[size_t(y)] = bits.data() + size_t(record.height - 1 - y) * GetDibRowBytes(record);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct MemoryReader {
    const std::vector<uint8_t>* file;
    size_t at;
};

void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
    auto* in = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > in->file->size() - in->at) png_error(png, "short");
    memcpy(data, in->file->data() + in->at, length);
    in->at += length;
}

// libpng into the same kind of block: bottom-up, blue-green-red, rows padded.
void LibpngRead(const std::vector<uint8_t>& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    HGLOBAL block = 0;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (block) GlobalFree(block);
        return;
    }
    MemoryReader reader{&file, 0};
    png_set_read_fn(png, &reader, ReadFromVector);
    png_read_info(png, info);
    png_set_bgr(png);
    uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    uint32_t rowBytes = AlignRowBytes(width * 24);
    block = GlobalAlloc(GHND, size_t(rowBytes) * height);
    {
        BlockLock bits(block);
        std::vector<png_bytep> rows(height);
        for (uint32_t y = 0; y < height; ++y) rows[y] = bits.data() + size_t(height - 1 - y) * rowBytes;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    GlobalFree(block);
}
#endif

// Block bytes an import holds at its peak, with the file itself in a block
// as the library holds it, against pixel block + file + one row + the
// scanline buffer of 2 x (scanline + 1) x height.
void ReportPeakMemory(const char* name, const std::vector<uint8_t>& file) {
    HGLOBAL fileBlock = GlobalAlloc(GHND, file.size());
    BlockLock lock(fileBlock);
    memcpy(lock.data(), file.data(), file.size());
    KernelResetPeakBlockBytes();
    size_t before = KernelPeakBlockBytes();
    ImageRecord record = ImportImageMemory("bench.png", lock.data(), file.size());
    size_t peak = KernelPeakBlockBytes() - before + file.size();
    uint64_t pixels = GetDibImageSize(record), row = GetDibRowBytes(record);
    uint64_t scanline = uint64_t(record.width) * 3 + 1, scanlineBuffer = 2 * scanline * uint64_t(record.height);
    uint64_t budget = pixels + file.size() + row + scanlineBuffer;
    printf("%-10s import peak %.2f MB (pixels %.2f MB + header + file %.2f MB + two scanlines %llu B); "
           "budget %.2f MB (pixels + file + row + scanline buffer %.2f MB): %.2fx of budget, %.2fx of pixels + file\n",
           name, peak / 1e6, pixels / 1e6, file.size() / 1e6, (unsigned long long)(2 * scanline), budget / 1e6,
           scanlineBuffer / 1e6, double(peak) / double(budget), double(peak) / double(pixels + file.size()));
    FreeRecordBlocks(record);
    GlobalFree(fileBlock);
}

void Run(const bench::Picture& picture) {
    const char* name = picture.name;
    ImageRecord record = bench::MakeRecord(picture);
    printf("%s, %d x %d:\n", name, picture.width, picture.height);
    std::vector<uint8_t> ours = OurWrite(record);
    std::vector<std::function<void()>> work = {[&] { OurWrite(record); }, [&] { OurRead(ours); }};
#ifdef HAVE_LIBPNG
    std::vector<uint8_t> theirs = LibpngWrite(record, false), theirsPlain = LibpngWrite(record, true);
    work.push_back([&] { LibpngWrite(record, true); });
    work.push_back([&] { OurRead(theirs); });
    work.push_back([&] { LibpngRead(theirs); });
    work.push_back([&] { LibpngRead(ours); });
#endif
    // One run of each in turn, so that a change in the machine's load
    // touches ours and libpng's alike.
    std::vector<double> ms = bench::InterleavedMediansMs(kRuns, work, true);
    const double ourWrite = ms[0], ourReadOwn = ms[1];
    printf("  ours:   write %7.2f ms (%zu bytes), read own file %7.2f ms\n", ourWrite, ours.size(), ourReadOwn);
#ifdef HAVE_LIBPNG
    const double libWrite = ms[2], ourReadTheirs = ms[3], libReadTheirs = ms[4], libReadOurs = ms[5];
    printf("  libpng: write at filter 0 %7.2f ms (%zu bytes), read its adaptive file (%zu bytes) %7.2f ms, "
           "read our file %7.2f ms\n",
           libWrite, theirsPlain.size(), theirs.size(), libReadTheirs, libReadOurs);
    printf("  ratios: write %.2fx (target <= 1.0), read libpng's file %.2fx (target <= 0.9), read our file %.2fx "
           "(target <= 0.9)\n",
           ourWrite / libWrite, ourReadTheirs / libReadTheirs, ourReadOwn / libReadOurs);
#else
    printf("  libpng not found: no ratios\n");
#endif
    ReportPeakMemory(name, ours);
    FreeRecordBlocks(record);
}

}  // namespace

int main() {
    printf("PNG, 24 bits, processor time of each run, medians of %d\n", kRuns);
    for (const bench::Picture& picture : bench::Pictures()) Run(picture);
    return 0;
}
