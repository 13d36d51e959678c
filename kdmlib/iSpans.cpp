// SPDX-License-Identifier: GPL-3.0-or-later
// The span loops: plain loops over raw pixels, written so that the compiler can vectorise them.
#include "kdmlib/iSpans.h"

#include <cwchar>

void FillSpanColor(uint16_t* pixels, uint16_t colour, size_t n)
{
    if (n < 16) {
        for (size_t i = 0; i < n; ++i)
            pixels[i] = colour;
        return;
    }
    // The C library has no 16-bit fill, but its wide-character fill stores 32-bit words as fast as memset:
    // two pixels a word, and a pixel of its own at either end that the aligned words leave out.
    static_assert(sizeof(wchar_t) == 4);
    if (reinterpret_cast<uintptr_t>(pixels) & 2) {
        *pixels++ = colour;
        --n;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(colour * 0x10001u), n / 2);
    if (n & 1)
        pixels[n - 1] = colour;
}

void BlendSpanColor(uint16_t* pixels, uint16_t colour, uint8_t alpha, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        pixels[i] = BlendToward(pixels[i], colour, alpha);
}

void BlendSpan(uint16_t* dst, const uint16_t* src, uint8_t alpha, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = BlendToward(dst[i], src[i], alpha);
}

void BlendSpan4444(uint16_t* dst, const uint16_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint16_t s = src[i];
        const int16_t a = static_cast<int16_t>(s & 0xF);
        // The 4-bit channels widened to the top bits of their RGB565 fields.
        const uint16_t widened = static_cast<uint16_t>((s & 0xF000) | ((s & 0x0F00) >> 1) | ((s & 0x00F0) >> 3));
        const uint16_t d = dst[i];
        // Every product fits 16 bits (at most 63 x 15), which keeps the vectorised loop on 16-bit lanes.
        const auto blend = [a](int32_t from, int32_t to) {
            return from + (static_cast<int16_t>((to - from) * a) >> 4);
        };
        const int32_t r = blend(Red565(d), Red565(widened));
        const int32_t g = blend(Green565(d), Green565(widened));
        const int32_t b = blend(Blue565(d), Blue565(widened));
        // Alpha 0 leaves d by the formula itself; 15 stores, as the formula would stop short of the source.
        dst[i] = a == 15 ? widened : Pack565(r, g, b);
    }
}

void CopySpan5551(uint16_t* dst, const uint16_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint16_t s = src[i];
        // Green's five bits become the top five of six; blue moves down into bits 4-0.
        const uint16_t p = static_cast<uint16_t>((s & 0xFFC0) | ((s >> 1) & 0x1F));
        dst[i] = (s & 1) ? p : dst[i];
    }
}
