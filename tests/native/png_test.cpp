// PNG files: round trips of every depth, hand-made files for each colour
// type, depth, filter and the interlace, notes, hostile files, and agreement
// with encoders and decoders nobody here wrote (ImageMagick, netpbm,
// pngcheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <zlib.h>

#include "ImageTestKit.h"
#include "formats/PngFilters.h"

using namespace kit;

namespace {

// Every read in these tests goes through this one call with an in-memory buffer, so the record it
// returns carries the error id, the sizes and the block handles that the checks below inspect.
ImageRecord ReadPng(const std::vector<uint8_t>& bytes) { return ImportImageMemory("x.png", bytes.data(), bytes.size()); }

// Returns the colour table bytes: everything in the info block from offset 40 up to the header
// size for the record's depth. The checks below read each entry as four bytes: blue, green, red,
// then a fourth.
std::vector<uint8_t> ColorTable(const ImageRecord& r) {
    BlockLock info(r.hInfo);
    return std::vector<uint8_t>(info.data() + 40, info.data() + GetDibHeaderSize(r.bitCount));
}

std::string NoteText(const ImageRecord& r) {
    // The note block is expected to hold the text followed by one NUL, so the string is the
    // block's size minus one; both expectations are soft, so a bad block is reported and the read
    // still goes on.
    BlockLock note(r.hNote);
    size_t size = GlobalSize(r.hNote);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(note.data()[size - 1], 0) << "the note ends with a NUL";
    return std::string(reinterpret_cast<const char*>(note.data()), size - 1);
}

// Fourth bytes of a 32-bit record, top-down.
std::vector<uint8_t> FourthBytes(const ImageRecord& r) {
    std::vector<uint8_t> out;
    BlockLock bits(r.hBits);
    // Records store rows bottom-up, so the loop starts at the last stored row to emit the top row
    // first; for a 9-row record the first byte comes from stored row 8.
    for (int32_t y = r.height - 1; y >= 0; --y)
        for (int32_t x = 0; x < r.width; ++x) out.push_back(bits.data()[size_t(y) * GetDibRowBytes(r) + 4 * x + 3]);
    return out;
}

// Reads four bytes as a big-endian number, the byte order PNG uses for chunk lengths and IHDR
// fields.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// One chunk as split out of a file: the four-letter type and the data bytes, without the length or
// the checksum.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// The chunks of a file this codec wrote (assumed well formed).
std::vector<Chunk> ChunksOf(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature; each chunk takes 12 bytes of framing (length, type,
    // checksum) plus its data, and the loop stops once fewer than 12 bytes remain. Checksums are
    // not read.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = Be32(&file[at]);
        chunks.push_back({std::string(file.begin() + long(at + 4), file.begin() + long(at + 8)),
                          std::vector<uint8_t>(file.begin() + long(at + 8), file.begin() + long(at + 8 + length))});
        at += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw, int level = 6) {
    // compressBound gives a buffer large enough for any input; compress2 then overwrites size with
    // the real stream length, which the resize keeps. Level 0 stores the data in uncompressed
    // blocks, so a cut stream still holds a plain prefix of the input.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, raw.data(), uLong(raw.size()), level);
    out.resize(size);
    return out;
}

// A file assembled chunk by chunk, checksums from zlib's own crc32.
struct PngBuilder {
    // The standard 8-byte PNG signature that every built file starts with.
    std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    void chunk(const char* type, const std::vector<uint8_t>& data) {
        uint32_t length = uint32_t(data.size());
        // The length goes first, big-endian, and is not part of the checksum; start marks the type
        // so the CRC covers the type and data only, as PNG requires.
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(length >> s));
        size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        uint32_t crc = uint32_t(crc32(0, &bytes[start], uInt(bytes.size() - start)));
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(crc >> s));
    }
    // The argument order differs from the file's: interlace comes before compression and filter
    // here, but the 13 IHDR bytes are width, height, depth, colour type, compression, filter,
    // interlace.
    void header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, uint8_t interlace = 0,
                uint8_t compression = 0, uint8_t filter = 0) {
        std::vector<uint8_t> d;
        for (uint32_t v : {width, height})
            for (int s = 24; s >= 0; s -= 8) d.push_back(uint8_t(v >> s));
        d.insert(d.end(), {depth, colorType, compression, filter, interlace});
        chunk("IHDR", d);
    }
    void end() { chunk("IEND", {}); }
};

// A picture described by its samples: sample c of pixel (x, y), y from the top.
struct Picture {
    uint32_t width, height;
    uint8_t depth, colorType;
    std::function<uint8_t(uint32_t x, uint32_t y, int c)> sample;
    // Samples per pixel by colour type: 3 for RGB (2), 2 for grey with alpha (4), 4 for RGBA (6),
    // and 1 for grey (0) and palette (3).
    int samples() const { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }
};

// Samples of columns x0, x0 + dx, ... of row y, packed as the file holds them.
std::vector<uint8_t> PackRow(const Picture& p, uint32_t y, uint32_t x0, uint32_t dx) {
    // Depth 8 gives one byte per sample. Smaller depths are packed from the high bit down, and
    // bitsUsed tracks the fill of the last byte. At depth 2, samples 3, 1, 2 give 0xC0, then 0xD0,
    // then 0xD8. Bits left over at the end of the row stay zero. The shift only works for depths
    // that divide 8, which are the ones the tests pass.
    std::vector<uint8_t> row;
    int bitsUsed = 0;
    for (uint32_t x = x0; x < p.width; x += dx)
        for (int c = 0; c < p.samples(); ++c) {
            uint8_t v = p.sample(x, y, c);
            if (p.depth == 8) { row.push_back(v); continue; }
            if (bitsUsed == 0) row.push_back(0);
            row.back() |= uint8_t(v << (8 - p.depth - bitsUsed));
            bitsUsed = (bitsUsed + p.depth) % 8;
        }
    return row;
}

// The five filters as an encoder applies them.
std::vector<uint8_t> FilterRow(uint8_t type, const std::vector<uint8_t>& row, const std::vector<uint8_t>& prev, size_t bpp) {
    std::vector<uint8_t> out{type};
    for (size_t i = 0; i < row.size(); ++i) {
        // a is the byte one pixel to the left, b the byte above, and c the byte above and to the
        // left. Each is zero before the first pixel or on the first row of a pass, which arrives
        // with an empty prev.
        int a = i >= bpp ? row[i - bpp] : 0, b = prev.empty() ? 0 : prev[i], c = (i >= bpp && !prev.empty()) ? prev[i - bpp] : 0;
        int predictor = 0;
        switch (type) {
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        // Average works on the unwrapped ints, so a = 200 and b = 100 give 150, not a value folded
        // mod 256.
        case 3: predictor = (a + b) / 2; break;
        case 4: {
            // Paeth measures the distance from a + b - c to each neighbour without forming that
            // sum: pa = |b - c|, pb = |a - c|, pc = |a + b - 2c|. Ties prefer a, then b. For a =
            // 10, b = 20, c = 15 the distances are 5, 5 and 0, so c is chosen.
            int pa = abs(b - c), pb = abs(a - c), pc = abs(a + b - 2 * c);
            predictor = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
            break;
        }
        }
        // The difference wraps through the uint8_t cast; 10 minus a predictor of 250 stores 16.
        out.push_back(uint8_t(row[i] - predictor));
    }
    return out;
}

// The scanlines of a picture, plain or in the seven Adam7 passes, each row
// filtered by `filterOf(row number in its pass)`.
std::vector<uint8_t> Scanlines(const Picture& p, bool interlaced, const std::function<uint8_t(uint32_t)>& filterOf) {
    // The Adam7 passes, each as {first row, row step, first column, column step}; pass 3, for
    // example, takes rows 4, 12, ... and columns 0, 4, 8, ...
    static const uint32_t pass[7][4] = {{0, 8, 0, 8}, {0, 8, 4, 8}, {4, 8, 0, 4}, {0, 4, 2, 4},
                                        {2, 4, 0, 2}, {0, 2, 1, 2}, {1, 2, 0, 1}};
    // A plain image is treated as one pass that takes every row and every column.
    static const uint32_t whole[1][4] = {{0, 1, 0, 1}};
    // Filters step back by whole pixels, rounded down to whole bytes and never below 1: 1-bit grey
    // gives 0 bytes, so 1 is used; 8-bit RGBA gives 4.
    size_t bpp = std::max<size_t>(1, size_t(p.depth * p.samples()) / 8);
    std::vector<uint8_t> raw;
    for (int k = 0; k < (interlaced ? 7 : 1); ++k) {
        const uint32_t* s = interlaced ? pass[k] : whole[0];
        // A 1-pixel-wide image has no columns in passes 2, 4 and 6, whose first columns are 4, 2
        // and 1. A pass whose first row is past the height also writes nothing, because its row
        // loop never runs.
        if (s[2] >= p.width) continue;  // an empty pass has no scanlines
        // Every pass starts with no previous row, so its first scanline filters against zeros, and
        // n restarts so that filterOf sees row numbers within the pass.
        std::vector<uint8_t> prev;
        uint32_t n = 0;
        for (uint32_t y = s[0]; y < p.height; y += s[1], ++n) {
            std::vector<uint8_t> row = PackRow(p, y, s[2], s[3]);
            std::vector<uint8_t> line = FilterRow(filterOf(n), row, prev, bpp);
            raw.insert(raw.end(), line.begin(), line.end());
            // The previous row is kept unfiltered, because the predictors work on the raw bytes of
            // the row above.
            prev = row;
        }
    }
    return raw;
}

std::vector<uint8_t> PaletteOf(int entries) {
    std::vector<uint8_t> plte;
    // Gives each index its own deterministic RGB triple, so a reader that mixes up entries or
    // channel order fails the table check; the bytes wrap for large indices.
    for (int i = 0; i < entries; ++i) plte.insert(plte.end(), {uint8_t(i * 7 + 1), uint8_t(255 - i), uint8_t(i * 13)});
    return plte;
}

std::vector<uint8_t> BuildFile(const Picture& p, bool interlaced, const std::function<uint8_t(uint32_t)>& filterOf) {
    PngBuilder b;
    b.header(p.width, p.height, p.depth, p.colorType, interlaced ? 1 : 0);
    // A palette file gets all 2^depth entries, so every index the pattern can produce has an
    // entry.
    if (p.colorType == 3) b.chunk("PLTE", PaletteOf(1 << p.depth));
    // All scanlines go into a single IDAT, compressed at the default level.
    b.chunk("IDAT", Compress(Scanlines(p, interlaced, filterOf)));
    b.end();
    return b.bytes;
}

// What the reader must make of pixel (x, y): blue, green, red and fourth byte,
// or the colour index for grey and palette pictures.
std::vector<uint8_t> ExpectedPixel(const Picture& p, uint32_t x, uint32_t y) {
    auto s = [&](int c) { return p.sample(x, y, c); };
    switch (p.colorType) {
    case 2: return {s(2), s(1), s(0)};
    case 4: return {s(0), s(0), s(0), uint8_t(255 - s(1))};
    case 6: return {s(2), s(1), s(0), uint8_t(255 - s(3))};
    default: return {s(0)};
    }
}

std::vector<uint8_t> RecordPixel(const ImageRecord& r, uint32_t x, uint32_t y) {
    BlockLock bits(r.hBits);
    // Picture row y sits in stored row height - 1 - y, because stored rows run bottom-up.
    const uint8_t* line = bits.data() + size_t(r.height - 1 - int32_t(y)) * GetDibRowBytes(r);
    switch (r.bitCount) {
    // At 1 bit, pixel x is bit 7 - x % 8 of byte x / 8, so pixel 5 is bit 2 of byte 0. At 4 bits,
    // an even x takes the high nibble.
    case 1: return {uint8_t((line[x / 8] >> (7 - x % 8)) & 1)};
    case 4: return {uint8_t((line[x / 2] >> (x % 2 ? 0 : 4)) & 15)};
    case 8: return {line[x]};
    case 24: return {line[3 * x], line[3 * x + 1], line[3 * x + 2]};
    default: return {line[4 * x], line[4 * x + 1], line[4 * x + 2], line[4 * x + 3]};
    }
}

// A failing ASSERT here returns only from this helper, so one bad picture reports its first wrong
// pixel and the calling test goes on to its next case.
void ExpectPicture(const ImageRecord& r, const Picture& p) {
    ASSERT_EQ(+r.error, 0);
    ASSERT_EQ(+r.width, int32_t(p.width));
    ASSERT_EQ(+r.height, int32_t(p.height));
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x)
            ASSERT_EQ(RecordPixel(r, x, y), ExpectedPixel(p, x, y)) << "pixel " << x << "," << y;
}

Picture PatternPicture(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType) {
    // The mask keeps each sample inside the depth (3 at 2 bits). The x * y term keeps rows from
    // being shifted copies of each other. Pixel (1, 1), sample 0, at 2 bits: 7 + 13 + 0 + 1 = 21,
    // and 21 & 3 = 1.
    uint32_t mask = (1u << depth) - 1;
    return {width, height, depth, colorType,
            [mask](uint32_t x, uint32_t y, int c) { return uint8_t((x * 7 + y * 13 + uint32_t(c) * 5 + x * y) & mask); }};
}

// The error out-parameter is optional; callers that pass one see the writer's error id.
std::vector<uint8_t> WritePng(const ImageRecord& r, int* error = nullptr) { return WriteToMemory(WritePngFile, r, error); }

}  // namespace

TEST(Png, RoundTripsEveryDepth) {
    // Every record depth against widths that do and do not fill whole bytes and 4-byte rows, and
    // heights down to a single row.
    for (int bits : {1, 4, 8, 24, 32}) {
        for (int32_t width : {1, 3, 33, 100}) {
            for (int32_t height : {1, 2, 7, 50}) {
                SCOPED_TRACE(testing::Message() << bits << " bits " << width << "x" << height);
                OwnedRecord source;
                FillTestImage(source.record, width, height, bits, unsigned(width * 3 + height));
                std::vector<uint8_t> file = WritePng(source.record);
                ASSERT_FALSE(file.empty());
                std::vector<Chunk> chunks = ChunksOf(file);
                ASSERT_GE(chunks.size(), 3u);
                EXPECT_EQ(chunks.front().type, "IHDR");
                // Byte 8 of IHDR is the depth and byte 9 the colour type. Records of 1, 4 and 8
                // bits are written as palette files at the same depth, 24 bits as 8-bit RGB, and
                // 32 bits as 8-bit RGBA.
                EXPECT_EQ(chunks.front().data[8], bits <= 8 ? bits : 8);
                EXPECT_EQ(chunks.front().data[9], bits <= 8 ? 3 : bits == 24 ? 2 : 6);
                EXPECT_EQ(chunks.front().data[12], 0) << "never interlaced";
                // A palette file must carry PLTE straight after IHDR, with 3 bytes per entry the
                // record's depth allows; other files go straight to image data.
                EXPECT_EQ(chunks[1].type, bits <= 8 ? "PLTE" : "IDAT");
                if (bits <= 8) EXPECT_EQ(chunks[1].data.size(), 3 * GetPaletteEntryCount(bits));
                EXPECT_EQ(chunks.back().type, "IEND");

                OwnedRecord back(ReadPng(file));
                ASSERT_EQ(+back->error, 0);
                EXPECT_EQ(+back->width, width);
                EXPECT_EQ(+back->height, height);
                EXPECT_EQ(+back->bitCount, bits);
                // Pixels compares whole records, so the round trip has to return the 32-bit fourth
                // byte exactly and not just an alpha derived from it.
                EXPECT_EQ(Pixels(back.record), Pixels(source.record)) << "every byte, the fourth of 32 bits too";
                EXPECT_EQ(ColorTable(back.record), ColorTable(source.record));
                // A record without a note must not gain one on the way back.
                EXPECT_EQ(+back->hNote, 0u);
                // One file per depth is kept through SaveSeed.
                if (width == 33 && height == 7) SaveSeed("png", "plain" + std::to_string(bits), file);
            }
        }
    }
}

TEST(Png, ThirtyTwoBitRecordsKeepTheirFourthByteAndZeroMeansOpaque) {
    // A capture leaves 0 in every fourth byte: the file must be opaque, and
    // the record must come back as it went.
    OwnedRecord capture;
    FillTestImage(capture.record, 40, 9, 32);
    {
        BlockLock bits(capture->hBits);
        // The zero is written into every fourth byte. Stored rows are bottom-up, so bytes 3 and 7
        // are the fourth bytes of the first two pixels of the bottom row.
        for (uint32_t i = 3; i < GetDibImageSize(capture.record); i += 4) bits.data()[i] = 0;
        bits.data()[3] = 255;  // and one fully transparent pixel at the bottom left
        bits.data()[7] = 128;
    }
    std::vector<uint8_t> file = WritePng(capture.record);
    OwnedRecord back(ReadPng(file));
    ASSERT_EQ(+back->error, 0);
    EXPECT_EQ(Pixels(back.record), Pixels(capture.record));
    // The file's alpha samples: 255 except the two marked pixels.
    std::vector<uint8_t> raw(40 * 4 * 9 + 9);
    uLongf size = uLongf(raw.size());
    std::vector<uint8_t> idat;
    // The writer may split image data over several IDATs, so they are joined before inflating.
    for (const Chunk& c : ChunksOf(file))
        if (c.type == "IDAT") idat.insert(idat.end(), c.data.begin(), c.data.end());
    ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), uLong(idat.size())), Z_OK);
    // A stream longer than expected would fail uncompress, because the buffer is exactly the
    // expected size; this check catches a shorter one.
    ASSERT_EQ(size, raw.size());
    for (uint32_t y = 0; y < 9; ++y)
        for (uint32_t x = 0; x < 40; ++x) {
            // File rows run top-down, so y = 8 is the bottom row. The inverted fourth bytes 255
            // and 128 become alpha 0 and 127, and the zeros become 255.
            uint8_t alpha = raw[y * 161 + 1 + 4 * x + 3];
            uint8_t want = (y == 8 && x == 0) ? 0 : (y == 8 && x == 1) ? 127 : 255;
            ASSERT_EQ(alpha, want) << x << "," << y;
        }
}

TEST(Png, WrittenImageDataComesInChunksOf8192Bytes) {
    OwnedRecord source;
    FillTestImage(source.record, 300, 200, 24);
    {
        BlockLock bits(source->hBits);
        // Noise from a linear congruential generator, taking the top byte of each state, barely
        // compresses, so 180000 bytes of pixels need many IDATs.
        uint32_t state = 99;
        for (uint32_t i = 0; i < GetDibImageSize(source.record); ++i) bits.data()[i] = uint8_t((state = state * 1103515245 + 12345) >> 24);
    }
    std::vector<uint8_t> file = WritePng(source.record);
    std::vector<size_t> lengths;
    for (const Chunk& c : ChunksOf(file))
        if (c.type == "IDAT") lengths.push_back(c.data.size());
    ASSERT_GT(lengths.size(), 3u);
    // Every IDAT before the last is exactly 8192 bytes; the last holds the remainder and may not
    // be empty.
    for (size_t i = 0; i + 1 < lengths.size(); ++i) EXPECT_EQ(lengths[i], 8192u);
    EXPECT_LE(lengths.back(), 8192u);
    EXPECT_GT(lengths.back(), 0u);
    SaveSeed("png", "noise24", file);
}

TEST(Png, NotesTravelInAZtxtChunkUnderTheSuitesKeyword) {
    // No note, a one-character note, and a note of 100000 characters.
    for (size_t length : {size_t(0), size_t(1), size_t(100000)}) {
        SCOPED_TRACE(length);
        OwnedRecord source;
        FillTestImage(source.record, 5, 4, 8);
        std::string text;
        for (size_t i = 0; i < length; ++i) text.push_back(char('a' + (i * i + i / 7) % 26));
        // GHND allocates zero-filled memory, so the byte after the text is already the NUL;
        // noteLength gives the text length without it.
        source->hNote = GlobalAlloc(GHND, length + 1);
        if (length) memcpy(BlockLock(source->hNote).data(), text.data(), length);
        source->noteLength = int32_t(length);
        std::vector<uint8_t> file = WritePng(source.record);

        int notes = 0;
        for (const Chunk& c : ChunksOf(file))
            if (c.type == "zTXt") {
                ++notes;
                ASSERT_GE(c.data.size(), 9u);
                // The zTXt data starts with the keyword, its NUL separator and compression method
                // 0: exactly these nine bytes.
                EXPECT_EQ(std::string(c.data.begin(), c.data.begin() + 9), std::string("Kaptura\0\0", 9));
            }
        EXPECT_EQ(notes, length ? 1 : 0);

        OwnedRecord back(ReadPng(file));
        ASSERT_EQ(+back->error, 0);
        // Reading fills hNote but always leaves noteLength at 0.
        EXPECT_EQ(+back->noteLength, 0) << "the reader leaves the length to the caller";
        if (length == 0) {
            EXPECT_EQ(+back->hNote, 0u);
        } else {
            EXPECT_EQ(NoteText(back.record), text);
        }
        if (length == 1) SaveSeed("png", "note", file);
    }

    // A record whose length is 0 writes no note even with a block; a length
    // beyond the block writes what the block holds.
    OwnedRecord source;
    FillTestImage(source.record, 2, 2, 24);
    source->hNote = GlobalAlloc(GHND, 4);
    memcpy(BlockLock(source->hNote).data(), "abcd", 4);
    // A zero noteLength means no note is written, even though a block is attached.
    for (const Chunk& c : ChunksOf(WritePng(source.record))) EXPECT_NE(c.type, "zTXt");
    source->noteLength = 1000;
    // A length of 1000 over a 4-byte block writes what the block holds, so the text read back is
    // the four letters.
    OwnedRecord back(ReadPng(WritePng(source.record)));
    EXPECT_EQ(NoteText(back.record), "abcd");
}

TEST(Png, NotesUnderOtherKeywordsOrMethodsAreIgnored) {
    Picture p = PatternPicture(3, 3, 8, 0);
    // Places the zTXt before the image data. Only the keyword-and-method prefix changes between
    // cases; the text is always a valid zlib stream.
    auto withNote = [&](const std::string& keywordAndMethod, const std::string& text) {
        PngBuilder b;
        b.header(3, 3, 8, 0);
        std::vector<uint8_t> data(keywordAndMethod.begin(), keywordAndMethod.end());
        std::vector<uint8_t> packed = Compress(std::vector<uint8_t>(text.begin(), text.end()));
        data.insert(data.end(), packed.begin(), packed.end());
        b.chunk("zTXt", data);
        b.chunk("IDAT", Compress(Scanlines(p, false, [](uint32_t) { return 0; })));
        b.end();
        return b.bytes;
    };
    // The control case: the exact prefix must yield a note, or the rejections that follow would
    // prove nothing.
    EXPECT_EQ(OwnedRecord(ReadPng(withNote(std::string("Kaptura\0\0", 9), "hello")))->hNote != 0, true);
    // The prefixes rejected: another keyword, one character short, one character long, compression
    // method 1, and no separator at all. Each must leave the picture readable and without a note.
    for (std::string other : {std::string("Comment\0\0", 9), std::string("Kaptur\0\0", 8), std::string("Kaptura9\0\0", 10),
                              std::string("Kaptura\0\1", 9), std::string("Kaptura", 7)}) {
        OwnedRecord r(ReadPng(withNote(other, "hello")));
        EXPECT_EQ(+r->error, 0);
        EXPECT_EQ(+r->hNote, 0u);
    }
    // A stream cut short keeps what it gave, still NUL-terminated.
    std::vector<uint8_t> file = withNote(std::string("Kaptura\0\0", 9), std::string(5000, 'q'));
    OwnedRecord whole(ReadPng(file));
    // 5000 repeated bytes inflate to far more than they compress to, and the note must come back
    // whole.
    EXPECT_EQ(NoteText(whole.record), std::string(5000, 'q'));
    SaveSeed("png", "note5000", file);
}

TEST(Png, ReadsEveryColourTypeAndDepthPlainAndInterlaced) {
    // Every colour type and depth pair tried here below 16 bits: grey and palette at 1, 2, 4 and 8
    // bits, and the other types only at 8.
    const std::pair<uint8_t, uint8_t> pairs[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {3, 1}, {3, 2},
                                                 {3, 4}, {3, 8}, {2, 8}, {4, 8}, {6, 8}};
    // Sizes include single rows and single columns that leave some Adam7 passes empty, and widths
    // that end inside a byte at small depths.
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {2, 3}, {5, 1}, {1, 9}, {9, 9}, {17, 11}, {64, 3}};
    for (auto [colorType, depth] : pairs)
        for (auto [width, height] : sizes)
            for (bool interlaced : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << int(colorType) << " depth " << int(depth) << " " << width
                                                << "x" << height << (interlaced ? " Adam7" : ""));
                Picture p = PatternPicture(width, height, depth, colorType);
                std::vector<uint8_t> file = BuildFile(p, interlaced, [](uint32_t) { return 0; });
                OwnedRecord r(ReadPng(file));
                ExpectPicture(r.record, p);
                // RGB becomes 24 bits, and grey with alpha or RGBA becomes 32. Grey and palette
                // keep their depth, except 2 bits, which widens to 4 with the indices unchanged.
                int wantBits = colorType == 2 ? 24 : colorType >= 4 ? 32 : depth == 2 ? 4 : depth;
                EXPECT_EQ(+r->bitCount, wantBits);
                if (width == 17) SaveSeed("png", "t" + std::to_string(colorType) + "d" + std::to_string(depth) + (interlaced ? "i" : ""), file);
                // Palette images take the file's entries, grey ones 2^depth levels
                // from black to white (0, 85, 170, 255 at 2 bits); the rest is black.
                std::vector<uint8_t> table = ColorTable(r.record), plte = PaletteOf(1 << depth);
                // Entries are stored blue, green, red, so red is entry byte 2. Grey levels are
                // spread evenly: i * 255 / (2^depth - 1). Entries past 2^depth, such as 4 to 15
                // when 2 bits widen to 4, must be black.
                for (size_t i = 0; i < table.size() / 4 && colorType <= 3; ++i) {
                    bool inFile = i < size_t(1 << depth);
                    uint8_t level = inFile ? uint8_t(i * 255 / ((1u << depth) - 1)) : 0;
                    EXPECT_EQ(table[4 * i + 2], !inFile ? 0 : colorType == 3 ? plte[3 * i] : level) << i;
                    EXPECT_EQ(table[4 * i + 1], !inFile ? 0 : colorType == 3 ? plte[3 * i + 1] : level) << i;
                    EXPECT_EQ(table[4 * i], !inFile ? 0 : colorType == 3 ? plte[3 * i + 2] : level) << i;
                }
            }
}

TEST(Png, UndoesEveryFilterType) {
    const std::pair<uint8_t, uint8_t> pairs[] = {{0, 1}, {0, 2}, {3, 4}, {0, 8}, {4, 8}, {2, 8}, {6, 8}};
    for (auto [colorType, depth] : pairs)
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << int(colorType) << " depth " << int(depth) << (interlaced ? " Adam7" : ""));
            // Random samples so that every predictor matters; each row its own
            // filter, cycling through all five (Paeth choosing a, b and c).
            uint32_t mask = (1u << depth) - 1;
            // A hash of x, y and c gives samples with no structure, so neighbours differ and a
            // wrong predictor shows up.
            Picture p{23, 19, depth, colorType, [mask](uint32_t x, uint32_t y, int c) {
                          uint32_t h = (x * 2654435761u) ^ (y * 40503u) ^ (uint32_t(c) * 977u);
                          h ^= h >> 13;
                          return uint8_t((h * 2246822519u >> 24) & mask);
                      }};
            for (int shift = 0; shift < 5; ++shift) {
                // Row n of each pass uses filter (n + shift) % 5; the five shifts give every row
                // every filter once.
                std::vector<uint8_t> file = BuildFile(p, interlaced, [shift](uint32_t n) { return uint8_t((n + uint32_t(shift)) % 5); });
                OwnedRecord r(ReadPng(file));
                ExpectPicture(r.record, p);
                if (shift == 0) SaveSeed("png", "filters" + std::to_string(colorType) + "_" + std::to_string(depth) + (interlaced ? "i" : ""), file);
            }
        }
}

TEST(Png, ImageDataSplitOverManyChunksReadsLikeOne) {
    Picture p = PatternPicture(31, 17, 8, 2);
    std::vector<uint8_t> stream = Compress(Scanlines(p, true, [](uint32_t n) { return uint8_t(n % 5); }));
    PngBuilder b;
    // An interlaced RGB image with cycling filters, so the reassembly has to be right across
    // passes as well as across chunks.
    b.header(31, 17, 8, 2, 1);
    b.chunk("tEXt", {'a', 0, 'b'});
    // An empty IDAT before any data must be accepted as contributing nothing.
    b.chunk("IDAT", {});
    // The stream is split into IDATs of 7 bytes, so even the two zlib header bytes fall in the
    // first chunk and later deflate blocks straddle chunk borders.
    for (size_t at = 0; at < stream.size(); at += 7) {
        b.chunk("IDAT", std::vector<uint8_t>(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + 7))));
        // The gAMA lands after the third piece of data, between two IDATs.
        if (at == 14) b.chunk("gAMA", {0, 0, 0, 1});  // other chunks between are skipped
    }
    b.end();
    b.bytes.insert(b.bytes.end(), {1, 2, 3});  // bytes after IEND are not read
    OwnedRecord r(ReadPng(b.bytes));
    ExpectPicture(r.record, p);
    SaveSeed("png", "split", b.bytes);
}

TEST(Png, UnusableHeadersGiveThePngId) {
    Picture p = PatternPicture(4, 4, 8, 0);
    // The same valid image data follows each broken header, so only the header can be the reason
    // for the refusal.
    std::vector<uint8_t> idat = Compress(Scanlines(p, false, [](uint32_t) { return 0; }));
    auto fileWith = [&](const std::function<void(PngBuilder&)>& header) {
        PngBuilder b;
        header(b);
        b.chunk("IDAT", idat);
        b.end();
        return b.bytes;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"16-bit grey", fileWith([](PngBuilder& b) { b.header(4, 4, 16, 0); })},
        {"16-bit RGB", fileWith([](PngBuilder& b) { b.header(4, 4, 16, 2); })},
        {"16-bit RGBA", fileWith([](PngBuilder& b) { b.header(4, 4, 16, 6); })},
        {"RGB at 4 bits", fileWith([](PngBuilder& b) { b.header(4, 4, 4, 2); })},
        {"grey alpha at 2 bits", fileWith([](PngBuilder& b) { b.header(4, 4, 2, 4); })},
        {"palette at 16 bits", fileWith([](PngBuilder& b) { b.header(4, 4, 16, 3); })},
        {"grey at 3 bits", fileWith([](PngBuilder& b) { b.header(4, 4, 3, 0); })},
        {"colour type 1", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 1); })},
        {"colour type 7", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 7); })},
        {"compression 1", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 0, 0, 1); })},
        {"filter method 1", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 0, 0, 0, 1); })},
        {"interlace 2", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 0, 2); })},
        {"zero width", fileWith([](PngBuilder& b) { b.header(0, 4, 8, 0); })},
        {"zero height", fileWith([](PngBuilder& b) { b.header(4, 0, 8, 0); })},
        {"width past 31 bits", fileWith([](PngBuilder& b) { b.header(0x80000000u, 1, 8, 0); })},
        {"too large a block", fileWith([](PngBuilder& b) { b.header(65536, 65536, 8, 6); })},
        {"wrapping size", fileWith([](PngBuilder& b) { b.header(0x40000001u, 4, 8, 6); })},
        {"IHDR of 12 bytes", fileWith([](PngBuilder& b) { b.chunk("IHDR", std::vector<uint8_t>(12, 1)); })},
        {"IHDR twice", fileWith([](PngBuilder& b) { b.header(4, 4, 8, 0); b.header(4, 4, 8, 0); })},
        {"no IHDR", fileWith([](PngBuilder&) {})},
        {"IHDR not first", fileWith([](PngBuilder& b) { b.chunk("tEXt", {'a', 0}); b.header(4, 4, 8, 0); })},
        {"PLTE before IHDR", fileWith([](PngBuilder& b) { b.chunk("PLTE", {1, 2, 3}); b.header(4, 4, 8, 3); })},
        {"signature only", PngBuilder().bytes},
        {"short signature", {0x89, 'P', 'N', 'G'}},
        {"empty", {}},
    };
    // Besides the error id, no pixel or info block may be returned, and the live block count must
    // not change, so nothing allocated along the way stays behind.
    for (auto& [name, file] : files) {
        size_t blocksBefore = KernelLiveBlockCount();
        ImageRecord r = ReadPng(file);
        EXPECT_EQ(+r.error, kErrPng) << name;
        EXPECT_EQ(+r.hBits, 0u) << name;
        EXPECT_EQ(+r.hInfo, 0u) << name;
        EXPECT_EQ(KernelLiveBlockCount(), blocksBefore) << name;
        // The pointer difference turns each file's place in the list into a seed name.
        SaveSeed("png", "bad-" + std::to_string(&file - &files[0].second), file);
    }
    std::vector<uint8_t> wrongSignature = fileWith([](PngBuilder& b) { b.header(4, 4, 8, 0); });
    // Turns the CR at byte 4 of the signature into LF.
    wrongSignature[4] = 0x0A;
    EXPECT_EQ(+ReadPng(wrongSignature).error, kErrPng);
}

TEST(Png, DamagedChunksGiveTheCorruptedId) {
    OwnedRecord source;
    FillTestImage(source.record, 12, 5, 8);
    // The note makes the written file include a zTXt, so damage to that chunk is also tried.
    source->hNote = GlobalAlloc(GHND, 3);
    memcpy(BlockLock(source->hNote).data(), "hi", 3);
    source->noteLength = 2;
    const std::vector<uint8_t> good = WritePng(source.record);
    // Any one flipped byte after the signature is caught by a checksum or a
    // length; none of them may slip through as a different picture.
    for (size_t at = 8; at < good.size(); ++at) {
        std::vector<uint8_t> bad = good;
        // Flipping bit 4 of each byte in turn hits length, type, data and checksum fields of every
        // chunk.
        bad[at] ^= 0x10;
        ImageRecord r = ReadPng(bad);
        EXPECT_TRUE(r.error == kErrPngCorrupt || r.error == kErrPng) << "byte " << at << " gave " << r.error;
        // A plain ImageRecord owns nothing by itself, so its blocks are freed after each case.
        FreeRecordBlocks(r);
    }
    // A file cut anywhere inside a chunk is corrupted; one cut between chunks
    // after all of its image data is still the whole picture.
    std::vector<size_t> ends;  // chunk boundaries after the image data
    size_t end = 8;
    bool afterImage = false;
    for (const Chunk& c : ChunksOf(good)) {
        end += 12 + c.data.size();
        afterImage = afterImage || c.type == "IDAT";
        if (afterImage) ends.push_back(end);
    }
    // Every cut from one byte past the signature up to one byte short of the whole file.
    for (size_t length = 9; length < good.size(); ++length) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
        ImageRecord r = ReadPng(cut);
        if (std::find(ends.begin(), ends.end(), length) != ends.end()) {
            EXPECT_EQ(+r.error, 0) << "cut at " << length;
            if (r.error == 0) EXPECT_EQ(Pixels(r), Pixels(source.record));
        } else {
            EXPECT_NE(+r.error, 0) << "cut at " << length;
        }
        FreeRecordBlocks(r);
    }
    // A chunk claiming more than 31 bits of length.
    std::vector<uint8_t> huge = good;
    // Byte 8 is the top byte of IHDR's length, which makes it at least 0xFF000000.
    huge[8] = 0xFF;
    EXPECT_EQ(+ReadPng(huge).error, kErrPngCorrupt);
    // Filter types above 4, with sound checksums.
    for (uint8_t bad : {uint8_t(5), uint8_t(255)}) {
        // Only row 3 carries the bad type; FilterRow leaves its bytes unfiltered, and the builder
        // gives every chunk a correct checksum, so the type byte is the only fault the reader can
        // see.
        ImageRecord r = ReadPng(BuildFile(PatternPicture(6, 6, 8, 2), false, [bad](uint32_t n) { return n == 3 ? bad : uint8_t(0); }));
        EXPECT_EQ(+r.error, kErrPngCorrupt);
        // A bad filter type ends the read with no pixel block returned.
        EXPECT_EQ(+r.hBits, 0u);
    }
}

TEST(Png, StreamsThatEndEarly) {
    Picture p = PatternPicture(10, 8, 8, 6);
    std::vector<uint8_t> raw = Scanlines(p, false, [](uint32_t n) { return uint8_t(n % 5); });
    // 10 RGBA pixels of 4 bytes plus the filter byte: 41 bytes a scanline.
    const size_t line = 10 * 4 + 1;
    auto fileOf = [&](const std::vector<uint8_t>& stream, bool withEnd) {
        PngBuilder b;
        b.header(10, 8, 8, 6);
        b.chunk("IDAT", stream);
        if (withEnd) b.end();
        return b.bytes;
    };
    // Three whole scanlines and half of the fourth, in a finished stream:
    // the rest of the picture is zero, the file is accepted.
    std::vector<uint8_t> part(raw.begin(), raw.begin() + long(3 * line + line / 2));
    OwnedRecord shortWithEnd(ReadPng(fileOf(Compress(part), true)));
    ASSERT_EQ(+shortWithEnd->error, 0);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 10; ++x) {
            std::vector<uint8_t> got = RecordPixel(shortWithEnd.record, x, y);
            // Pixel x of row 3 ends at byte 1 + 4x + 4 of the line, so only pixels 0 to 3, which
            // end by byte 20, are complete. Pixel 4 is partly filled and is not checked. Each
            // unfiltered byte depends only on earlier bytes, so the complete pixels must be exact.
            if (y < 3 || (y == 3 && 1 + 4 * x + 4 <= line / 2)) {
                ASSERT_EQ(got, ExpectedPixel(p, x, y)) << x << "," << y;
            } else if (y > 3) {
                ASSERT_EQ(got, (std::vector<uint8_t>{0, 0, 0, 0})) << x << "," << y;
            }
        }
    SaveSeed("png", "short", fileOf(Compress(part), true));
    // A stream cut in the middle of its deflate data keeps what it gave.
    std::vector<uint8_t> stream = Compress(raw, 0);
    std::vector<uint8_t> halfStream(stream.begin(), stream.begin() + long(stream.size() / 2));
    OwnedRecord brokenOff(ReadPng(fileOf(halfStream, true)));
    ASSERT_EQ(+brokenOff->error, 0);
    EXPECT_EQ(RecordPixel(brokenOff.record, 0, 0), ExpectedPixel(p, 0, 0));
    EXPECT_EQ(RecordPixel(brokenOff.record, 9, 7), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Without IEND the file must have given every scanline.
    EXPECT_EQ(+ReadPng(fileOf(Compress(part), false)).error, kErrPng);
    OwnedRecord wholeWithoutEnd(ReadPng(fileOf(Compress(raw), false)));
    ExpectPicture(wholeWithoutEnd.record, p);
    // No image data at all is no image.
    PngBuilder none;
    none.header(10, 8, 8, 6);
    none.end();
    EXPECT_EQ(+ReadPng(none.bytes).error, kErrPng);
    // 0x78 0x9C is a valid zlib header. The next byte starts a final deflate block of reserved
    // type 3, so inflating gives no bytes at all.
    EXPECT_EQ(+ReadPng(fileOf({0x78, 0x9C, 0xFF, 0xFF}, true)).error, kErrPng);
}

TEST(Png, TheStreamsTwoHeaderBytesAreChecked) {
    Picture p = PatternPicture(10, 8, 8, 2);
    std::vector<uint8_t> stream = Compress(Scanlines(p, false, [](uint32_t n) { return uint8_t(n % 5); }));
    auto fileOf = [](const std::vector<std::vector<uint8_t>>& pieces) {
        PngBuilder b;
        b.header(10, 8, 8, 2);
        for (const auto& piece : pieces) b.chunk("IDAT", piece);
        b.end();
        return b.bytes;
    };
    // The header split over chunks of one byte each reads as one.
    std::vector<uint8_t> rest(stream.begin() + 2, stream.end());
    OwnedRecord split(ReadPng(fileOf({{stream[0]}, {}, {stream[1]}, rest})));
    ExpectPicture(split.record, p);
    // A preset dictionary, a method other than deflate, a window past
    // 32 KiB or wrong check bits: no scanline comes of the stream.
    auto withHeader = [&](uint8_t method, uint8_t flags) {
        std::vector<uint8_t> bad = stream;
        bad[0] = method;
        // The flags byte is raised until the 16-bit header is a multiple of 31, so only the field
        // under test is wrong. For method 0x78 and flags 0x20 (the preset-dictionary bit), 0x7820
        // = 30752 = 31 * 992, so the flags stay 0x20. 0x77 names a method other than 8; 0x88 names
        // method 8 with a window field of 8.
        bad[1] = uint8_t(flags + (31 - (method << 8 | flags) % 31) % 31);  // right check bits
        return bad;
    };
    std::vector<uint8_t> wrongCheck = stream;
    // Flipping the low bit moves the header by one, so it is no longer a multiple of 31.
    wrongCheck[1] ^= 1;
    for (const auto& bad : {withHeader(0x78, 0x20), withHeader(0x77, 0x00), withHeader(0x88, 0x00), wrongCheck})
        EXPECT_EQ(+ReadPng(fileOf({bad})).error, kErrPng);
}

// The SSE2 forms of the filters against the plain code, byte for byte:
// every filter, pixel sizes of one to eight bytes, rows of every length up
// to a few pixels past sixteen bytes, with samples near both ends of the
// byte so that every sum wraps somewhere.
TEST(Png, FiltersGiveThePlainCodesBytesInEveryForm) {
    uint32_t seed = 7;
    // The generator's state steps like the noise above; each value is bits 16 to 23 of the new
    // state.
    auto random = [&seed] { return uint8_t((seed = seed * 1103515245 + 12345) >> 16); };
    for (uint8_t type = 0; type <= 4; ++type)
        for (uint32_t bpp = 1; bpp <= 8; ++bpp)
            for (uint32_t bytes = 1; bytes <= 70; ++bytes) {
                std::vector<uint8_t> row(bytes), prev(bytes);
                for (uint32_t i = 0; i < bytes; ++i) {
                    row[i] = random();
                    // Every seventh byte of the row above is 252 to 255, so sums with it wrap past
                    // 255.
                    prev[i] = i % 7 == 3 ? uint8_t(255 - random() % 4) : random();
                }
                std::vector<uint8_t> plain = row, fast = row;
                // Both forms start from copies of the same row and must return true for types 0 to
                // 4.
                ASSERT_TRUE(UnfilterPngScanlinePlain(type, plain.data(), prev.data(), bytes, bpp));
                ASSERT_TRUE(UnfilterPngScanline(type, fast.data(), prev.data(), bytes, bpp));
                ASSERT_EQ(fast, plain) << "filter " << int(type) << ", " << bpp << " bytes a pixel, " << bytes << " bytes";
            }
    uint8_t row[4] = {}, prev[4] = {};
    // Type 5 is refused.
    EXPECT_FALSE(UnfilterPngScanline(5, row, prev, 4, 3));
}

TEST(Png, StreamsThatInflateFarBeyondTheImageCostOnlyTheImage) {
    // 64 MiB of scanline bytes for a 16 x 16 grey picture; and a note that
    // would inflate to 64 MiB is kept to its first 16 MiB.
    std::vector<uint8_t> zeros(64u << 20, 0);
    std::vector<uint8_t> bomb = Compress(zeros, 9);
    PngBuilder b;
    b.header(16, 16, 8, 0);
    b.chunk("IDAT", bomb);
    std::vector<uint8_t> note{'K', 'a', 'p', 't', 'u', 'r', 'a', 0, 0};
    // The same stream, behind the nine-byte keyword prefix, serves as the note.
    note.insert(note.end(), bomb.begin(), bomb.end());
    b.chunk("zTXt", note);
    b.end();
    size_t blocksBefore = KernelLiveBlockCount();
    KernelResetPeakBlockBytes();
    // The peak is reset first, so the later difference counts only what this read adds.
    size_t liveBefore = KernelPeakBlockBytes();
    OwnedRecord r(ReadPng(b.bytes));
    ASSERT_EQ(+r->error, 0);
    EXPECT_EQ(Pixels(r.record), std::vector<uint8_t>(256, 0));
    // The note is cut to 16 MiB of text plus its NUL.
    EXPECT_EQ(GlobalSize(+r->hNote), (16u << 20) + 1);
    // The peak may exceed the kept note by less than 64 KiB, so neither stream can have been
    // inflated in full.
    EXPECT_LT(KernelPeakBlockBytes() - liveBefore, (16u << 20) + 64 * 1024u);
    FreeRecordBlocks(r.record);
    // Freeing the record returns the block count to where it was, so the read kept no block
    // besides the record's own.
    EXPECT_EQ(KernelLiveBlockCount(), blocksBefore);
}

TEST(Png, WriterRefusesRecordsItCannotRead) {
    OwnedRecord source;
    FillTestImage(source.record, 4, 4, 24);
    int error = 0;
    // 16 bits per pixel is not a depth the writer accepts.
    source->bitCount = 16;
    WritePng(source.record, &error);
    EXPECT_EQ(error, kErrPng);
    // The block was sized for 24 bits, so it is too small for 32.
    source->bitCount = 32;  // a block too small for 32 bits
    WritePng(source.record, &error);
    EXPECT_EQ(error, kErrPng);
    source->bitCount = 24;
    HGLOBAL bits = source->hBits;
    source->hBits = 0;
    WritePng(source.record, &error);
    EXPECT_EQ(error, kErrPng);
    // With the fields restored the same record writes without error, which shows the three
    // refusals were each caused by the one change.
    source->hBits = bits;
    WritePng(source.record, &error);
    EXPECT_EQ(error, 0);
}

// ---- against tools nobody here wrote ------------------------------------------

namespace {

// A portable pixmap of a pattern with `colours` distinct colours (0 for many).
std::string WritePpm(const std::string& path, uint32_t width, uint32_t height, uint32_t colours) {
    // A binary PPM header: P6, width and height, then maximum value 255.
    std::string text = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // With colours set, red and green come only from v, which cycles through colours
            // values, changing every 3 columns and by 5 per row. With colours 0 they follow x and
            // y directly.
            uint32_t v = colours ? (x / 3 + y * 5) % colours : x * 7 + y * 3;
            bytes.insert(bytes.end(), {uint8_t(v * 53 + 9), uint8_t(colours ? v * 101 : x * 4 + y), uint8_t(v * 17 ^ y)});
        }
    WriteBytes(path, bytes);
    return path;
}

// A PAM with alpha: colour pattern and a varying alpha.
std::string WritePam(const std::string& path, uint32_t width, uint32_t height, bool grey) {
    // A PAM header with DEPTH 2 and GRAYSCALE_ALPHA, or DEPTH 4 and RGB_ALPHA, at MAXVAL 255.
    std::string text = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) + "\nDEPTH " +
                       (grey ? "2" : "4") + "\nMAXVAL 255\nTUPLTYPE " + (grey ? "GRAYSCALE_ALPHA" : "RGB_ALPHA") + "\nENDHDR\n";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            bytes.push_back(uint8_t(x * 9 + y));
            if (!grey) bytes.insert(bytes.end(), {uint8_t(y * 11), uint8_t(x ^ y)});
            // Alpha runs through the whole byte range across the picture, so both transparent and
            // opaque ends are covered.
            bytes.push_back(uint8_t((x * 31 + y * 7) % 256));
        }
    WriteBytes(path, bytes);
    return path;
}

std::vector<uint8_t> MagickAlpha(const std::string& path) {
    std::string out = path + ".a";
    // Writes ImageMagick's alpha channel as raw 8-bit grey, one byte per pixel with rows from the
    // top; on a failed command the result is empty, which then fails the size check at the
    // callers.
    if (RunShell("convert-im6.q16 '" + path + "' -alpha extract -depth 8 gray:'" + out + "'") != 0) return {};
    return ReadBytes(out);
}

// IHDR colour type and depth of a file.
std::pair<int, int> KindOf(const std::vector<uint8_t>& file) {
    if (file.size() < 33) return {-1, -1};
    // Offset 24 is the signature (8) plus IHDR's length, type, width and height (4 each), so byte
    // 24 is the depth and 25 the colour type; 33 bytes take in the signature and the whole IHDR
    // chunk.
    return {file[25], file[24]};
}

void ExpectSamePixelsAsMagick(const std::string& path, bool withAlpha) {
    std::vector<uint8_t> file = ReadBytes(path);
    ASSERT_FALSE(file.empty()) << path;
    auto [colorType, depth] = KindOf(file);
    SCOPED_TRACE(testing::Message() << path << " colour type " << colorType << " depth " << depth
                                    << (file[28] ? " Adam7" : ""));
    OwnedRecord r(ReadPng(file));
    // 16-bit files from the tools are only checked for refusal.
    if (depth == 16) {
        EXPECT_EQ(+r->error, kErrPng);
        return;
    }
    ASSERT_EQ(+r->error, 0);
    EXPECT_EQ(ToRgb(r.record), MagickRgb(path));
    if (withAlpha && r->bitCount == 32) {
        std::vector<uint8_t> alpha = MagickAlpha(path);
        std::vector<uint8_t> fourth = FourthBytes(r.record);
        ASSERT_EQ(alpha.size(), fourth.size());
        // ImageMagick gives 255 for opaque; the record's fourth byte is inverted, so it must equal
        // 255 minus that alpha.
        for (size_t i = 0; i < alpha.size(); ++i) ASSERT_EQ(fourth[i], 255 - alpha[i]) << "pixel " << i;
    }
}

}  // namespace

TEST(Png, FilesFromImageMagickReadAsItDecodesThem) {
    if (!HaveTool("convert-im6.q16")) GTEST_SKIP() << "ImageMagick missing";
    std::string dir = ScratchDir() + "/png-magick";
    RunShell("mkdir -p '" + dir + "'");
    std::string many = WritePpm(dir + "/many.ppm", 61, 37, 0);
    std::string few = WritePpm(dir + "/few.ppm", 61, 37, 200);
    std::string alpha = WritePam(dir + "/alpha.pam", 45, 21, false);
    std::string greyAlpha = WritePam(dir + "/greyalpha.pam", 45, 21, true);
    struct Case {
        const char* name;
        std::string source;
        const char* options;
        bool alpha;
    };
    const Case cases[] = {
        {"png8", few, "PNG8:", false},
        {"png24", many, "PNG24:", false},
        {"png32", alpha, "PNG32:", true},
        {"png48", many, "PNG48:", false},
        {"png64", alpha, "PNG64:", true},
        {"gray8", many, "-colorspace Gray -define png:color-type=0 -define png:bit-depth=8 PNG:", false},
        {"gray4", many, "-colorspace Gray -depth 4 -define png:color-type=0 -define png:bit-depth=4 PNG:", false},
        {"gray2", many, "-colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2 PNG:", false},
        {"gray1", many, "-monochrome -define png:color-type=0 -define png:bit-depth=1 PNG:", false},
        {"palette4", few, "-colors 16 -define png:bit-depth=4 PNG8:", false},
        {"palette2", few, "-colors 4 -define png:bit-depth=2 PNG8:", false},
        {"palette1", few, "-colors 2 -define png:bit-depth=1 PNG8:", false},
        {"greyalpha", greyAlpha, "-define png:color-type=4 PNG:", true},
        {"rgbalpha", alpha, "-define png:color-type=6 PNG:", true},
        {"interlaced24", many, "-interlace PNG PNG24:", false},
        {"interlaced32", alpha, "-interlace PNG PNG32:", true},
        {"interlaced8", few, "-interlace PNG PNG8:", false},
        {"interlacedgray2", many, "-colorspace Gray -depth 2 -interlace PNG -define png:color-type=0 -define png:bit-depth=2 PNG:", false},
    };
    for (const Case& c : cases) {
        std::string out = dir + "/" + c.name + ".png";
        std::string options = c.options;
        // The last word of the options is the output format prefix; everything before it is
        // settings. "-colors 16 -define png:bit-depth=4 PNG8:" splits into the settings and
        // "PNG8:", and "PNG8:" alone leaves the settings empty.
        size_t prefix = options.rfind(' ');
        std::string settings = prefix == std::string::npos ? "" : options.substr(0, prefix);
        std::string format = prefix == std::string::npos ? options : options.substr(prefix + 1);
        // The format prefix sits directly against the quoted path, so the shell passes it as one
        // word, such as PNG8:'dir/png8.png'.
        ASSERT_EQ(RunShell("convert-im6.q16 '" + c.source + "' " + settings + " " + format + "'" + out + "'"), 0) << c.name;
        ExpectSamePixelsAsMagick(out, c.alpha);
        SaveSeed("png", std::string("magick-") + c.name, ReadBytes(out));
    }
}

TEST(Png, FilesFromPnmtopngReadAsImageMagickDecodesThem) {
    if (!HaveTool("pnmtopng") || !HaveTool("convert-im6.q16")) GTEST_SKIP() << "netpbm or ImageMagick missing";
    std::string dir = ScratchDir() + "/png-netpbm";
    RunShell("mkdir -p '" + dir + "'");
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {3, 2}, {7, 13}, {40, 9}, {123, 45}};
    for (auto [width, height] : sizes) {
        std::string tag = std::to_string(width) + "x" + std::to_string(height);
        std::vector<std::string> sources = {
            WritePpm(dir + "/many" + tag + ".ppm", width, height, 0),     // RGB
            WritePpm(dir + "/few" + tag + ".ppm", width, height, 100),    // palette
            WritePpm(dir + "/four" + tag + ".ppm", width, height, 4),     // small palette
        };
        // Grey versions of the RGB picture: 8-bit, reduced to maximum value 3, and bilevel.
        RunShell("ppmtopgm '" + sources[0] + "' > '" + dir + "/grey" + tag + ".pgm'");
        RunShell("ppmtopgm '" + sources[0] + "' | pamdepth 3 > '" + dir + "/grey2" + tag + ".pgm'");
        // If pamthreshold fails, the command after || makes the bilevel picture with pgmtopbm.
        RunShell("ppmtopgm '" + sources[0] + "' | pamthreshold 2>/dev/null > '" + dir + "/mono" + tag + ".pbm' ||"
                 " ppmtopgm '" + sources[0] + "' | pgmtopbm > '" + dir + "/mono" + tag + ".pbm'");
        for (const char* extra : {"/grey", "/grey2", "/mono"})
            sources.push_back(dir + extra + tag + (extra[2] == 'o' ? ".pbm" : ".pgm"));
        for (const std::string& source : sources)
            for (const char* interlace : {"", "-interlace"}) {
                std::string out = source + (*interlace ? ".i.png" : ".png");
                // Each source is converted once plain and once with Adam7.
                ASSERT_EQ(RunShell(std::string("pnmtopng ") + interlace + " '" + source + "' > '" + out + "'"), 0) << out;
                ExpectSamePixelsAsMagick(out, false);
                if (width == 40) SaveSeed("png", "netpbm-" + source.substr(source.rfind('/') + 1) + (*interlace ? "i" : ""), ReadBytes(out));
            }
    }
}

TEST(Png, WrittenFilesPassPngcheckAndDecodeToThePixelsThatWentIn) {
    bool haveCheck = HaveTool("pngcheck"), haveMagick = HaveTool("convert-im6.q16");
    if (!haveCheck && !haveMagick) GTEST_SKIP() << "pngcheck and ImageMagick missing";
    std::string dir = ScratchDir() + "/png-export";
    RunShell("mkdir -p '" + dir + "'");
    for (int bits : {1, 4, 8, 24, 32})
        for (auto [width, height] : {std::pair<int32_t, int32_t>{1, 1}, {13, 7}, {200, 130}}) {
            SCOPED_TRACE(testing::Message() << bits << " bits " << width << "x" << height);
            OwnedRecord source;
            FillTestImage(source.record, width, height, bits, 5);
            // A note goes with every export, so pngcheck also sees the writer's zTXt.
            source->hNote = GlobalAlloc(GHND, 16);
            memcpy(BlockLock(source->hNote).data(), "a note for this", 16);
            source->noteLength = 15;
            std::string path = dir + "/out" + std::to_string(bits) + "_" + std::to_string(width) + ".png";
            ExportImageFile(&source.record, path.c_str(), kTypePng);
            ASSERT_EQ(+source->error, 0);
            // pngcheck -q prints little and returns zero for a file it accepts; its output is
            // discarded and only the exit status counts.
            if (haveCheck) EXPECT_EQ(RunShell("pngcheck -q '" + path + "' >/dev/null"), 0) << path;
            if (!haveMagick) continue;
            EXPECT_EQ(MagickRgb(path), ToRgb(source.record));
            if (bits == 32) {
                std::vector<uint8_t> alpha = MagickAlpha(path), fourth = FourthBytes(source.record);
                ASSERT_EQ(alpha.size(), fourth.size());
                // The exported alpha must be the inverse of each fourth byte.
                for (size_t i = 0; i < alpha.size(); ++i) ASSERT_EQ(alpha[i], 255 - fourth[i]) << "pixel " << i;
            }
        }
}
