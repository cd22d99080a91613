/*
 * Converts pixels between unfiltered PNG scanlines and record rows, in both directions.
 * PlacePngPixels writes one scanline into a row from column x0 onward, every dx columns, so the
 * whole image and each Adam7 pass share the same code. RGB is stored as BGR, alpha as 255 minus
 * alpha, grey with alpha is widened to four bytes, and grey and palette samples are packed at the
 * record's depth. PackPngScanline turns a whole record row back into scanline bytes.
 */
#include "PngPixels.h"

#include <cstring>

#include "PngChunks.h"

namespace {

// Applying it twice gives back the original value (255 - (255 - a) is a), so PackPngScanline
// recovers the alpha that PlacePngPixels stored.
uint8_t Transparency(uint8_t alpha) { return uint8_t(255 - alpha); }

// Clears the bits of a packed row's last byte that lie past its pixels.
void ClearPaddingBits(uint8_t* row, uint32_t width, int bits) {
    // Example: 5 pixels at 1 bit fill 5 bits of byte 0, and 0xFF00 >> 5 truncated to a byte is
    // 0xF8, which keeps the top five bits. A row that ends on a byte boundary is left alone.
    uint32_t usedBits = uint32_t((uint64_t(width) * bits) % 8);
    if (usedBits) row[(uint64_t(width) * bits) / 8] &= uint8_t(0xFF00 >> usedBits);
}

// Samples of 1, 2, 4 or 8 bits, placed into 1-, 4- or 8-bit pixels.
void PlaceIndices(const PngImageLayout& layout, const uint8_t* line, uint32_t count, uint8_t* out, uint32_t x0,
                  uint32_t dx) {
    const int depth = layout.depth;
    // When the samples are already at the record's depth and the columns run on from zero, the
    // record bytes are the scanline bytes as they stand.
    if (dx == 1 && x0 == 0 && depth == layout.recordBits) {
        uint32_t bytes = uint32_t((uint64_t(count) * depth + 7) / 8);
        memcpy(out, line, bytes);
        ClearPaddingBits(out, count, depth);
        return;
    }
    const uint32_t mask = (1u << depth) - 1;
    for (uint32_t i = 0, x = x0; i < count; ++i, x += dx) {
        uint32_t bit = i * uint32_t(depth);
        // Samples pack from the high bit. Example: at 2 bits, sample 1 starts at bit 2 and is
        // shifted right by 4 before masking.
        uint8_t value = depth == 8 ? line[i] : uint8_t((line[bit / 8] >> (8 - depth - bit % 8)) & mask);
        // The 1- and 4-bit cases OR bits in, so the target bits must start at zero; an even x
        // fills the high half of a 4-bit byte.
        switch (layout.recordBits) {
        case 1: out[x / 8] |= uint8_t(value << (7 - x % 8)); break;
        case 4: out[x / 2] |= uint8_t(value << (x % 2 ? 0 : 4)); break;
        default: out[x] = value; break;
        }
    }
}

// RGB pixels as BGR into a whole row: a pixel's four bytes read and
// written at once, the fourth being the next pixel's first, which that
// pixel writes again; the last pixel alone.
void PlaceRgbRow(const uint8_t* line, uint32_t count, uint8_t* out) {
    uint32_t i = 0;
    for (; i + 1 < count; ++i, line += 3, out += 3) {
        uint32_t rgbx;
        memcpy(&rgbx, line, 4);
        // Read from little-endian memory, the four bytes put R in the low byte. After the swap and
        // the shift, the bytes stored are B, G, R and a zero, which the next pixel overwrites.
        uint32_t bgr = __builtin_bswap32(rgbx) >> 8;
        memcpy(out, &bgr, 4);
    }
    if (i < count) {
        out[0] = line[2];
        out[1] = line[1];
        out[2] = line[0];
    }
}

}  // namespace

void PlacePngPixels(const PngImageLayout& layout, const uint8_t* line, uint32_t count, uint8_t* out, uint32_t x0,
                    uint32_t dx) {
    switch (layout.colorType) {
    case kPngRgb:
        if (dx == 1) return PlaceRgbRow(line, count, out + size_t(x0) * 3);
        out += size_t(x0) * 3;
        for (uint32_t i = 0; i < count; ++i, line += 3, out += size_t(dx) * 3) {
            out[0] = line[2];
            out[1] = line[1];
            out[2] = line[0];
        }
        return;
    case kPngRgbAlpha:
        out += size_t(x0) * 4;
        for (uint32_t i = 0; i < count; ++i, line += 4, out += size_t(dx) * 4) {
            out[0] = line[2];
            out[1] = line[1];
            out[2] = line[0];
            out[3] = Transparency(line[3]);
        }
        return;
    case kPngGreyAlpha:
        out += size_t(x0) * 4;
        for (uint32_t i = 0; i < count; ++i, line += 2, out += size_t(dx) * 4) {
            out[0] = out[1] = out[2] = line[0];
            out[3] = Transparency(line[1]);
        }
        return;
    default: PlaceIndices(layout, line, count, out, x0, dx); return;
    }
}

// Rows of 24 and 32 bits have their byte order reversed and their alpha inverted again. Other
// depths are copied packed, with their padding bits cleared.
void PackPngScanline(const uint8_t* row, int recordBits, uint32_t width, uint8_t* line) {
    switch (recordBits) {
    case 24:
        for (uint32_t x = 0; x < width; ++x, row += 3, line += 3) {
            line[0] = row[2];
            line[1] = row[1];
            line[2] = row[0];
        }
        return;
    case 32:
        for (uint32_t x = 0; x < width; ++x, row += 4, line += 4) {
            line[0] = row[2];
            line[1] = row[1];
            line[2] = row[0];
            line[3] = Transparency(row[3]);
        }
        return;
    default:
        memcpy(line, row, size_t((uint64_t(width) * recordBits + 7) / 8));
        ClearPaddingBits(line, width, recordBits);
        return;
    }
}
