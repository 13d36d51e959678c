// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of rectangular blocks of pixels: the raw and solid sprites, with moves of 16 or 32 bytes.
#include "shell/SpriteBlit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARNWICK_WIDE_MOVES 1
#endif

namespace SpriteBlit {

namespace {

using RowsOf = void (*)(uint16_t*, size_t, const uint16_t*, size_t, uint32_t, uint32_t, uint32_t);

// Rows of n >= 8 pixels whose destinations lie `first` pixels before a 16-byte boundary, with `aligned` whole
// moves between it and n, as straight-line code: a move at the row's start, the aligned moves, and a move
// ending exactly at n.
template <uint32_t aligned>
void NarrowRowsOf(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t first,
                  uint32_t rows)
{
    for (; rows > 0; --rows, d += dstride, s += sstride) {
        Move<16>(d, s);
#pragma GCC unroll 8
        for (uint32_t k = 0; k < aligned; ++k) {
            Move<16>(d + first + 8 * k, s + first + 8 * k);
        }
        Move<16>(d + n - 8, s + n - 8);
    }
}

constexpr RowsOf kNarrowRowsOf[] = {NarrowRowsOf<0>, NarrowRowsOf<1>, NarrowRowsOf<2>, NarrowRowsOf<3>,
                                    NarrowRowsOf<4>, NarrowRowsOf<5>, NarrowRowsOf<6>, NarrowRowsOf<7>};

#ifdef TARNWICK_WIDE_MOVES

[[gnu::target("avx2")]] inline void Move32(uint16_t* d, const uint16_t* s)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}

// NarrowRowsOf with 32-byte moves, for rows of n >= 16 pixels and `first` pixels before a 32-byte boundary.
template <uint32_t aligned>
[[gnu::target("avx2")]] void WideRowsOf(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n,
                                        uint32_t first, uint32_t rows)
{
    for (; rows > 0; --rows, d += dstride, s += sstride) {
        Move32(d, s);
#pragma GCC unroll 4
        for (uint32_t k = 0; k < aligned; ++k) {
            Move32(d + first + 16 * k, s + first + 16 * k);
        }
        Move32(d + n - 16, s + n - 16);
    }
}

constexpr RowsOf kWideRowsOf[] = {WideRowsOf<0>, WideRowsOf<1>, WideRowsOf<2>, WideRowsOf<3>};

// One row of n >= 16 pixels by 32-byte moves, stored on 32-byte boundaries between the first and the last.
[[gnu::target("avx2")]] void WideRow(uint16_t* d, const uint16_t* s, uint32_t n)
{
    Move32(d, s);
    for (uint32_t i = ToBoundary<32>(d); i + 16 < n; i += 16) {
        Move32(d + i, s + i);
    }
    Move32(d + n - 16, s + n - 16);
}

#endif

} // namespace

void CopyRowsNarrow(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows)
{
    if (n >= 8 && n <= 64 && dstride % 8 == 0) {
        const uint32_t first = ToBoundary<16>(d);
        kNarrowRowsOf[(n - first) / 8](d, dstride, s, sstride, n, first, rows);
        return;
    }
    for (; rows > 0; --rows, d += dstride, s += sstride) {
        CopyPixels(d, s, n);
    }
}

#ifdef TARNWICK_WIDE_MOVES

[[gnu::target("avx2")]] void CopyRowsWide(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride,
                                          uint32_t n, uint32_t rows)
{
    if (n < 16) {
        CopyRowsNarrow(d, dstride, s, sstride, n, rows);
    } else if (n <= 64 && dstride % 16 == 0) {
        const uint32_t first = ToBoundary<32>(d);
        kWideRowsOf[(n - first) / 16](d, dstride, s, sstride, n, first, rows);
    } else {
        for (; rows > 0; --rows, d += dstride, s += sstride) {
            WideRow(d, s, n);
        }
    }
}

bool HasWideMoves()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

#else

// No wide moves on this processor family: the narrow copy.
void CopyRowsWide(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows)
{
    CopyRowsNarrow(d, dstride, s, sstride, n, rows);
}

bool HasWideMoves()
{
    return false;
}

#endif

void CopyRows(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, uint32_t n, uint32_t rows)
{
    if (HasWideMoves()) {
        CopyRowsWide(d, dstride, s, sstride, n, rows);
    } else {
        CopyRowsNarrow(d, dstride, s, sstride, n, rows);
    }
}

} // namespace SpriteBlit
