// Undoing a PNG scanline's filter. Pixels of three and four bytes (RGB and
// RGBA at 8 bits, the photographs and screenshots) take SSE2 code where the
// compiler targets SSE2 (the product's builds); the plain code serves every
// other layout and build, and is the reference the SSE2 code is checked
// against. Both give the same bytes.
#pragma once

#include <cstdint>

// Undoes filter `type` of the `bytes` bytes of `row` in place against
// `prev`, the pass's previous scanline (all zero for its first); `bpp` is
// the distance to the left neighbour. False for a filter type above 4.
bool UnfilterPngScanline(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp);

// The same in plain code only, for the tests that compare the two.
bool UnfilterPngScanlinePlain(uint8_t type, uint8_t* row, const uint8_t* prev, uint32_t bytes, uint32_t bpp);
