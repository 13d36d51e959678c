// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of copies between surfaces: pixel formats, blends, keyed and palette blits, and clipping.
#include "DibTestUtil.h"
#include "kdmlib/iDib8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A source whose every pixel is distinct and not black.
iDib Numbered(int32_t w, int32_t h)
{
    // Values run from 0x100 in row order; a 3 x 4 surface ends at 0x10B. The tests rely on no
    // pixel being black, as they count black pixels to find those left undrawn.
    iDib dib = MakeDib(w, h);
    for (uint32_t i = 0; i < dib.GetPixelCount(); ++i)
        dib.GetPtr()[i] = static_cast<uint16_t>(0x100 + i);
    return dib;
}

} // namespace

TEST(DrawBlit, CopyClipsAtEveryEdge)
{
    const iDib source = Numbered(3, 4);
    // The points cover places fully inside, places cut by an edge or a corner, places that just
    // miss, such as x = -3 for a width of 3 and x = 6 at the far side, and places far away.
    const iPoint points[] = {{0, 0},  {2, 1},  {-1, 0}, {0, -2}, {-2, -3}, {4, 3},     {5, 5},
                             {3, -3}, {-3, 0}, {6, 0},  {0, -4}, {0, 6},   {-10, -10}, {10, 10}};
    for (const iPoint& at : points) {
        iDib dest = MakeDib(6, 6);
        source.CopyTo(dest, at);
        // Every source pixel whose place lies on the destination is there; nothing else is drawn.
        int64_t inside = 0;
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                const iPoint to{at.x + x, at.y + y};
                if (dest.GetRect().Contains(to)) {
                    ++inside;
                    EXPECT_EQ(PixelAt(dest, to.x, to.y), PixelAt(source, x, y)) << at.x << "," << at.y;
                }
            }
        }
        // A drawn pixel is never black, so what stays black was not touched. At (-2, -3) only
        // source (2, 3) lands, on (0, 0), and 35 black pixels remain.
        EXPECT_EQ(CountPixels(dest, kBlack), 36 - inside) << at.x << "," << at.y;
    }

    // A part of the source: clipped against the source too.
    iDib dest = MakeDib(6, 6);
    // The source is 3 x 4, so the 5 x 5 rectangle from (1, 2) shrinks to the 2 x 2 pixels it
    // really has.
    source.CopyRectTo(dest, {1, 2, 5, 5}, {0, 0});
    EXPECT_EQ(PixelAt(dest, 0, 0), PixelAt(source, 1, 2));
    EXPECT_EQ(PixelAt(dest, 1, 1), PixelAt(source, 2, 3));
    EXPECT_EQ(CountPixels(dest, kBlack), 36 - 4);
    source.CopyRectTo(dest, {-2, -2, 2, 2}, {0, 0});
    EXPECT_EQ(CountPixels(dest, kBlack), 36 - 4) << "a source rectangle outside the source draws nothing";
}

TEST(DrawBlit, CopyByPixelFormat)
{
    struct Case
    {
        const char* name;
        iPixelFormat format;
        uint16_t source, dest, result;
    };
    // Widening shifts left and leaves the new low bits 0, so full 4-bit channels become 30, 60, 30
    // and a full 5-bit green becomes 62. Blends toward a darker colour round down: half black over
    // white gives 31 + (-248 >> 4) = 31 - 16 = 15. The last case comes to (5, 14, 9).
    const Case cases[] = {
        {"565 copied", iPixelFormat::RGB565, 0x1234, kWhite, 0x1234},
        {"5551 opaque white", iPixelFormat::RGBA5551, 0xFFFF, kBlack, 0xFFDF},
        {"5551 channels", iPixelFormat::RGBA5551, (3 << 11) | (7 << 6) | (9 << 1) | 1, kBlack, Pack565(3, 14, 9)},
        {"5551 transparent", iPixelFormat::RGBA5551, 0xFFFE, 0x1234, 0x1234},
        {"4444 opaque stores widened", iPixelFormat::RGBA4444, 0xFFFF, kBlack, Pack565(30, 60, 30)},
        {"4444 transparent", iPixelFormat::RGBA4444, 0xFFF0, 0x1234, 0x1234},
        {"4444 half over black", iPixelFormat::RGBA4444, 0xFFF8, kBlack, Pack565(15, 30, 15)},
        {"4444 half black over white", iPixelFormat::RGBA4444, 0x0008, kWhite, Pack565(15, 31, 15)},
        {"4444 alpha 1", iPixelFormat::RGBA4444, 0xFFF1, kBlack, Pack565(1, 3, 1)},
        {"4444 alpha 14 toward darker", iPixelFormat::RGBA4444, 0x123E, kWhite,
         Pack565(31 + ((2 - 31) * 14 >> 4), 63 + ((8 - 63) * 14 >> 4), 31 + ((6 - 31) * 14 >> 4))},
    };
    for (const Case& c : cases) {
        const iDib source = MakeDib(3, 2, c.source, c.format);
        iDib dest = MakeDib(3, 2, c.dest);
        source.CopyTo(dest, {0, 0});
        EXPECT_EQ(CountPixels(dest, c.result), 6) << c.name;
        dest.Fill(c.dest);
        // Alpha 255 takes the same path by format as a plain copy. The rectangle is two pixels
        // wide, so column 2 must keep the destination's colour.
        source.CopyRectTo(dest, {1, 0, 2, 2}, {0, 0}, 255);
        EXPECT_EQ(PixelAt(dest, 1, 1), c.result) << c.name << " (rectangle)";
        EXPECT_EQ(PixelAt(dest, 2, 1), c.dest) << c.name << " (rectangle)";
    }
}

TEST(DrawBlit, ConstantAlphaBlends)
{
    const iDib red = MakeDib(2, 2, Pack565(31, 0, 0));
    iDib dest = MakeDib(2, 2, 0x1234);
    red.CopyRectTo(dest, red.GetRect(), {0, 0}, 0);
    EXPECT_EQ(CountPixels(dest, 0x1234), 4) << "alpha 0 leaves the destination";

    dest.Fill(kBlack);
    red.CopyToAlpha(dest, {0, 0}, 255);
    // Red comes to 31 * 255 >> 8 = 30, because the weight is out of 256 and 255 never reaches the
    // whole.
    EXPECT_EQ(CountPixels(dest, Pack565(30, 0, 0)), 4) << "the span blend stops short of the source at 255";

    dest.Fill(kWhite);
    // Only one pixel of the red square lands on the destination. Green goes from 63 to 63 + (-63 *
    // 128 >> 8) = 63 - 32 = 31, and blue from 31 to 15.
    red.CopyRectTo(dest, red.GetRect(), {1, 1}, 128);
    EXPECT_EQ(PixelAt(dest, 1, 1), Pack565(31, 31, 15));
    EXPECT_EQ(CountPixels(dest, kWhite), 3);

    // Below 255 the format is ignored: an RGBA5551 surface blends as if it were RGB565.
    const iDib mask = MakeDib(1, 1, 0xFFFE, iPixelFormat::RGBA5551);
    dest.Fill(kBlack);
    mask.CopyRectTo(dest, mask.GetRect(), {0, 0}, 128);
    // Read as RGB565, 0xFFFE is (31, 63, 30), and half of that over black is (15, 31, 15). Read as
    // RGBA5551 its alpha bit is clear and nothing would be drawn.
    EXPECT_EQ(PixelAt(dest, 0, 0), Pack565(15, 31, 15));
}

TEST(DrawBlit, BlendKeyedSkipsTheKey)
{
    iDib source = MakeDib(2, 1, kWhite);
    *source.GetPtr({1, 0}) = 0xF81F;
    iDib dest = MakeDib(2, 1, kBlack);
    source.BlendKeyedTo(dest, {0, 0}, 0xF81F, 255);
    EXPECT_EQ(PixelAt(dest, 0, 0), Pack565(30, 62, 30)) << "the single-pixel rule at 255";
    EXPECT_EQ(PixelAt(dest, 1, 0), kBlack);
    // The destination is not refilled, so this blend starts from the (30, 62, 30) left by the
    // first one. Alpha 0 still darkens it: 30 * 255 >> 8 = 29 and 62 * 255 >> 8 = 61.
    source.BlendKeyedTo(dest, {0, 0}, 0xF81F, 0);
    EXPECT_EQ(PixelAt(dest, 0, 0), Pack565(29, 61, 29)) << "alpha 0 gives d x 255 >> 8";
}

TEST(DrawBlit, PaletteImages)
{
    iDib8 glyph({3, 2});
    // The rows are 0 1 2 and 3 1 0, so the image holds every kind of entry: transparent, plain
    // colour and key colour.
    const uint8_t indices[] = {0, 1, 2, 3, 1, 0};
    std::copy(std::begin(indices), std::end(indices), glyph.GetPtr());
    iPalette palette{};
    palette[1] = kWhite;
    palette[2] = kPaletteKey;
    palette[3] = 0x1234;

    iDib dest = MakeDib(4, 3, kBlack);
    glyph.BlitTo(dest, {1, 1}, palette);
    EXPECT_EQ(PixelAt(dest, 1, 1), kBlack) << "index 0 is transparent";
    EXPECT_EQ(PixelAt(dest, 2, 1), kWhite);
    EXPECT_EQ(PixelAt(dest, 3, 1), kPaletteKey) << "BlitTo draws the key colour";
    EXPECT_EQ(PixelAt(dest, 1, 2), 0x1234);
    EXPECT_EQ(PixelAt(dest, 2, 2), kWhite);

    dest.Fill(kBlack);
    // The part holds indices 1 2 over 1 0. Both pixels with index 1 are drawn half white; the key
    // colour and index 0 are skipped, which leaves 10 of 12 pixels black.
    glyph.BlitToKeyed(dest, {1, 0, 2, 2}, {0, 0}, palette, 128);
    EXPECT_EQ(PixelAt(dest, 0, 0), Pack565(15, 31, 15));
    EXPECT_EQ(PixelAt(dest, 1, 0), kBlack) << "the key colour is not drawn";
    EXPECT_EQ(PixelAt(dest, 0, 1), Pack565(15, 31, 15));
    EXPECT_EQ(PixelAt(dest, 1, 1), kBlack);
    EXPECT_EQ(CountPixels(dest, kBlack), 10);

    // Starting above and left of the destination, the visible part is drawn.
    dest.Fill(kBlack);
    glyph.BlitTo(dest, {-1, -1}, palette);
    EXPECT_EQ(PixelAt(dest, 0, 0), kWhite);
    // Only the source pixels (1, 1) and (2, 1) are visible, with indices 1 and 0, so a single
    // pixel is drawn.
    EXPECT_EQ(CountPixels(dest, kBlack), 11);
    glyph.BlitTo(dest, {4, 0}, palette);
    EXPECT_EQ(CountPixels(dest, kBlack), 11) << "wholly outside draws nothing";
}

namespace {

// The rules written plainly, per channel with real division, to check the optimised span loops against.
int32_t FloorBlend(int32_t d, int32_t s, int32_t a, int32_t scale)
{
    // The floor matters when s is below d: for d = 31, s = 0, a = 128 and scale 256 the step is
    // -15.5, floored to -16, giving 15. Plain integer division would cut toward zero and give 16.
    // An arithmetic right shift floors in the same way.
    return d + static_cast<int32_t>(std::floor(static_cast<double>((s - d) * a) / scale));
}

uint16_t Reference(uint16_t d, uint16_t s, int32_t a, int32_t scale)
{
    return Pack565(FloorBlend(Red565(d), Red565(s), a, scale), FloorBlend(Green565(d), Green565(s), a, scale),
                   FloorBlend(Blue565(d), Blue565(s), a, scale));
}

} // namespace

TEST(DrawBlit, SpansFollowThePerChannelRules)
{
    // Each of these colours is combined with all 65536 sources. They include both extremes and
    // colours with only some channels full, which brings out borrows and carries between channels.
    const uint16_t dests[] = {0x0000, 0xFFFF, 0x1234, 0xF81F, 0x07E0, 0x8410, 0x7BEF};
    std::vector<uint16_t> sources(65536);
    // The index is the source colour itself, so the loops below can work out the expected result
    // from s alone.
    for (uint32_t s = 0; s < sources.size(); ++s)
        sources[s] = static_cast<uint16_t>(s);

    for (const uint16_t d : dests) {
        std::vector<uint16_t> out(sources.size(), d);
        BlendSpan4444(out.data(), sources.data(), out.size());
        for (uint32_t s = 0; s < sources.size(); ++s) {
            const uint32_t a = s & 0xF;
            // Moves each 4-bit channel to the top of its RGB565 field: 0xFFFF becomes 0xF79E,
            // which is (30, 60, 30).
            const uint16_t widened =
                static_cast<uint16_t>((s >> 12) << 12 | ((s >> 8) & 0xF) << 7 | ((s >> 4) & 0xF) << 1);
            // Alpha 15 stores the colour as it is. Blended at 15/16, a red of 30 over black would
            // come out as 28.
            const uint16_t want = a == 15 ? widened : Reference(d, widened, static_cast<int32_t>(a), 16);
            ASSERT_EQ(out[s], want) << "4444 source " << s << " over " << d;
        }

        for (const int32_t alpha : {0, 1, 64, 127, 128, 200, 254, 255}) {
            std::fill(out.begin(), out.end(), d);
            BlendSpan(out.data(), sources.data(), static_cast<uint8_t>(alpha), out.size());
            std::vector<uint16_t> colour(16, d);
            BlendSpanColor(colour.data(), 0x9A5C, static_cast<uint8_t>(alpha), colour.size());
            // The last of the 16 pixels is compared, so the fill must have run its full length.
            EXPECT_EQ(colour[15], Reference(d, 0x9A5C, alpha, 256));
            for (uint32_t s = 0; s < sources.size(); ++s) {
                ASSERT_EQ(out[s], Reference(d, sources[s], alpha, 256)) << "source " << s << " alpha " << alpha;
                const int32_t keep = 255 - alpha;
                // The single-pixel rule differs from the span rule: its weights add up to 255 but
                // are divided by 256, so white over white gives 31 * 255 / 256 = 30, where the
                // span blend keeps 31.
                const uint16_t single = Pack565((Red565(d) * keep + Red565(s) * alpha) / 256,
                                                (Green565(d) * keep + Green565(s) * alpha) / 256,
                                                (Blue565(d) * keep + Blue565(s) * alpha) / 256);
                ASSERT_EQ(BlendPixel(d, sources[s], alpha), single);
            }
        }

        // The blends above wrote over the buffer. It must hold d again, as transparent sources are
        // expected to leave it untouched.
        std::fill(out.begin(), out.end(), d);
        CopySpan5551(out.data(), sources.data(), out.size());
        for (uint32_t s = 0; s < sources.size(); ++s) {
            // Bit 0 decides between drawing and skipping. The 5-bit green is doubled to fit six
            // bits, so its lowest bit is 0.
            const uint16_t want = (s & 1) ? Pack565(s >> 11, ((s >> 6) & 0x1F) << 1, (s >> 1) & 0x1F) : d;
            ASSERT_EQ(out[s], want) << "5551 source " << s;
        }
    }
}
