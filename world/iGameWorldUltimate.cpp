// SPDX-License-Identifier: GPL-3.0-or-later
// The score of a won game, free land, digging and the ultimate artifact's cell.
#include "world/iGameWorld.h"

#include "shell/RandomUpTo.h"
#include "world/iGameData.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Works out the score of a won game and handles the buried artifact: choosing its cell, testing
// cells for free land and digging. PlaceUltimateArt settles m_ultimateCell with the help of
// IsFreeLand. Dig compares the dug cell with it and sets m_ultimateFound, after which
// PlaceUltimateArt returns false and places nothing. A cell of (-1, -1) means that none is set.
constexpr int32_t cSizeFactor[MAP_SIZE_CLASSES] = {120, 100, 80, 60};
constexpr int32_t cDifficultyFactor[] = {70, 100, 120, 140, 160};

// The dug-hole picture by the highest corner terrain; water has none.
constexpr uint16_t cNoHole = 0xFFFF;
constexpr uint16_t cHoleSprite[TERRAIN_COUNT] = {cNoHole, 817, 818, 818, 818, 819, 820, 821, 818, 821};

// The random search for the artifact's cell gives up after this many tries and scans the area instead.
constexpr int32_t cUltimateTries = 1000;
// The artifact lies at least this far from every edge of the map.
constexpr int32_t cUltimateMargin = 8;

} // namespace

// On size class 0, day 50 costs 120 * 50 / 100 = 60 of the 200 points; at difficulty index 4 the
// remaining 140 become 160 * 140 / 100 = 224. A very long game scores 0, not less.
int32_t iGameWorld::CalcScore() const
{
    const int32_t a = 200 - cSizeFactor[m_sizeClass] * m_day / 100;
    return a < 1 ? 0 : cDifficultyFactor[m_difficulty] * a / 100;
}

bool iGameWorld::IsFreeLand(const iPoint& cell) const
{
    if (!IsValidPos(cell.x, cell.y)) {
        return false;
    }
    const uint32_t word = At(cell.x, cell.y);
    for (int32_t corner = 0; corner < 4; ++corner) {
        // Terrain 0 is water, so one water corner is enough to rule the cell out.
        if (CellCorner(word, corner) == 0) {
            return false;
        }
    }
    if (m_passMap.At(cell.x, cell.y) <= 0 || CellDecoration(word) != cNoDecoration) {
        return false;
    }
    const iRootObj* obj = m_objLayer.At(cell.x, cell.y);
    if (!obj) {
        return true;
    }
    if (const iHero* hero = DynamicCast<iHero>(obj)) {
        // A hero in the open leaves the cell free; one standing in a construction does not.
        return hero->GetStandingIn() == nullptr;
    }
    return IsDynamicObject(*obj);
}

bool iGameWorld::Dig(const iPoint& cell)
{
    uint32_t& word = At(cell.x, cell.y);
    // Corners 1, 1, 4 and 2 give 4 as the highest, and so sprite 818.
    const int32_t highest =
        std::max({CellCorner(word, 0), CellCorner(word, 1), CellCorner(word, 2), CellCorner(word, 3)});
    const uint16_t sprite = cHoleSprite[highest];
    const int32_t avatar = sprite == cNoHole ? -1 : m_data.FindAvatarBySprite(sprite);
    const uint16_t decoration = avatar < 0 ? cNoDecoration : static_cast<uint16_t>(avatar);
    // The decoration is the upper half of the word; the lower 16 bits are kept. An earlier
    // decoration is lost even when there is no hole picture to put in its place.
    word = (word & 0xFFFF) | uint32_t{decoration} << 16;
    if (cell == m_ultimateCell) {
        m_ultimateFound = 1;
        return true;
    }
    return false;
}

bool iGameWorld::PlaceUltimateArt()
{
    if (m_ultimateFound) {
        return false;
    }
    const iPoint none{-1, -1};
    // Radius 0 with a cell set is an exact place, accepted without a free-land test.
    if (m_ultimateRadius == 0 && m_ultimateCell != none) {
        return true;
    }
    iRect area(cUltimateMargin, cUltimateMargin, GetWidth() - 2 * cUltimateMargin + 1,
               GetHeight() - 2 * cUltimateMargin + 1);
    if (m_ultimateCell != none) {
        const int32_t r = m_ultimateRadius;
        // With cell x 10 and radius 3 the square covers x 7 to 13, which the margin of 8 cuts to 8
        // to 13. If the square and the area do not overlap, the whole area is searched.
        const iRect square(m_ultimateCell.x - r, m_ultimateCell.y - r, 2 * r + 1, 2 * r + 1);
        const int32_t x1 = std::max(area.x, square.x);
        const int32_t y1 = std::max(area.y, square.y);
        const int32_t x2 = std::min(area.x + area.w, square.x + square.w);
        const int32_t y2 = std::min(area.y + area.h, square.y + square.h);
        if (x1 < x2 && y1 < y2) {
            area = iRect(x1, y1, x2 - x1, y2 - y1);
        }
    }
    m_ultimateCell = none;
    if (area.w <= 0 || area.h <= 0) {
        return true; // a map too small for the margins holds no artifact
    }
    for (int32_t t = 0; t < cUltimateTries; ++t) {
        const int32_t x = area.x + RandomUpTo(m_random, area.w);
        const int32_t y = area.y + RandomUpTo(m_random, area.h);
        if (IsFreeLand({x, y})) {
            m_ultimateCell = {x, y};
            return true;
        }
    }
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            if (IsFreeLand({x, y})) {
                m_ultimateCell = {x, y};
                return true;
            }
        }
    }
    // True here means that no free cell was found; m_ultimateCell stays (-1, -1).
    return true;
}
