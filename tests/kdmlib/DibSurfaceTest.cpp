// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of surface construction, copying, reduction and rotation.
#include "DibTestUtil.h"
#include "kdmlib/iDib8.h"

#include <gtest/gtest.h>

#include <utility>

// Checks surfaces by their raw pixel values: a test builds a small surface, runs one operation on
// it, and compares size, format and pixels with values worked out by hand. Where position matters,
// the pixels are numbered in row order, so a value read back tells which source pixel it came
// from. The tests share no state, but steps inside a test build on each other, so their order
// counts.
TEST(DibSurface, ConstructionAndOwnership)
{
    const iDib empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetSize(), iSize(0, 0));
    EXPECT_EQ(empty.GetFormat(), iPixelFormat::RGB565);

    const iDib sized({4, 3}, iPixelFormat::RGBA5551);
    EXPECT_EQ(sized.GetPixelCount(), 12u);
    EXPECT_EQ(sized.GetFormat(), iPixelFormat::RGBA5551);
    EXPECT_EQ(CountPixels(sized, kBlack), 12) << "a new surface starts black";

    iDib original = MakeDib(3, 2, 0x1234);
    iDib copy(original);
    // Changing the original after the copy is what proves depth: with shared pixels the copy would
    // now count no 0x1234.
    original.Fill(0x4321);
    EXPECT_EQ(CountPixels(copy, 0x1234), 6) << "copies are deep";

    iDib assigned;
    assigned = original;
    EXPECT_EQ(CountPixels(assigned, 0x4321), 6);
    assigned = assigned; // self-assignment keeps the pixels
    EXPECT_EQ(CountPixels(assigned, 0x4321), 6);

    // C++ alone promises only a valid state after a move; the check on the original below pins the
    // stronger rule that it ends up empty.
    iDib moved(std::move(original));
    EXPECT_EQ(moved.GetSize(), iSize(3, 2));
    EXPECT_TRUE(original.IsEmpty());

    iDib other = MakeDib(1, 1, 7, iPixelFormat::RGBA4444);
    // The two surfaces differ in size, format and content, so a swap that left one of these behind
    // would show.
    other.Swap(moved);
    EXPECT_EQ(other.GetSize(), iSize(3, 2));
    EXPECT_EQ(moved.GetFormat(), iPixelFormat::RGBA4444);
    EXPECT_EQ(PixelAt(moved, 0, 0), 7);

    iDib negative({-3, 5}, iPixelFormat::RGB565);
    EXPECT_TRUE(negative.IsEmpty()) << "a negative extent counts as 0";
}

TEST(DibSurface, ResizeResetsTheFormatAndSetSizeKeepsIt)
{
    iDib dib = MakeDib(2, 2, kWhite, iPixelFormat::RGBA4444);
    // The surface was white before, so nine black pixels show that a size change clears the
    // picture.
    dib.SetSize({3, 3});
    EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGBA4444);
    EXPECT_EQ(CountPixels(dib, kBlack), 9);
    dib.Resize({5, 1});
    EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGB565);
    EXPECT_EQ(dib.GetSize(), iSize(5, 1));

    dib.Init({2, 1}, iPixelFormat::RGBA5551);
    EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGBA5551);
    // The source is RGB565 and the target RGBA5551, yet the value 9 arrives unchanged: the bits
    // are copied, not converted.
    dib.CopyPixelsFrom(MakeDib(1, 3, 9));
    EXPECT_EQ(dib.GetSize(), iSize(1, 3));
    EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGBA5551) << "CopyPixelsFrom keeps the format";
    EXPECT_EQ(CountPixels(dib, 9), 3);

    dib.Cleanup();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGB565);
}

TEST(DibSurface, CopyRectFrom)
{
    iDib source = MakeDib(4, 3);
    // Pixel (x, y) holds y * 4 + x + 1, so (2, 1) holds 7. Starting at 1 keeps 0 free to mean that
    // nothing was copied.
    for (int32_t i = 0; i < 12; ++i)
        source.GetPtr()[i] = static_cast<uint16_t>(i + 1);

    const iDib one(source, {2, 1, 1, 1});
    EXPECT_EQ(one.GetSize(), iSize(1, 1));
    EXPECT_EQ(PixelAt(one, 0, 0), 7);

    iDib part = MakeDib(1, 1, 0, iPixelFormat::RGBA4444);
    part.CopyRectFrom(source, {1, 1, 3, 2});
    EXPECT_EQ(part.GetFormat(), iPixelFormat::RGB565) << "takes the source's format";
    EXPECT_EQ(part.GetSize(), iSize(3, 2));
    // The corners of the rectangle are source (1, 1) = 4 + 1 + 1 = 6 and source (3, 2) = 8 + 3 + 1
    // = 12.
    EXPECT_EQ(PixelAt(part, 0, 0), 6);
    EXPECT_EQ(PixelAt(part, 2, 1), 12);

    // A rectangle reaching outside the source copies the inside part; the rest stays black.
    const iDib outside(source, {-1, 2, 3, 2});
    EXPECT_EQ(outside.GetSize(), iSize(3, 2));
    EXPECT_EQ(PixelAt(outside, 0, 0), 0);
    EXPECT_EQ(PixelAt(outside, 1, 0), 9);
    EXPECT_EQ(PixelAt(outside, 2, 0), 10);
    // Column 0 lies left of the source and row 1 below it, which leaves 1 + 3 = 4 black pixels.
    EXPECT_EQ(CountPixels(outside, 0), 4);
}

TEST(DibSurface, ShrinkTakesOnePixelPerBlock)
{
    iDib source = MakeDib(4, 4);
    for (int32_t i = 0; i < 16; ++i)
        source.GetPtr()[i] = static_cast<uint16_t>(i);
    iDib half = MakeDib(2, 2);
    // The second argument is a power of two: 1 means blocks of 2 x 2. The top left pixel of each
    // block is taken, so (1, 1) reads source (2, 2) = 2 * 4 + 2 = 10.
    source.ShrinkTo(half, 1);
    EXPECT_EQ(PixelAt(half, 0, 0), 0);
    EXPECT_EQ(PixelAt(half, 1, 0), 2);
    EXPECT_EQ(PixelAt(half, 0, 1), 8);
    EXPECT_EQ(PixelAt(half, 1, 1), 10);

    // A destination larger than the reduced source is filled only where the source reaches.
    iDib large = MakeDib(3, 3, 0x5555);
    source.ShrinkTo(large, 1);
    EXPECT_EQ(PixelAt(large, 1, 1), 10);
    EXPECT_EQ(PixelAt(large, 2, 2), 0x5555);
}

TEST(DibSurface, ShrinkSmoothAveragesEachChannel)
{
    iDib source = MakeDib(2, 2);
    *source.GetPtr({0, 0}) = kWhite;
    *source.GetPtr({0, 1}) = kWhite;
    iDib one = MakeDib(1, 1);
    source.ShrinkSmoothTo(one, 1);
    // Two white and two black pixels give 62 >> 2 = 15 for red and blue and 126 >> 2 = 31 for
    // green.
    EXPECT_EQ(PixelAt(one, 0, 0), Pack565(15, 31, 15));

    // A 4 x 4 block at n = 2: the sums are shifted by 4, truncating.
    iDib block = MakeDib(4, 4, Pack565(3, 5, 1));
    *block.GetPtr({3, 3}) = Pack565(31, 63, 31);
    block.ShrinkSmoothTo(one, 2);
    // This works out to (76 >> 4, 138 >> 4, 46 >> 4) = (4, 8, 2).
    EXPECT_EQ(PixelAt(one, 0, 0), Pack565((15 * 3 + 31) >> 4, (15 * 5 + 63) >> 4, (15 + 31) >> 4));
}

TEST(DibSurface, Rotate)
{
    iDib source = MakeDib(5, 3, 0, iPixelFormat::RGBA4444);
    for (uint32_t i = 0; i < source.GetPixelCount(); ++i)
        source.GetPtr()[i] = static_cast<uint16_t>(100 + i);

    iDib same;
    source.Rotate(same, 0);
    EXPECT_EQ(same.GetSize(), source.GetSize());
    EXPECT_EQ(same.GetFormat(), iPixelFormat::RGBA4444);
    EXPECT_TRUE(std::equal(same.GetPtr(), same.GetPtr() + 15, source.GetPtr()));

    iDib quarter;
    // An angle of 64 is a quarter turn, so the sides swap; 128 is a half turn and keeps them. For
    // these turns only the size is checked, not where the pixels land.
    source.Rotate(quarter, 64);
    EXPECT_EQ(quarter.GetSize(), iSize(3, 5));

    iDib half;
    source.Rotate(half, 128);
    EXPECT_EQ(half.GetSize(), iSize(5, 3));

    // Source and destination are one object, so the old pixels must stay readable until the turned
    // picture is complete.
    source.Rotate(source, 64); // into itself
    EXPECT_EQ(source.GetSize(), iSize(3, 5));
}

TEST(Dib8, InitAndCleanup)
{
    iDib8 image({3, 2});
    EXPECT_EQ(image.GetPixelCount(), 6u);
    EXPECT_EQ(*image.GetPtr({2, 1}), 0);
    // Init on an image that already has pixels replaces its size instead of adding to it.
    image.Init({1, 4});
    EXPECT_EQ(image.GetSize(), iSize(1, 4));
    image.Cleanup();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetSize(), iSize(0, 0));
}
