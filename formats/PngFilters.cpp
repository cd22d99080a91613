#include "PngFilters.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum : uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

uint8_t Paeth(int a, int b, int c) {
    int pa = b > c ? b - c : c - b;
    int pb = a > c ? a - c : c - a;
    int pc = a + b - 2 * c;
    if (pc < 0) pc = -pc;
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return pb <= pc ? uint8_t(b) : uint8_t(c);
}

// Undoes the filter from byte `from` on; the bytes before it are done.
// Bytes before `bpp` have no left neighbour (nor one above-left): zero.
void UnfilterFrom(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t from, uint32_t bytes, uint32_t bpp) {
    const uint32_t lead = bpp < bytes ? bpp : bytes;
    const uint32_t rest = from > bpp ? from : bpp;
    switch (type) {
    case kSub:
        for (uint32_t i = rest; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
        return;
    case kUp:
        for (uint32_t i = from; i < bytes; ++i) row[i] = uint8_t(row[i] + prev[i]);
        return;
    case kAverage:
        for (uint32_t i = from; i < lead; ++i) row[i] = uint8_t(row[i] + (prev[i] >> 1));
        for (uint32_t i = rest; i < bytes; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prev[i]) >> 1));
        return;
    case kPaeth:
        for (uint32_t i = from; i < lead; ++i) row[i] = uint8_t(row[i] + prev[i]);
        for (uint32_t i = rest; i < bytes; ++i) row[i] = uint8_t(row[i] + Paeth(row[i - bpp], prev[i], prev[i - bpp]));
        return;
    default: return;
    }
}

#if defined(__SSE2__)
// Four bytes at `p` in the low four 16-bit lanes.
__m128i Load4(const uint8_t* p) {
    int32_t value;
    memcpy(&value, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
}

// The low four lanes (each 0-255) back as four bytes at `p`.
void Store4(uint8_t* p, __m128i lanes) {
    int32_t value = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    memcpy(p, &value, 4);
}

// Three bytes at `p` in the low three 16-bit lanes, the fourth zero.
__m128i Load3(const uint8_t* p) {
    const int32_t value = p[0] | p[1] << 8 | p[2] << 16;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(value), _mm_setzero_si128());
}

// The low three lanes (each 0-255) back as three bytes at `p`: the byte
// after them is not written, so that the next pixel's bytes are read
// straight from memory and not from a store still on its way.
void Store3(uint8_t* p, __m128i lanes) {
    const uint32_t value = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    const uint16_t low = uint16_t(value);
    memcpy(p, &low, 2);
    p[2] = uint8_t(value >> 16);
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// The predictor of each filter, lane by lane, from the pixel to the left
// (a), above (b) and above-left (c).
__m128i PredictSub(__m128i a, __m128i, __m128i) { return a; }
__m128i PredictAverage(__m128i a, __m128i b, __m128i) { return _mm_srli_epi16(_mm_add_epi16(a, b), 1); }
__m128i PredictPaeth(__m128i a, __m128i b, __m128i c) {
    __m128i pa = Abs16(_mm_sub_epi16(b, c));
    __m128i pb = Abs16(_mm_sub_epi16(a, c));
    __m128i pc = Abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
    __m128i takeA = _mm_cmpeq_epi16(least, pa), takeB = _mm_cmpeq_epi16(least, pb);
    __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
}

// One pixel of `Bytes` (3 or 4) bytes at a time, in 16-bit lanes; 3-byte
// pixels keep their fourth lane zero. Returns where the plain code goes on.
template <uint32_t Bytes, __m128i (*Load)(const uint8_t*), void (*Store)(uint8_t*, __m128i),
          __m128i (*Predict)(__m128i, __m128i, __m128i)>
uint32_t UnfilterPixelsOf(uint8_t* row, const uint8_t* prev, uint32_t bytes) {
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    uint32_t i = 0;
    for (; i + Bytes <= bytes; i += Bytes) {
        __m128i b = Load(prev + i);
        __m128i x = Load(row + i);
        __m128i result = _mm_and_si128(_mm_add_epi16(x, Predict(a, b, c)), lowByte);
        Store(row + i, result);
        a = result;
        c = b;
    }
    return i;
}

template <__m128i (*Predict)(__m128i, __m128i, __m128i)>
uint32_t UnfilterPixels(uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp) {
    return bpp == 3 ? UnfilterPixelsOf<3, Load3, Store3, Predict>(row, prev, bytes)
                    : UnfilterPixelsOf<4, Load4, Store4, Predict>(row, prev, bytes);
}

// Sixteen bytes at a time.
uint32_t UnfilterUp(uint8_t* row, const uint8_t* prev, uint32_t bytes) {
    uint32_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
    }
    return i;
}

// The bytes the SSE2 code undid; the plain code does the rest.
uint32_t UnfilterSse2(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp) {
    if (type == kUp) return UnfilterUp(row, prev, bytes);
    if (bpp != 3 && bpp != 4) return 0;
    switch (type) {
    case kSub: return UnfilterPixels<PredictSub>(row, prev, bytes, bpp);
    case kAverage: return UnfilterPixels<PredictAverage>(row, prev, bytes, bpp);
    case kPaeth: return UnfilterPixels<PredictPaeth>(row, prev, bytes, bpp);
    default: return 0;
    }
}
#endif

}  // namespace

bool UnfilterPngScanlinePlain(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp) {
    if (type > kPaeth) return false;
    UnfilterFrom(type, row, prev, 0, bytes, bpp);
    return true;
}

bool UnfilterPngScanline(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp) {
    if (type > kPaeth) return false;
    uint32_t done = 0;
#if defined(__SSE2__)
    if (type != kNone) done = UnfilterSse2(type, row, prev, bytes, bpp);
#endif
    UnfilterFrom(type, row, prev, done, bytes, bpp);
    return true;
}
