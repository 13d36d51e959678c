// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's relief: its tables, the lights' path, the plasma, and every pixel of a frame against the
// plain formula with the window table.
#include "kdmlib/iDib.h"
#include "screens/iMenuRelief.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixed sequence of numbers 0..32767, so a relief can be made twice alike.
iReliefRandom Sequence(uint32_t seed)
{
    return [state = seed]() mutable {
        state = state * 1103515245u + 12345u;
        return int32_t((state >> 16) & 0x7FFF);
    };
}

std::unique_ptr<iMenuRelief> MakeRelief(const iReliefRandom& random)
{
    auto relief = std::make_unique<iMenuRelief>();
    relief->Init(random);
    return relief;
}

// The window table of 2048 entries: 896 + k holds k for k = 0..255, every other entry 0.
int32_t Window(int32_t k)
{
    EXPECT_GE(k, -896);
    EXPECT_LE(k, 1151);
    return k >= 0 && k < 256 ? k : 0;
}

// The pixel as the plain formula gives it.
uint16_t ReferencePixel(const iMenuRelief& relief, const iMenuRelief::iLights& lights, int32_t x, int32_t y)
{
    const int32_t u = relief.SlopeX(x, y) - lights.lx + x;
    const int32_t v = relief.SlopeY(x, y) - lights.ly + y;
    const int32_t h = relief.BumpMap().GetCells()[y * 322 + x + 1];
    int32_t value[3];
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t brightness = relief.LightSpot(Window(lights.ay[k] + v), Window(lights.ax[k] + u));
        value[k] = relief.Shade(h, brightness);
    }
    return uint16_t(((value[0] & 0xF8) << 8) | ((value[1] & 0xFC) << 3) | (value[2] >> 3));
}

TEST(MenuRelief, TablesHoldTheirWorkedValues)
{
    const auto relief = MakeRelief(Sequence(1));
    EXPECT_EQ(relief->LightSpot(128, 128), 217);
    EXPECT_EQ(relief->LightSpot(128, 178), 74); // d = 100
    EXPECT_EQ(relief->LightSpot(0, 0), 0);
    for (int32_t j = 0; j < 256; ++j) {
        // Row and column 0 lie at d >= 253, so an index the window throws out reads the dark corner.
        EXPECT_EQ(relief->LightSpot(0, j), 0);
        EXPECT_EQ(relief->LightSpot(j, 0), 0);
        EXPECT_EQ(relief->Shade(0, j), 0);
    }
    EXPECT_EQ(relief->LightSpot(128, 255), 0); // d = 254
    EXPECT_EQ(relief->Shade(255, 0), 49);
    EXPECT_EQ(relief->Shade(128, 255), 255);
    EXPECT_EQ(relief->Shade(255, 255), 255);
}

TEST(MenuRelief, LightsFollowTheirPathFromTimeZero)
{
    auto relief = MakeRelief(Sequence(2));
    const iMenuRelief::iLights start = relief->PlaceLights();
    EXPECT_EQ(start.rx, 149);
    EXPECT_EQ(start.ry, 135);
    // At time 0: s1 = sin 1.5, s2 = sin 3.5, s3 = sin 0.6.
    EXPECT_EQ(start.ax, (std::array<int32_t, 3>{43, -14, 22}));
    EXPECT_EQ(start.ay, (std::array<int32_t, 3>{27, -11, 17}));
    iDib surface(iSize(320, 240), iPixelFormat::RGB565);
    relief->Compose(surface);
    relief->Compose(surface);
    EXPECT_FLOAT_EQ(relief->GetTime(), 0.06f);
    EXPECT_NE(relief->PlaceLights().lx, start.lx);
}

TEST(MenuRelief, SameNumbersMakeTheSameReliefAndOthersAnother)
{
    const auto a = MakeRelief(Sequence(7));
    const auto b = MakeRelief(Sequence(7));
    const auto c = MakeRelief(Sequence(8));
    int32_t differ = 0;
    for (int32_t y = 0; y < 242; ++y) {
        for (int32_t x = 0; x < 322; ++x) {
            ASSERT_EQ(a->BumpMap().GetCells()[y * 322 + x], b->BumpMap().GetCells()[y * 322 + x]);
            differ += a->BumpMap().GetCells()[y * 322 + x] != c->BumpMap().GetCells()[y * 322 + x];
        }
    }
    EXPECT_GT(differ, 322 * 242 / 2);
}

TEST(MenuRelief, NoDisplacementGivesAFlatPlasmaOfTheCornerHeight)
{
    // rand() = 16383 displaces nothing: every centre is the corners' mean, 32.
    iGrid2D<uint8_t> grid;
    grid.Init(512, 256);
    FillPlasma(grid, [] { return 16383; });
    for (int32_t i = 0; i < 512 * 256; ++i) {
        ASSERT_EQ(grid.GetCells()[i], 32) << i;
    }
}

TEST(MenuRelief, PlasmaTakesOneNumberPerCellInRecursionOrder)
{
    // A 4 x 2 grid has cells of 4 x 2, 2 x 1 and then pixels: 1 + 4 numbers, the first for the whole grid.
    iGrid2D<uint8_t> grid;
    grid.Init(4, 2);
    int32_t drawn = 0;
    FillPlasma(grid, [&drawn] {
        ++drawn;
        return 32767;
    });
    EXPECT_EQ(drawn, 5);
}

TEST(MenuRelief, FlatReliefLightsEachSpotWhereItsLightStands)
{
    const auto relief = MakeRelief([] { return 16383; });
    iDib surface(iSize(320, 240), iPixelFormat::RGB565);
    const iMenuRelief::iLights lights = relief->PlaceLights();
    relief->Compose(surface);
    // The red light's spot is brightest at (Lx - ax, Ly - ay) on flat ground.
    const iPoint brightest(lights.lx - lights.ax[0], lights.ly - lights.ay[0]);
    ASSERT_TRUE(surface.GetRect().Contains(brightest));
    const uint16_t top = *surface.GetPtr(brightest) >> 11;
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            ASSERT_LE(*surface.GetPtr(iPoint(x, y)) >> 11, top);
        }
    }
    EXPECT_EQ(top, relief->Shade(32, 217) >> 3);
}

TEST(MenuRelief, EveryPixelOfSeveralFramesFollowsThePlainFormula)
{
    auto relief = MakeRelief(Sequence(3));
    iDib surface(iSize(320, 240), iPixelFormat::RGB565);
    for (int32_t frame = 0; frame < 200; ++frame) {
        const iMenuRelief::iLights lights = relief->PlaceLights();
        relief->Compose(surface);
        if (frame % 40 != 0) {
            continue;
        }
        for (int32_t y = 0; y < 240; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                ASSERT_EQ(*surface.GetPtr(iPoint(x, y)), ReferencePixel(*relief, lights, x, y))
                    << "frame " << frame << " at " << x << "," << y;
            }
        }
    }
}

TEST(MenuRelief, SmallerSurfaceGetsItsPartOnly)
{
    auto relief = MakeRelief(Sequence(4));
    iDib full(iSize(320, 240), iPixelFormat::RGB565);
    iDib small(iSize(100, 50), iPixelFormat::RGB565);
    auto twin = MakeRelief(Sequence(4));
    relief->Compose(full);
    twin->Compose(small);
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            ASSERT_EQ(*small.GetPtr(iPoint(x, y)), *full.GetPtr(iPoint(x, y)));
        }
    }
}

} // namespace
