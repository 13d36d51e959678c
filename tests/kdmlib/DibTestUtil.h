// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the surface, drawing and bitmap-file tests.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iSpans.h"

#include <algorithm>
#include <cstdint>

// Makes surfaces filled with one raw 16-bit value and reads them back without converting between
// formats, so tests compare exact bits.
inline iDib MakeDib(int32_t w, int32_t h, uint16_t colour = 0, iPixelFormat format = iPixelFormat::RGB565)
{
    iDib dib({w, h}, format);
    dib.Fill(colour);
    return dib;
}

// The point must lie on the surface; no check is made here.
inline uint16_t PixelAt(const iDib& dib, int32_t x, int32_t y)
{
    return *dib.GetPtr({x, y});
}

inline int64_t CountPixels(const iDib& dib, uint16_t colour)
{
    return std::count(dib.GetPtr(), dib.GetPtr() + dib.GetPixelCount(), colour);
}

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
