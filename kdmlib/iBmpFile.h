// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP file layout: the headers the surface writers produce and the checked reading of a file's headers.
#pragma once

#include <cstdint>

class iFileI;

// Everything a reader needs to know of a file whose headers passed every check.
struct iBmpLayout
{
    int32_t width = 0;
    int32_t height = 0;        // rows, always positive
    bool topDown = false;      // the first stored row is the top one
    uint32_t bitsPerPixel = 0; // 8, 16, 24 or 32
    bool rgb565 = false;       // 16 bits as red 5, green 6, blue 5 (else 5-5-5)
    uint32_t rowBytes = 0;     // stored bytes per row, a multiple of 4
};

constexpr uint32_t kBmpHeadersSize = 14 + 40; // the file header and the information header

// Stored row length: width x bits / 8 raised to a multiple of 4.
constexpr uint64_t BmpRowBytes(uint64_t width, uint32_t bitsPerPixel)
{
    return (width * bitsPerPixel / 8 + 3) & ~uint64_t{3};
}

// Reads the headers of an uncompressed 8-, 16-, 24- or 32-bit BMP (16-bit files may also give the RGB565 or
// 5-5-5 bit fields, 32-bit files the standard ones) and leaves the file at its first stored row. False, with
// the layout untouched, when the file is not such a BMP or its sizes and offsets do not fit in the file.
bool ReadBmpLayout(iFileI& file, iBmpLayout& layout);

// Writes both headers of an uncompressed top-down BMP with the pixel data right after them.
bool WriteBmpHeaders(iFileI& file, int32_t width, int32_t height, uint16_t bitsPerPixel);
