// SPDX-License-Identifier: GPL-3.0-or-later
// Block copies with 16- and 32-byte moves against a plain copy: every row length up to past the longest
// straight-line case, every destination alignment, on strides that are and are not whole moves long.
#include "shell/SpriteBlit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CopyFn = void (*)(uint16_t*, size_t, const uint16_t*, size_t, uint32_t, uint32_t);

void ExpectCopiesAsPlain(CopyFn copy, const char* name)
{
    constexpr uint32_t kRows = 3, kPad = 40;
    for (const size_t dstride : {72u, 96u, 101u}) {
        for (uint32_t n = 1; n <= 70 && n <= dstride - 16; ++n) {
            for (uint32_t x = 0; x < 16; ++x) {
                const size_t sstride = n + 1;
                std::vector<uint16_t> source(sstride * kRows);
                for (size_t i = 0; i < source.size(); ++i) {
                    source[i] = static_cast<uint16_t>(0x8000 + i);
                }
                // The destination sits inside padding: nothing outside the rows may change.
                std::vector<uint16_t> actual(dstride * kRows + 2 * kPad, 0x1111);
                std::vector<uint16_t> expected = actual;
                copy(actual.data() + kPad + x, dstride, source.data(), sstride, n, kRows);
                for (uint32_t row = 0; row < kRows; ++row) {
                    for (uint32_t i = 0; i < n; ++i) {
                        expected[kPad + x + row * dstride + i] = source[row * sstride + i];
                    }
                }
                ASSERT_EQ(actual, expected) << name << ": " << n << " pixels at " << x << ", stride " << dstride;
            }
        }
    }
}

TEST(SpriteBlit, CopyRowsNarrowCopiesExactlyTheRows)
{
    ExpectCopiesAsPlain(SpriteBlit::CopyRowsNarrow, "narrow");
}

TEST(SpriteBlit, CopyRowsWideCopiesExactlyTheRows)
{
    if (!SpriteBlit::HasWideMoves()) {
        GTEST_SKIP() << "this processor has no 32-byte moves";
    }
    ExpectCopiesAsPlain(SpriteBlit::CopyRowsWide, "wide");
}

} // namespace
