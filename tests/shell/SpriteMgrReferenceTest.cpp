// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of drawing a sprite, at every offset across every edge of the surface, against a plain
// pixel-by-pixel rendering of the same rule (the sanitizers watch that nothing lands outside the surface).
#include "SpriteTestFiles.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace SpriteTest;

namespace {

// A surface whose rows are no whole number of 16-byte moves long, one whose rows are 16-byte but not 32-byte
// moves long, and one whose rows are both, on which row copies choose their moves once per blit.
constexpr iSize cSurfaces[] = {{23, 13}, {72, 11}, {96, 9}};
constexpr iPoint cOrigin{-2, 3};

// A sprite's picture as the test made it: pixels and where they show.
struct Shape
{
    int32_t w = 0, h = 0;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> opaque;

    bool Opaque(int32_t x, int32_t y) const { return opaque[static_cast<size_t>(y * w + x)] != 0; }
    uint16_t Pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

// Sizes that give runs of every length class the blitters treat apart (1, 2-3, 4-7, 8-15, 16 and more, more
// than a run holds), solid rows of every number of moves up to 64 pixels, and shapes from solid to single
// scattered pixels.
std::vector<Shape> Shapes()
{
    struct Size
    {
        int32_t w, h;
        int pattern;
    };
    const Size sizes[] = {{1, 1, 0},  {2, 3, 1},  {5, 4, 2},   {9, 5, 0},  {17, 6, 3},
                          {33, 3, 1}, {40, 7, 2}, {300, 2, 3}, {30, 4, 0}, {61, 3, 0}};
    std::vector<Shape> shapes;
    uint32_t seed = 12345;
    for (const Size& s : sizes) {
        Shape shape;
        shape.w = s.w;
        shape.h = s.h;
        for (int32_t y = 0; y < s.h; ++y) {
            for (int32_t x = 0; x < s.w; ++x) {
                seed = seed * 1103515245u + 12345u;
                const uint32_t r = seed >> 16;
                bool opaque = true;
                switch (s.pattern) {
                case 1: // every pixel but a few
                    opaque = r % 7 != 0;
                    break;
                case 2: // runs and gaps of random lengths
                    opaque = (x / (1 + static_cast<int32_t>(r % 3)) + y) % 3 != 0;
                    break;
                case 3: // an ellipse with a ragged edge
                {
                    const int32_t dx = 2 * x + 1 - s.w, dy = 2 * y + 1 - s.h;
                    opaque =
                        dx * dx * s.h * s.h + dy * dy * s.w * s.w < (s.w * s.h) * (s.w * s.h) * (9 + int(r % 3)) / 10;
                    break;
                }
                default:
                    break;
                }
                shape.pixels.push_back(static_cast<uint16_t>(r * 2654435761u >> 8));
                shape.opaque.push_back(opaque);
            }
        }
        shapes.push_back(shape);
    }
    return shapes;
}

// Blend rule of the sprite manager: d + floor((s - d) x a / 64) per channel, worked channel by channel.
uint16_t Blend(uint16_t d, uint16_t s, uint32_t a)
{
    const auto mix = [a](uint32_t dc, uint32_t sc) { return (dc * (64 - a) + sc * a) >> 6; };
    return static_cast<uint16_t>(mix(d >> 11, s >> 11) << 11 | mix(d >> 5 & 63, s >> 5 & 63) << 5 |
                                 mix(d & 31, s & 31));
}
uint16_t Halve(uint16_t d)
{
    return static_cast<uint16_t>((d >> 1) & 0x7BEF);
}
uint16_t Shade(uint16_t d)
{
    const uint16_t h = Halve(d);
    return static_cast<uint16_t>(h + Halve(h));
}

class SpriteReference : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_shapes = Shapes();
        std::vector<Entry> entries;
        // Per shape: coded, raw with the same pixels, and a coded mask (its origin must not matter).
        for (const Shape& s : m_shapes) {
            const auto w = static_cast<uint16_t>(s.w), h = static_cast<uint16_t>(s.h);
            entries.push_back({{SpriteFile::cFlagCoded, 0, w, h, cOrigin.x, cOrigin.y},
                               SpriteFile::EncodeCoded(w, h, s.pixels.data(), s.opaque.data())});
            entries.push_back(SpriteTest::Raw(w, h, s.pixels, cOrigin.x, cOrigin.y));
            entries.push_back({{SpriteFile::cFlagCoded, 0, w, h, 5, -7},
                               SpriteFile::EncodeCoded(w, h, s.pixels.data(), s.opaque.data())});
        }
        const std::string path = WriteTemp("reference.gfx", Bytes(entries));
        ASSERT_TRUE(m_mgr.OpenBank(0, iString::FromUtf8(path), iSpriteBank::Read));
    }

    static uint32_t CodedId(size_t shape) { return static_cast<uint32_t>(3 * shape); }
    static uint32_t RawId(size_t shape) { return static_cast<uint32_t>(3 * shape + 1); }
    static uint32_t MaskId(size_t shape) { return static_cast<uint32_t>(3 * shape + 2); }

    // A surface of varied pixels, so that every blend shows.
    static iDib Background(const iSize& size)
    {
        iDib dib(size, iPixelFormat::RGB565);
        for (uint32_t i = 0; i < dib.GetPixelCount(); ++i) {
            dib.GetPtr()[i] = static_cast<uint16_t>(i * 40503u + 0x1234u);
        }
        return dib;
    }

    // For every position of the shape from wholly off the left and top to wholly off the right and bottom of
    // each surface: draw(surface, pos) must give what expect(surface, pos) gives, pixel by pixel.
    void CheckEveryOffset(const char* what, size_t shape, const std::function<void(iDib&, iPoint)>& draw,
                          const std::function<void(iDib&, iPoint)>& expect)
    {
        const Shape& s = m_shapes[shape];
        for (const iSize& size : cSurfaces) {
            const iDib background = Background(size);
            iDib got = background, want = background;
            int failures = 0;
            for (int32_t y = -s.h - 4; y <= size.h + 4; ++y) {
                for (int32_t x = -s.w - 4; x <= size.w + 4 && failures < 3; ++x) {
                    std::copy(background.GetPtr(), background.GetPtr() + background.GetPixelCount(), got.GetPtr());
                    std::copy(background.GetPtr(), background.GetPtr() + background.GetPixelCount(), want.GetPtr());
                    draw(got, {x, y});
                    expect(want, {x, y});
                    if (!std::equal(got.GetPtr(), got.GetPtr() + got.GetPixelCount(), want.GetPtr())) {
                        ADD_FAILURE() << what << " of a " << s.w << " x " << s.h << " sprite at " << x << "," << y
                                      << " on a surface " << size.w << " wide";
                        ++failures;
                    }
                }
            }
        }
    }

    // Applies op(pixel, x, y) at every opaque (or every, for raw) pixel of the part of the shape, the part's
    // top-left drawn at `at`, inside the surface.
    template <class Op> static void ForEachPixel(const Shape& s, bool raw, iRect part, iPoint at, iDib& dib, Op op)
    {
        for (int32_t y = std::max(part.y, 0); y < std::min(part.y + part.h, s.h); ++y) {
            for (int32_t x = std::max(part.x, 0); x < std::min(part.x + part.w, s.w); ++x) {
                const iPoint p{at.x + x - part.x, at.y + y - part.y};
                if ((raw || s.Opaque(x, y)) && p.x >= 0 && p.y >= 0 && p.x < dib.GetWidth() && p.y < dib.GetHeight()) {
                    uint16_t* d = dib.GetPtr(p);
                    *d = op(*d, x, y);
                }
            }
        }
    }

    std::vector<Shape> m_shapes;
    iSpriteMgr m_mgr;
};

TEST_F(SpriteReference, PlainAndPartDrawsCopyTheOpaquePixels)
{
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& s = m_shapes[i];
        const iRect whole{0, 0, s.w, s.h};
        for (bool raw : {false, true}) {
            const uint32_t id = raw ? RawId(i) : CodedId(i);
            const char* what = raw ? "raw draw" : "coded draw";
            CheckEveryOffset(
                what, i, [&](iDib& d, iPoint p) { m_mgr.Draw(id, d, p); },
                [&](iDib& d, iPoint p) {
                    ForEachPixel(s, raw, whole, p + cOrigin, d,
                                 [&](uint16_t, int32_t x, int32_t y) { return s.Pixel(x, y); });
                });
            // A part that starts inside the sprite and one that reaches outside it on the top and left.
            for (const iRect& part : {iRect{1, 1, s.w - 1, s.h}, iRect{-2, -1, s.w, s.h - 1}}) {
                CheckEveryOffset(
                    raw ? "raw part" : "coded part", i, [&](iDib& d, iPoint p) { m_mgr.DrawPart(id, d, part, p); },
                    [&](iDib& d, iPoint p) {
                        ForEachPixel(s, raw, part, p + cOrigin, d,
                                     [&](uint16_t, int32_t x, int32_t y) { return s.Pixel(x, y); });
                    });
            }
        }
    }
}

TEST_F(SpriteReference, AlphaBlendsTheOpaquePixels)
{
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& s = m_shapes[i];
        for (uint32_t alpha : {1u, 17u, 32u, 63u}) {
            CheckEveryOffset(
                "alpha draw", i, [&](iDib& d, iPoint p) { m_mgr.DrawAlpha(CodedId(i), d, p, alpha); },
                [&](iDib& d, iPoint p) {
                    ForEachPixel(s, false, {0, 0, s.w, s.h}, p + cOrigin, d, [&](uint16_t under, int32_t x, int32_t y) {
                        return Blend(under, s.Pixel(x, y), alpha);
                    });
                });
        }
    }
}

TEST_F(SpriteReference, ShadeAndDropShadowDarkenUnderTheOpaquePixels)
{
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& s = m_shapes[i];
        const iRect whole{0, 0, s.w, s.h};
        CheckEveryOffset(
            "shade", i, [&](iDib& d, iPoint p) { m_mgr.DrawEffect(CodedId(i), d, p, iSpriteMgr::EffectShade); },
            [&](iDib& d, iPoint p) {
                ForEachPixel(s, false, whole, p + cOrigin, d,
                             [](uint16_t under, int32_t, int32_t) { return Shade(under); });
            });
        CheckEveryOffset(
            "drop shadow", i,
            [&](iDib& d, iPoint p) { m_mgr.DrawEffect(CodedId(i), d, p, iSpriteMgr::EffectDropShadow); },
            [&](iDib& d, iPoint p) {
                ForEachPixel(s, false, whole, p + cOrigin + iPoint{-1, 2}, d,
                             [](uint16_t under, int32_t, int32_t) { return Halve(under); });
            });
    }
}

TEST_F(SpriteReference, CastShadowHalvesEverySecondRowLeaningLeft)
{
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& s = m_shapes[i];
        CheckEveryOffset(
            "cast shadow", i,
            [&](iDib& d, iPoint p) { m_mgr.DrawEffect(CodedId(i), d, p, iSpriteMgr::EffectCastShadow); },
            [&](iDib& d, iPoint p) {
                const iPoint at = p + cOrigin;
                const int32_t g = (s.h + 1) >> 1;
                if (at.x + s.w - 1 <= 0 || at.y + s.h - 1 <= 0) {
                    return; // wholly off the top or left edge: nothing, whatever would still show
                }
                for (int32_t row = 0; row < s.h; row += 2) {
                    const int32_t k = row >> 1;
                    const iPoint shifted{at.x - g + k, at.y + s.h - 1 - g + k};
                    ForEachPixel(s, false, {0, row, s.w, 1}, shifted, d,
                                 [](uint16_t under, int32_t, int32_t) { return Halve(under); });
                }
            });
    }
}

TEST_F(SpriteReference, MaskedDrawCopiesThePictureWhereTheMaskShows)
{
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& s = m_shapes[i];
        CheckEveryOffset(
            "masked draw", i, [&](iDib& d, iPoint p) { m_mgr.DrawMasked(RawId(i), MaskId(i), d, p); },
            [&](iDib& d, iPoint p) {
                ForEachPixel(s, false, {0, 0, s.w, s.h}, p + cOrigin, d,
                             [&](uint16_t, int32_t x, int32_t y) { return s.Pixel(x, y); });
            });
    }
}

} // namespace
