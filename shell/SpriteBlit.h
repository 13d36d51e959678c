// SPDX-License-Identifier: GPL-3.0-or-later
// The inner loops of sprite drawing: pixel operations and the walk over the runs of a coded sprite.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/SpriteFile.h"

#include <cstdint>
#include <cstring>

namespace SpriteBlit {

// Pixel operations on n destination pixels under n source pixels.
struct Copy
{
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n) const { std::memcpy(d, s, n * sizeof(uint16_t)); }
};

// d + floor((s - d) x a / 64) per channel, computed as (d x (64 - a) + s x a) >> 6: red and blue share one
// word (their products never reach each other's bits), green takes a second.
struct Blend
{
    uint32_t a;
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n) const
    {
        const uint32_t ia = 64 - a;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t dp = d[i], sp = s[i];
            const uint32_t rb = (((dp & 0xF81F) * ia + (sp & 0xF81F) * a) >> 6) & 0xF81F;
            const uint32_t g = (((dp & 0x07E0) * ia + (sp & 0x07E0) * a) >> 6) & 0x07E0;
            d[i] = static_cast<uint16_t>(rb | g);
        }
    }
};

// About three quarters: h = d / 2, d = h + h / 2 per channel.
struct Shade
{
    void operator()(uint16_t* d, const uint16_t*, uint32_t n) const
    {
        for (uint32_t i = 0; i < n; ++i) {
            const uint16_t h = static_cast<uint16_t>((d[i] >> 1) & 0x7BEF);
            d[i] = static_cast<uint16_t>(h + ((h >> 1) & 0x7BEF));
        }
    }
};

// Every channel halved.
struct Halve
{
    void operator()(uint16_t* d, const uint16_t*, uint32_t n) const
    {
        for (uint32_t i = 0; i < n; ++i) {
            d[i] = static_cast<uint16_t>((d[i] >> 1) & 0x7BEF);
        }
    }
};

// Walks the rows of a validated coded sprite (data points at its word count) and applies op to every opaque
// stretch that falls inside the visible part src (sprite coordinates) placed with its top-left at dst.
// rowOp(row) is called before each visible row and returns the op for it; this lets masked drawing pick the
// picture's row. The unclipped walk tests nothing per pixel; the clipped one tests run ends only.
template <class RowOp>
void WalkCoded(const uint16_t* data, uint32_t width, uint32_t height, const iRect& src, uint16_t* dst, uint32_t stride,
               RowOp rowOp)
{
    using namespace SpriteFile;
    const uint16_t* p = data + 1;
    const uint16_t* const end = p + data[0];
    if (src.x == 0 && src.y == 0 && static_cast<uint32_t>(src.w) == width && static_cast<uint32_t>(src.h) == height) {
        for (int32_t row = 0; p < end; ++row, dst += stride) {
            auto op = rowOp(row);
            uint16_t* d = dst;
            for (;;) {
                const uint16_t c = *p++;
                const uint32_t n = RunCount(c);
                d += RunSkip(c);
                op(d, p, n, static_cast<int32_t>(d - dst));
                d += n;
                p += n;
                if (RunIsLast(c)) {
                    break;
                }
            }
        }
        return;
    }
    const int32_t left = src.x, right = src.x + src.w, bottom = src.y + src.h;
    for (int32_t row = 0; row < bottom && p < end; ++row) {
        const bool visible = row >= src.y;
        auto op = rowOp(row);
        int32_t x = 0;
        for (;;) {
            const uint16_t c = *p++;
            const int32_t n = static_cast<int32_t>(RunCount(c));
            x += static_cast<int32_t>(RunSkip(c));
            if (visible) {
                const int32_t a = x > left ? x : left, b = x + n < right ? x + n : right;
                if (a < b) {
                    op(dst + (a - left), p + (a - x), static_cast<uint32_t>(b - a), a);
                }
            }
            x += n;
            p += n;
            if (RunIsLast(c)) {
                break;
            }
        }
        if (visible) {
            dst += stride;
        }
    }
}

// Adapts a plain pixel operation to the walker's (d, s, n, column) form.
template <class Op> struct Plain
{
    Op op;
    void operator()(uint16_t* d, const uint16_t* s, uint32_t n, int32_t) const { op(d, s, n); }
};

} // namespace SpriteBlit
