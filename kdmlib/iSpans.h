// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel blends and span loops that every drawing primitive and surface copy is made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Channels of an RGB565 word: red 0..31, green 0..63, blue 0..31.
constexpr int32_t Red565(uint32_t p)
{
    return static_cast<int32_t>(p >> 11);
}
constexpr int32_t Green565(uint32_t p)
{
    return static_cast<int32_t>((p >> 5) & 0x3F);
}
constexpr int32_t Blue565(uint32_t p)
{
    return static_cast<int32_t>(p & 0x1F);
}
constexpr uint16_t Pack565(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// d + floor((s - d) x a / 256) per channel: the rule of the span blends. Alpha 0 keeps d; 255 stops short
// of s (31 over 0 gives 30), which is why the primitives store instead of blending at 255.
constexpr uint16_t BlendToward(uint16_t d, uint16_t s, int32_t a)
{
    const int32_t r = Red565(d) + (((Red565(s) - Red565(d)) * a) >> 8);
    const int32_t g = Green565(d) + (((Green565(s) - Green565(d)) * a) >> 8);
    const int32_t b = Blue565(d) + (((Blue565(s) - Blue565(d)) * a) >> 8);
    return Pack565(r, g, b);
}

// (d x (255 - a) + s x a) >> 8 per channel: the rule of single-pixel blends (lines, keyed blits, glyphs).
constexpr uint16_t BlendPixel(uint16_t pixel, uint16_t colour, int32_t a)
{
    const int32_t keep = 255 - a;
    const int32_t r = (Red565(pixel) * keep + Red565(colour) * a) >> 8;
    const int32_t g = (Green565(pixel) * keep + Green565(colour) * a) >> 8;
    const int32_t b = (Blue565(pixel) * keep + Blue565(colour) * a) >> 8;
    return Pack565(r, g, b);
}

// Eight and four pixels in one vector register; arithmetic on them stays on 16-bit lanes.
using Pixels8 = uint16_t __attribute__((vector_size(16)));
using Pixels4 = uint16_t __attribute__((vector_size(8)));

template <class Pixels = Pixels8> inline Pixels LoadPixels(const uint16_t* p)
{
    Pixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class Pixels> inline void StorePixels(uint16_t* p, Pixels v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Pixels8 Load8(const uint16_t* p)
{
    return LoadPixels<Pixels8>(p);
}

inline void Store8(uint16_t* p, Pixels8 v)
{
    StorePixels(p, v);
}

// One colour stored in n pixels.
void FillSpanColor(uint16_t* pixels, uint16_t colour, size_t n);
// One colour blended over n pixels (BlendToward).
void BlendSpanColor(uint16_t* pixels, uint16_t colour, uint8_t alpha, size_t n);
// n source pixels blended over n destination pixels (BlendToward).
void BlendSpan(uint16_t* dst, const uint16_t* src, uint8_t alpha, size_t n);
// RGBA4444 source pixels over RGB565: alpha 15 stores the widened colour, 0 skips, others blend by A / 16.
void BlendSpan4444(uint16_t* dst, const uint16_t* src, size_t n);
// RGBA5551 source pixels over RGB565: opaque pixels are stored, transparent ones skipped.
void CopySpan5551(uint16_t* dst, const uint16_t* src, size_t n);
