// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's lit plasma relief.
#include "screens/iMenuRelief.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t cPlasmaWidth = 512;
constexpr int32_t cPlasmaHeight = 256;
constexpr int32_t cBumpWidth = iMenuRelief::cWidth + 2;
constexpr int32_t cBumpHeight = iMenuRelief::cHeight + 2;
constexpr float cTimeStep = 0.03f; // the lights' time a frame moves on

// The light formulas work in single precision on double-precision sines, cosines and powers.
float Cos(double a)
{
    return float(std::cos(a));
}
float Sin(double a)
{
    return float(std::sin(a));
}
float Pow(float a, double b)
{
    return float(std::pow(double(a), b));
}

// One cell of the plasma in 8.8 fixed point (256 = one pixel) with its four corner heights (top left, top
// right, bottom right, bottom left): a displaced centre and plain edge midpoints, then the four quarters.
void PlasmaCell(iGrid2D<uint8_t>& grid, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c0, int32_t c1, int32_t c2,
                int32_t c3, const iReliefRandom& random)
{
    if (w < 512 && h < 512) {
        grid.At(x >> 8, y >> 8) = uint8_t((c0 + c1 + c2 + c3) >> 2);
        return;
    }
    const int32_t hw = w >> 1;
    const int32_t hh = h >> 1;
    const int64_t s = hw + hh;
    const int64_t g = grid.GetWidth();
    // The displacement shrinks with the cell: its amplitude is negative, which only mirrors the noise.
    const int64_t q = 65536 / std::max<uint32_t>(IntSqrt(uint32_t((s << 8) / g)), 1);
    const int64_t amplitude = ((256 - q) * s * 3 / (2 * g)) / 256;
    const int64_t displacement = (int64_t(random() - 16383) * amplitude) / 32767;
    const int32_t m = std::clamp(int32_t(displacement) + ((c0 + c1 + c2 + c3) >> 2), 0, 255);
    const int32_t t = (c0 + c1) >> 1;
    const int32_t r = (c1 + c2) >> 1;
    const int32_t b = (c2 + c3) >> 1;
    const int32_t l = (c0 + c3) >> 1;
    PlasmaCell(grid, x, y, hw, hh, c0, t, m, l, random);
    PlasmaCell(grid, x + hw, y, hw, hh, t, c1, r, m, random);
    PlasmaCell(grid, x + hw, y + hh, hw, hh, m, r, c2, b, random);
    PlasmaCell(grid, x, y + hh, hw, hh, l, m, b, c3, random);
}

} // namespace

void FillPlasma(iGrid2D<uint8_t>& grid, const iReliefRandom& random)
{
    PlasmaCell(grid, 0, 0, grid.GetWidth() << 8, grid.GetHeight() << 8, 32, 32, 32, 32, random);
}

int32_t iMenuRelief::DefaultRandom()
{
    return std::rand() % 32768;
}

void iMenuRelief::Init(const iReliefRandom& random)
{
    m_time = 0.0f;
    BuildBumpMap(random);
    BuildLightMap();
    BuildShadeTable();
    m_cx = random() % 20 + 80;
    m_cy = random() % 20 + 90;
}

void iMenuRelief::BuildBumpMap(const iReliefRandom& random)
{
    iGrid2D<uint8_t> plasma;
    plasma.Init(cPlasmaWidth, cPlasmaHeight);
    FillPlasma(plasma, random);
    m_bumpMap.Init(cBumpWidth, cBumpHeight);
    for (int32_t y = 0; y < cBumpHeight; ++y) {
        std::copy_n(&plasma.At(0, y), cBumpWidth, &m_bumpMap.At(0, y));
    }
    for (int32_t y = 0; y < cHeight; ++y) {
        for (int32_t x = 0; x < cWidth; ++x) {
            const int32_t g = m_bumpMap.At(x, y);
            m_across[y * cWidth + x] = uint16_t(std::clamp(g - m_bumpMap.At(x + 2, y) + 128, 0, 255) + x);
            m_shadeRow[y * cWidth + x] = uint16_t(m_bumpMap.At(x + 1, y) * 256);
            m_slopeY[y * cWidth + x] = uint8_t(std::clamp(g - m_bumpMap.At(x, y + 2) + 128, 0, 255));
        }
    }
}

void iMenuRelief::BuildLightMap()
{
    for (int32_t i = 0; i < 256; ++i) {
        for (int32_t j = 0; j < 256; ++j) {
            const int32_t d = int32_t(IntSqrt(uint32_t((2 * i - 256) * (2 * i - 256) + (2 * j - 256) * (2 * j - 256))));
            const int32_t a = std::max(255 - d, 0);
            int32_t b = a;
            for (int32_t k = 0; k < 4; ++k) {
                b = (b * a) >> 8;
            }
            m_lightMap[i * 256 + j] = uint8_t(std::min(((a + b) * 110) >> 8, 255));
        }
    }
}

void iMenuRelief::BuildShadeTable()
{
    for (int32_t j = 0; j < 256; ++j) {
        const int32_t w = int32_t(std::floor(16.0 * std::pow(double(j), 1.3)));
        for (int32_t h = 0; h < 256; ++h) {
            m_shade[h * 256 + j] = uint8_t(std::min((50 * h + ((h * w) >> 4)) >> 8, 255));
        }
    }
}

iMenuRelief::iLights iMenuRelief::PlaceLights() const
{
    const double t = double(m_time * 0.6f);
    iLights lights{};
    lights.rx = int32_t(Pow((Cos(0.4 * t + 0.14) + 1.0f) * 0.5f, 0.7) * 60.0f + 90.0f);
    lights.ry = int32_t(Pow((Sin(0.6 * t + 0.28) + 1.0f) * 0.5f, 0.7) * 48.0f + 100.0f);
    lights.lx = int32_t(float(lights.rx) * Cos(0.9 * t + 1.14) + float(m_cx));
    lights.ly = int32_t(float(lights.ry) * Sin(1.2 * t + 0.34) + float(m_cy));
    const float s1 = Sin((t + 1.0) * 1.5);
    const float s2 = Sin(2.2 * t + 3.5);
    const float s3 = Sin(1.2 * t + 0.6);
    lights.ax = {int32_t(s1 * 44.0f), int32_t(s2 * 42.0f), int32_t(s3 * 39.0f)};
    lights.ay = {int32_t(s1 * 28.0f), int32_t(s2 * 32.0f), int32_t(s3 * 31.0f)};
    return lights;
}

void iMenuRelief::Compose(iDib& surface)
{
    const iLights lights = PlaceLights();
    const int32_t width = std::min(surface.GetWidth(), cWidth);
    const int32_t height = std::min(surface.GetHeight(), cHeight);
    for (int32_t y = 0; y < height; ++y) {
        ComposeRow(surface.GetPtr(iPoint(0, y)), y, width, lights);
    }
    m_time += cTimeStep;
}

// A light's spot lies at the window's centre where (slope + offset + pixel - light centre) is 128 on both axes,
// so the slopes bend each light's spot over the relief. The window maps an index outside the spot's map to its
// row or column 0, which is dark all along: so one test of both indices together gives the same brightness.
// The indices of a row are worked out first, eight pixels at a time in vector lanes, then looked up.
void iMenuRelief::ComposeRow(uint16_t* row, int32_t y, int32_t width, const iLights& lights) const
{
    const uint16_t* across = &m_across[y * cWidth];
    const uint8_t* down = &m_slopeY[y * cWidth];
    std::array<std::array<uint16_t, cWidth>, 3> spotIndex;
    for (int32_t k = 0; k < 3; ++k) {
        // In 16 bits an index below 0 wraps to one above 255, which the test of the high byte catches.
        const uint16_t column = uint16_t(lights.ax[k] - lights.lx);
        const uint16_t line = uint16_t(lights.ay[k] - lights.ly + y);
        uint16_t* index = spotIndex[k].data();
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t c = uint16_t(across[x] + column);
            const uint16_t r = uint16_t(down[x] + line);
            index[x] = uint16_t(r | c) & 0xFF00 ? 0 : uint16_t(r << 8 | c);
        }
    }
    const uint16_t* shadeRows = &m_shadeRow[y * cWidth];
    const uint8_t* spot = m_lightMap.data();
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t* shade = &m_shade[shadeRows[x]];
        const uint32_t red = shade[spot[spotIndex[0][x]]];
        const uint32_t green = shade[spot[spotIndex[1][x]]];
        const uint32_t blue = shade[spot[spotIndex[2][x]]];
        row[x] = uint16_t((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
    }
}
