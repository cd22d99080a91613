// The pictures the image benchmarks measure: the real photograph and
// screenshot scripts/bench-pictures.sh makes (1920 x 1080, and 4032 x 3024
// when the folder holds them), or made-up stand-ins when they are missing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "BenchKit.h"
#include "formats/DibHelpers.h"

namespace bench {

// A packed picture: three bytes per pixel, red first, with width * 3 bytes per row and no padding,
// so rgb holds width * height * 3 bytes. The name pointer is only borrowed, from a string literal
// or the caller.
struct Picture {
    const char* name;
    int width, height;
    std::vector<uint8_t> rgb;  // top-down
};

// A made-up 1920 x 1080 picture: screenshot-like (flat panels, text
// strokes) or photo-like (gradients and noise); only for when the real ones
// are missing.
inline Picture MakePicture(bool photo) {
    constexpr int kWidth = 1920, kHeight = 1080;
    Picture picture = {photo ? "made-up photo" : "made-up screenshot", kWidth, kHeight, {}};
    std::vector<uint8_t>& rgb = picture.rgb;
    // This holds 1920 * 1080 * 3 = 6,220,800 bytes.
    rgb.resize(size_t(kWidth) * kHeight * 3);
    // The seed is fixed, so every run draws the same noise and timings stay comparable between
    // runs.
    unsigned state = 99;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgb[(size_t(y) * kWidth + x) * 3];
            // This is a linear congruential step, and the unsigned product wraps modulo 2^32.
            state = state * 1103515245 + 12345;
            // Bits 16 and up, taken mod 17, give 0..16; subtracting 8 leaves -8..8.
            int noise = int((state >> 16) % 17) - 8;
            if (photo) {
                double fx = double(x) / kWidth, fy = double(y) / kHeight;
                // The clamp keeps curve plus noise within 0..255 before narrowing to a byte.
                p[0] = uint8_t(std::clamp(int(128 + 100 * sin(6.0 * fx + 2.0 * fy)) + noise, 0, 255));
                // Green rises from 40 at the top row to nearly 220 at the bottom.
                p[1] = uint8_t(std::clamp(int(40 + 180 * fy) + noise, 0, 255));
                p[2] = uint8_t(std::clamp(int(128 + 90 * cos(5.0 * fx * fy + 1.0)) + noise, 0, 255));
            } else {
                // x / 480 and y / 270 each run 0..3, and their sum mod 4 tiles a 4 x 4 checker of
                // panels. For example, x = 500 and y = 300 give (1 + 1) % 4 = 2, the dark blue
                // panel.
                int window = (x / 480 + y / 270) % 4;
                const uint8_t panels[4][3] = {{255, 255, 255}, {212, 208, 200}, {10, 36, 106}, {240, 240, 240}};
                // Strokes fill rows 4..12 of every 18-row line on every panel except panel 2, as
                // diagonal dashes where (7x + 3y) / 5 is a multiple of 3. The last 20 of every 90
                // columns are left blank.
                bool text = window != 2 && (y % 18) >= 4 && (y % 18) < 13 && ((x * 7 + y * 3) / 5) % 3 == 0 &&
                            (x % 90) < 70;
                // The top 22 rows form a bar coloured (10, 50, 90), which wins over both text and
                // panels.
                bool bar = y < 22;
                for (int c = 0; c < 3; ++c) p[c] = bar ? uint8_t(10 + c * 40) : text ? 0 : panels[window][c];
            }
        }
    return picture;
}

// The real photograph and screenshot that scripts/bench-pictures.sh makes,
// or made-up stand-ins when they are not there.
inline std::vector<Picture> Pictures() {
    std::vector<Picture> pictures;
    const char* folder = getenv("BENCH_PICTURES");
    std::string base = folder ? folder : "../pictures";
    for (auto [name, file, photo] : {std::tuple{"photograph", "/photo.ppm", true}, {"screenshot", "/screenshot.ppm", false}}) {
        Picture large = {name, 0, 0, {}};
        // This turns "/photo.ppm" into "/photo4032.ppm" by replacing the four characters ".ppm" in
        // a copy.
        std::string largeFile = std::string(file).replace(std::string(file).find(".ppm"), 4, "4032.ppm");
        // The large size is optional: when it is missing, nothing is pushed and nothing is
        // printed. When present, it comes before the regular size of the same kind.
        if (bench::ReadPpm((base + largeFile).c_str(), large.rgb, large.width, large.height))
            pictures.push_back(std::move(large));
        Picture picture = {name, 0, 0, {}};
        // Only the regular size falls back to a made-up picture. Its dimensions are whatever the
        // file holds.
        if (bench::ReadPpm((base + file).c_str(), picture.rgb, picture.width, picture.height)) {
            pictures.push_back(std::move(picture));
        } else {
            printf("(no %s%s: run scripts/bench-pictures.sh; measuring a made-up picture)\n", base.c_str(), file);
            pictures.push_back(MakePicture(photo));
        }
    }
    return pictures;
}

// Copies a top-down RGB picture into a 24-bit bottom-up record with blue-green-red pixels. The
// caller owns the blocks and releases them with FreeRecordBlocks.
inline ImageRecord MakeRecord(const Picture& picture) {
    ImageRecord r = {};
    r.width = picture.width, r.height = picture.height, r.bitCount = 24;
    CreateDibHeader(r);
    // GHND allocates a moveable, zero-filled block, so any row padding stays zero.
    r.hBits = GlobalAlloc(GHND, GetDibImageSize(r));
    uint8_t* bits = static_cast<uint8_t*>(GlobalLock(r.hBits));
    // Rows are stepped by the helpers' row length rather than width * 3.
    uint32_t rowBytes = GetDibRowBytes(r);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const uint8_t* s = &picture.rgb[(size_t(y) * r.width + x) * 3];
            // Picture row y lands in record row height - 1 - y. For example, y = 0 goes to the
            // last row, at offset (height - 1) * rowBytes.
            uint8_t* d = bits + size_t(r.height - 1 - y) * rowBytes + 3 * x;
            // Red and blue swap places: the record stores blue, green, red.
            d[0] = s[2], d[1] = s[1], d[2] = s[0];
        }
    // The block is unlocked before returning, so callers can lock it again.
    GlobalUnlock(r.hBits);
    return r;
}


}  // namespace bench
