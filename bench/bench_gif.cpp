// GIF decode and encode of a 1920 x 1080 screenshot-like 8-bit picture,
// ours against giflib on the same pixels, and the memory one import holds.
#define BENCH_COUNT_HEAP
#include "BenchKit.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "formats/FormatFrame.h"

#ifdef HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

// The picture size is fixed: TopDown and GiflibEncode use these constants, not the record's own
// size.
constexpr int32_t kWidth = 1920, kHeight = 1080;
constexpr int kRuns = 15;

#ifdef HAVE_GIFLIB
// A read cursor over an in-memory file for giflib's input callback. `at` counts the bytes already
// handed out, and the vector is not owned.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// giflib passes the reader back through UserData. Near the end this returns fewer bytes than
// asked, and 0 once the data is exhausted.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // With 100 bytes left and 256 asked for, it copies 100.
    size_t n = std::min<size_t>(size_t(count), reader->bytes->size() - reader->at);
    memcpy(out, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return int(n);
}

// Appends each chunk giflib emits to the vector in UserData and always reports the whole count as
// written.
int WriteToMemory(GifFileType* gif, const GifByteType* in, int count) {
    static_cast<std::vector<uint8_t>*>(gif->UserData)->insert(
        static_cast<std::vector<uint8_t>*>(gif->UserData)->end(), in, in + count);
    return count;
}

// Decodes the first image into `pixels` (top-down, width x height).
bool GiflibDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels) {
    MemoryReader reader{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (!gif) return false;
    bool done = false;
    GifRecordType type;
    // Records are walked until the first image is read, a call fails, or the trailer is reached.
    while (!done && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) break;
            // The size comes from the image descriptor, not from the logical screen.
            pixels.resize(size_t(gif->Image.Width) * gif->Image.Height);
            // A single call reads all width * height indices of the image.
            done = DGifGetLine(gif, pixels.data(), int(pixels.size())) == GIF_OK;
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
            // The rest of each extension's sub-blocks is skipped; block turns null after the last
            // one.
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {}
        }
    }
    // Once opened, the handle is closed on every path, including breaks.
    DGifCloseFile(gif, &error);
    return done;
}

// Writes one GIF89 image of kWidth x kHeight with a global 256-colour map and no local map.
std::vector<uint8_t> GiflibEncode(const std::vector<uint8_t>& topDown, const GifColorType* palette) {
    std::vector<uint8_t> file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToMemory, &error);
    ColorMapObject* map = GifMakeMapObject(256, palette);
    EGifSetGifVersion(gif, true);
    // Colour resolution is 8 and the background index is 0.
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    // EGifPutLine takes a non-const pointer, so each row is cast and written in turn.
    for (int32_t y = 0; y < kHeight; ++y) EGifPutLine(gif, const_cast<uint8_t*>(&topDown[size_t(y) * kWidth]), kWidth);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return file;
}
#endif

// The record's indices top-down, as giflib takes and gives them.
std::vector<uint8_t> TopDown(const ImageRecord& record) {
    BlockLock bits(record.hBits);
    uint32_t rowBytes = GetDibRowBytes(record);
    // Rows are tight, kWidth bytes each, so two results compare equal exactly when their indices
    // match.
    std::vector<uint8_t> out(size_t(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        memcpy(&out[size_t(y) * kWidth], bits.data() + size_t(kHeight - 1 - y) * rowBytes, kWidth);
    return out;
}

std::vector<uint8_t> OurEncode(const ImageRecord& record) {
    MemorySink sink;
    // A nonzero result from RunWriter gives an empty file.
    if (RunWriter(WriteGifFile, record, sink) != 0) return {};
    return sink.bytes();
}

// The caller frees the returned record's blocks with FreeRecordBlocks.
ImageRecord OurDecode(const std::vector<uint8_t>& file) { return ImportImageMemory("b.gif", file.data(), file.size()); }

void ReportMemory(const ImageRecord& picture, const std::vector<uint8_t>& file) {
    // The process id in the temporary path keeps concurrent runs from sharing a file.
    std::string path = "/tmp/bench_gif_" + std::to_string(getpid()) + ".gif";
    FILE* out = fopen(path.c_str(), "wb");
    fwrite(file.data(), 1, file.size(), out);
    fclose(out);
    ImageRecord read{};
    // The imported record is copied out so its blocks can be freed after the peak is measured.
    size_t peak = bench::PeakBytesOf([&] { read = *ImportImageFile(path.c_str()); });
    // For an 8-bit 1920 x 1080 picture, the budget is the pixel block's size plus the file plus
    // one row.
    size_t budget = GetDibImageSize(picture) + file.size() + GetDibRowBytes(picture);
    printf("import peak %zu bytes; pixel block + file + one row = %zu (%+zd bytes: header block, LZW tables)\n",
           peak, budget, ssize_t(peak) - ssize_t(budget));
    FreeRecordBlocks(read);
    remove(path.c_str());
}

}  // namespace

int main() {
    ImageRecord picture;
    bench::MakeScreenshot8(picture, kWidth, kHeight);
    std::vector<uint8_t> ours = OurEncode(picture);
    ImageRecord check = OurDecode(ours);
    // The error check short-circuits, so a failed decode is never flattened.
    bool same = check.error == 0 && TopDown(check) == TopDown(picture);
    FreeRecordBlocks(check);
    printf("GIF %dx%d 8-bit screenshot-like: our file %zu bytes, round trip %s\n", kWidth, kHeight, ours.size(),
           same ? "exact" : "WRONG");

#ifdef HAVE_GIFLIB
    std::vector<uint8_t> topDown = TopDown(picture);
    GifColorType palette[256];
    {
        BlockLock info(picture.hInfo);
        // 256 palette entries are read starting at this offset into the info block and copied as
        // red, green, blue.
        const DibColor* colors = info.as<DibColor>() + 10;
        for (int i = 0; i < 256; ++i) palette[i] = {colors[i].red, colors[i].green, colors[i].blue};
    }
    std::vector<uint8_t> theirs = GiflibEncode(topDown, palette);
    std::vector<uint8_t> decoded;
    // The check runs both ways: giflib reads our file and ours reads giflib's, and either mismatch
    // makes agree false.
    bool agree = GiflibDecode(ours, decoded) && decoded == topDown;
    ImageRecord fromTheirs = OurDecode(theirs);
    agree = agree && fromTheirs.error == 0 && TopDown(fromTheirs) == topDown;
    FreeRecordBlocks(fromTheirs);
    printf("giflib file %zu bytes; each decoder reads the other's file exactly: %s\n", theirs.size(),
           agree ? "yes" : "NO");
    // One run of each in turn, so that a change in the machine's load
    // touches ours and giflib's alike.
    std::vector<double> ms = bench::InterleavedMediansMs(kRuns, {[&] { OurEncode(picture); }, [&] {
        GiflibEncode(topDown, palette);
    }, [&] {
        ImageRecord r = OurDecode(ours);
        FreeRecordBlocks(r);
    }, [&] { GiflibDecode(ours, decoded); }}, true);
    // The results follow the order of the list above.
    const double ourEncode = ms[0], theirEncode = ms[1], ourDecode = ms[2], theirDecode = ms[3];
    printf("encode: ours %.2f ms, giflib %.2f ms, ratio %.2fx (target <= 1.0x)\n", ourEncode, theirEncode,
           ourEncode / theirEncode);
    printf("decode: ours %.2f ms, giflib %.2f ms, ratio %.2fx (target <= 1.0x)\n", ourDecode, theirDecode,
           ourDecode / theirDecode);
#else
    // Without giflib, ours is timed alone, with a plain median per task.
    double ourEncode = bench::MedianMs(kRuns, [&] { OurEncode(picture); });
    double ourDecode = bench::MedianMs(kRuns, [&] {
        ImageRecord r = OurDecode(ours);
        FreeRecordBlocks(r);
    });
    printf("encode: ours %.2f ms; decode: ours %.2f ms (giflib not found)\n", ourEncode, ourDecode);
#endif
    // Memory is measured only after the timed runs, on our own file.
    ReportMemory(picture, ours);
    FreeRecordBlocks(picture);
    return 0;
}
