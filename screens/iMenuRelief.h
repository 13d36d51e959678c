// SPDX-License-Identifier: GPL-3.0-or-later
// iMenuRelief: the main menu's moving background, a random plasma relief lit by a red, a green and a blue
// light that wander over it.
#pragma once

#include "shell/iGrid2D.h"

#include <array>
#include <cstdint>
#include <functional>

class iDib;

// Random numbers of the relief: 0 to 32767, like the C library's rand(), which the game never seeds.
using iReliefRandom = std::function<int32_t()>;

// Fills the grid with plasma heights, corners 32, from the random numbers in the order of the recursion.
void FillPlasma(iGrid2D<uint8_t>& grid, const iReliefRandom& random);

// Every table is built once by Init; a frame is then table lookups alone, only the lights' places being
// computed anew. The tables live inside the object (about 500 KB), so it belongs on the heap.
class iMenuRelief
{
public:
    static constexpr int32_t cWidth = 320;
    static constexpr int32_t cHeight = 240;

    iMenuRelief() = default;
    iMenuRelief(const iMenuRelief&) = delete;
    iMenuRelief& operator=(const iMenuRelief&) = delete;

    // The plasma and its slopes, the light spot and the shade table, and the lights' centre.
    void Init(const iReliefRandom& random = DefaultRandom);
    // Writes the picture of the moment into the surface from its top left corner (clipped to the surface) and
    // moves the time on by one step.
    void Compose(iDib& surface);

    // Where the lights stand at the current time: the centre and radii of their path, and each light's offset.
    struct iLights
    {
        int32_t lx, ly;
        int32_t rx, ry;
        std::array<int32_t, 3> ax, ay; // red, green, blue
    };
    iLights PlaceLights() const;

    float GetTime() const { return m_time; }
    const iGrid2D<uint8_t>& BumpMap() const { return m_bumpMap; }
    uint8_t LightSpot(int32_t row, int32_t column) const { return m_lightMap[row * 256 + column]; }
    uint8_t Shade(int32_t height, int32_t brightness) const { return m_shade[height * 256 + brightness]; }
    uint8_t SlopeX(int32_t x, int32_t y) const { return uint8_t(m_across[y * cWidth + x] - x); }
    uint8_t SlopeY(int32_t x, int32_t y) const { return m_slopeY[y * cWidth + x]; }

    static int32_t DefaultRandom();

private:
    void BuildBumpMap(const iReliefRandom& random);
    void BuildLightMap();
    void BuildShadeTable();
    void ComposeRow(uint16_t* row, int32_t y, int32_t width, const iLights& lights) const;

    iGrid2D<uint8_t> m_bumpMap; // 322 x 242 heights
    // Per screen pixel, the relief's slope across plus the pixel's column, and its slope down; both slopes are
    // biased by 128.
    std::array<uint16_t, cWidth * cHeight> m_across{};
    std::array<uint8_t, cWidth * cHeight> m_slopeY{};
    // Per screen pixel, where the row of its height begins in the shade table.
    std::array<uint16_t, cWidth * cHeight> m_shadeRow{};
    std::array<uint8_t, 256 * 256> m_lightMap{};
    std::array<uint8_t, 256 * 256> m_shade{};
    int32_t m_cx = 0, m_cy = 0; // the lights' centre
    float m_time = 0.0f;
};
