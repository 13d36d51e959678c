// SPDX-License-Identifier: GPL-3.0-or-later
// The span loops: plain loops over raw pixels, written so that the compiler can vectorise them.
#include "kdmlib/iSpans.h"

void BlendSpanColor(uint16_t* pixels, uint16_t colour, uint8_t alpha, size_t n)
{
#pragma GCC ivdep
    for (size_t i = 0; i < n; ++i)
        pixels[i] = BlendToward(pixels[i], colour, alpha);
}

void BlendSpan(uint16_t* dst, const uint16_t* src, uint8_t alpha, size_t n)
{
#pragma GCC ivdep
    for (size_t i = 0; i < n; ++i)
        dst[i] = BlendToward(dst[i], src[i], alpha);
}

void BlendSpan4444(uint16_t* dst, const uint16_t* src, size_t n)
{
#pragma GCC ivdep
    for (size_t i = 0; i < n; ++i) {
        const int32_t s = src[i];
        const int32_t a = s & 0xF;
        // The 4-bit channels widened to the top bits of their RGB565 fields.
        const int32_t sr = (s >> 12) << 1;
        const int32_t sg = ((s >> 8) & 0xF) << 2;
        const int32_t sb = ((s >> 4) & 0xF) << 1;
        const int32_t d = dst[i];
        const int32_t dr = d >> 11, dg = (d >> 5) & 0x3F, db = d & 0x1F;
        // Alpha 0 leaves d by the formula itself; 15 stores, as the formula would stop short of the source.
        const int32_t r = a == 15 ? sr : dr + (((sr - dr) * a) >> 4);
        const int32_t g = a == 15 ? sg : dg + (((sg - dg) * a) >> 4);
        const int32_t b = a == 15 ? sb : db + (((sb - db) * a) >> 4);
        dst[i] = Pack565(r, g, b);
    }
}

void CopySpan5551(uint16_t* dst, const uint16_t* src, size_t n)
{
#pragma GCC ivdep
    for (size_t i = 0; i < n; ++i) {
        const uint16_t s = src[i];
        // Green's five bits become the top five of six; blue moves down into bits 4-0.
        const uint16_t p = static_cast<uint16_t>((s & 0xFFC0) | ((s >> 1) & 0x1F));
        dst[i] = (s & 1) ? p : dst[i];
    }
}
