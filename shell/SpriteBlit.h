// SPDX-License-Identifier: GPL-3.0-or-later
// The inner loops of sprite drawing: pixel operations and the walk over the runs of a coded sprite.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iSpans.h"
#include "shell/SpriteFile.h"

#include <cstdint>
#include <cstring>

namespace SpriteBlit {

// Moves `bytes` bytes with one load and one store each: a fixed-size memcpy compiles to a register move.
template <size_t bytes> inline void Move(uint16_t* d, const uint16_t* s)
{
    std::memcpy(d, s, bytes);
}

// The number of pixels from d to the next boundary of `bytes` bytes after d: 1 to bytes / 2. A store that
// crosses a cache line costs about twice one that does not, so copies of more than two moves store on such
// boundaries.
template <size_t bytes> inline uint32_t ToBoundary(const uint16_t* d)
{
    constexpr size_t pixels = bytes / sizeof(uint16_t);
    return static_cast<uint32_t>(pixels - reinterpret_cast<uintptr_t>(d) / sizeof(uint16_t) % pixels);
}

// Copies n pixels. Runs are short (a sprite row, often a few pixels at a ragged edge), where a call to memcpy
// or a string move costs more than the copy itself: each length class takes fixed-size moves, the last of
// which ends exactly at n and may overlap the one before. Nothing outside [d, d + n) is written. Rows longer
// than two moves store the pixels between the first and the last move on 16-byte boundaries.
inline void CopyPixels(uint16_t* d, const uint16_t* s, uint32_t n)
{
    if (n > 16) {
        Move<16>(d, s);
        for (uint32_t i = ToBoundary<16>(d); i + 8 < n; i += 8) {
            Move<16>(d + i, s + i);
        }
        Move<16>(d + n - 8, s + n - 8);
    } else if (n >= 8) {
        Move<16>(d, s);
        Move<16>(d + n - 8, s + n - 8);
    } else if (n >= 4) {
        Move<8>(d, s);
        Move<8>(d + n - 4, s + n - 4);
    } else if (n >= 2) {
        Move<4>(d, s);
        Move<4>(d + n - 2, s + n - 2);
    } else if (n == 1) {
        *d = *s;
    }
}

// Copies `rows` rows of n pixels (strides in pixels). Every row has the same length and, on a surface whose
// rows are whole moves long, the same alignment, so the moves are chosen once: a row of 8 to 64 pixels is
// then copied without a branch, where a test per row costs about as much as the copy of a short row. Uses
// 32-byte moves where the processor has them (CopyRowsWide, only where HasWideMoves()), 16-byte moves
// otherwise (CopyRowsNarrow).
void CopyRows(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows);
void CopyRowsNarrow(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows);
void CopyRowsWide(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows);

// Whether this processor has the 32-byte moves of CopyRowsWide; asked once.
bool HasWideMoves();

// Sets d[i] = f(d[i], s[i]) for the n pixels, eight or four at a time; f takes and gives pixels or vectors
// alike. The last group is computed first, from the pixels as they were, and stored last, so a pixel that
// both it and the group before it cover gets the same value twice. Runs shorter than four go pixel by pixel.
template <class F> inline void ForEachEight(uint16_t* d, const uint16_t* s, uint32_t n, F f)
{
    if (n >= 8) {
        const Pixels8 last = f(Load8(d + n - 8), Load8(s + n - 8));
        for (uint32_t i = 0; i + 8 < n; i += 8) {
            Store8(d + i, f(Load8(d + i), Load8(s + i)));
        }
        Store8(d + n - 8, last);
    } else if (n >= 4) {
        const Pixels4 last = f(LoadPixels<Pixels4>(d + n - 4), LoadPixels<Pixels4>(s + n - 4));
        StorePixels(d, f(LoadPixels<Pixels4>(d), LoadPixels<Pixels4>(s)));
        StorePixels(d + n - 4, last);
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            d[i] = static_cast<uint16_t>(f(d[i], s[i]));
        }
    }
}

// Pixel operations on n destination pixels under n source pixels.
struct Copy
{
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n) const { CopyPixels(d, s, n); }
};

// d + floor((s - d) x a / 64) per channel, computed as (d x (64 - a) + s x a) >> 6. Every product fits 16
// bits (at most 63 x 64).
struct Blend
{
    uint32_t a;
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n) const
    {
        const uint16_t sa = static_cast<uint16_t>(a), da = static_cast<uint16_t>(64 - a);
        ForEachEight(d, s, n, [sa, da](auto under, auto over) {
            const auto r = ((under >> 11) * da + (over >> 11) * sa) >> 6;
            const auto g = (((under >> 5) & 0x3F) * da + ((over >> 5) & 0x3F) * sa) >> 6;
            const auto b = ((under & 0x1F) * da + (over & 0x1F) * sa) >> 6;
            return (r << 11) | (g << 5) | b;
        });
    }
};

// About three quarters: h = d / 2, d = h + h / 2 per channel.
struct Shade
{
    void operator()(uint16_t* d, const uint16_t*, uint32_t n) const
    {
        ForEachEight(d, d, n, [](auto under, auto) {
            const auto h = (under >> 1) & 0x7BEF;
            return h + ((h >> 1) & 0x7BEF);
        });
    }
};

// Every channel halved.
struct Halve
{
    void operator()(uint16_t* d, const uint16_t*, uint32_t n) const
    {
        ForEachEight(d, d, n, [](auto under, auto) { return (under >> 1) & 0x7BEF; });
    }
};

// Applies op(d, s, n, row, column) to every opaque stretch of one coded row, p at its first run word and
// the row's column 0 at d; returns the start of the next row.
template <class Op> const uint16_t* WalkRow(const uint16_t* p, uint16_t* d, uint32_t row, Op& op)
{
    using namespace SpriteFile;
    uint16_t* const start = d;
    for (;;) {
        const uint16_t c = *p++;
        const uint32_t n = RunCount(c);
        d += RunSkip(c);
        op(d, p, n, row, static_cast<int32_t>(d - start));
        d += n;
        p += n;
        if (RunIsLast(c)) {
            return p;
        }
    }
}

// The same for the columns left .. right - 1 of the row only, column `left` at d; only run ends are tested.
template <class Op>
const uint16_t* WalkRowPart(const uint16_t* p, int32_t left, int32_t right, uint16_t* d, uint32_t row, Op& op)
{
    using namespace SpriteFile;
    int32_t x = 0;
    for (;;) {
        const uint16_t c = *p++;
        const int32_t n = static_cast<int32_t>(RunCount(c));
        x += static_cast<int32_t>(RunSkip(c));
        const int32_t a = x > left ? x : left, b = x + n < right ? x + n : right;
        if (a < b) {
            op(d + (a - left), p + (a - x), static_cast<uint32_t>(b - a), row, a);
        }
        x += n;
        p += n;
        if (RunIsLast(c)) {
            return p;
        }
    }
}

// The start of the row after the one at p.
inline const uint16_t* SkipRow(const uint16_t* p)
{
    for (;;) {
        const uint16_t c = *p++;
        p += SpriteFile::RunCount(c);
        if (SpriteFile::RunIsLast(c)) {
            return p;
        }
    }
}

// Applies op(d, s, n, row, column) to every opaque stretch of a validated coded sprite (data at its word
// count) that falls inside the visible part src (sprite coordinates), placed with its top-left at dst. The
// rows above src are passed over run by run and decoding stops after its last row; a whole-width part
// tests nothing per run, a narrower one only the run ends.
template <class Op>
void WalkCoded(const uint16_t* data, uint32_t width, const iRect& src, uint16_t* dst, uint32_t stride, Op op)
{
    if (data[0] == 0) {
        return; // no rows at all
    }
    const uint32_t first = static_cast<uint32_t>(src.y), last = first + static_cast<uint32_t>(src.h);
    const uint16_t* p = data + 1;
    for (uint32_t row = 0; row < first; ++row) {
        p = SkipRow(p);
    }
    if (src.x == 0 && static_cast<uint32_t>(src.w) == width) {
        for (uint32_t row = first; row < last; ++row, dst += stride) {
            p = WalkRow(p, dst, row, op);
        }
    } else {
        for (uint32_t row = first; row < last; ++row, dst += stride) {
            p = WalkRowPart(p, src.x, src.x + src.w, dst, row, op);
        }
    }
}

// A solid coded sprite (SpriteFile::IsSolidCoded) holds its pixels at fixed places: row y from data + 2 +
// y x (width + 1) on, after the word count and the row's one run word.
inline const uint16_t* SolidPixels(const uint16_t* data, uint32_t width, const iRect& src)
{
    return data + 2 + static_cast<size_t>(src.y) * (width + 1) + static_cast<uint32_t>(src.x);
}

// WalkCoded for a solid coded sprite: each visible row is one stretch, so no run word is read and the rows
// above src cost nothing.
template <class Op>
void WalkSolid(const uint16_t* data, uint32_t width, const iRect& src, uint16_t* dst, uint32_t stride, Op op)
{
    const uint16_t* p = SolidPixels(data, width, src);
    const uint32_t first = static_cast<uint32_t>(src.y), last = first + static_cast<uint32_t>(src.h);
    for (uint32_t row = first; row < last; ++row, p += width + 1, dst += stride) {
        op(dst, p, static_cast<uint32_t>(src.w), row, src.x);
    }
}

// Adapts a plain pixel operation to the walker's (d, s, n, row, column) form.
template <class Op> struct Plain
{
    Op op;
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n, uint32_t, int32_t) const { op(d, s, n); }
};

} // namespace SpriteBlit
