// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces that both drawings of the adventure map share: where a cell's sprites stand, the walk over the
// cells of a picture, terrain tiles, decorations, constructions, heroes and the fog of war.
#pragma once

#include "kdmlib/iGeometry.h"
#include "screens/MapGeometry.h"

#include <cstdint>

class iDib;
class iFogMap;
class iGameWorld;
class iHero;
class iObjTemplate;
class iRootObj;
class iSpriteDrawList;

// Sprite ids of the map.
namespace mapspr {
inline constexpr uint32_t TerrainBase = 192;    // + 4 x terrain + variant
inline constexpr uint32_t CornerMaskBase = 231; // + corner set 1-14
inline constexpr uint32_t DiamondMask = 246;
inline constexpr uint32_t WaterBase = 245; // + the corners that hold land
inline constexpr uint32_t FogBase = 259;   // + corner set 1-15
inline constexpr uint32_t Grid = 172;
inline constexpr uint32_t FlagBase = 148;       // + player: heroes facing 0-3, and constructions
inline constexpr uint32_t FlagTurnedBase = 154; // + player: heroes facing 4-7
inline constexpr uint32_t HeroBase = 275;       // + 72 x class + 9 x direction + frame
inline constexpr uint32_t RouteToday = 707;     // + step kind at the destination
inline constexpr uint32_t RouteLater = 713;
inline constexpr uint32_t MarkerToday = 719;
inline constexpr uint32_t MarkerLater = 720;
inline constexpr uint32_t MarkerUnreachable = 721;
inline constexpr uint32_t OffMap = 843;
inline constexpr uint32_t GuardBase = 844; // + creature type
} // namespace mapspr

// The anchor of cell (0, 0) in some picture; every other cell's anchor follows from it.
struct iMapProjection
{
    iPoint base;

    iPoint Anchor(const iPoint& cell) const
    {
        return base + iPoint((cell.x - cell.y) * cHalfTileWidth, (cell.x + cell.y) * cHalfTileHeight);
    }
};

// The projection of a picture whose top-left pixel is at viewPos and which shows the map from the origin.
iMapProjection MakeProjection(int32_t mapWidth, const iPoint& origin, const iPoint& viewPos);

// Cells of a picture, walked in half-rows: each half-row has `cells` cells going right ((c + 1, r - 1) each),
// and the next half-row starts 10 pixels lower, at (c, r + 1) after an even half-row and (c + 1, r) after an
// odd one.
template <class Visit> void ForEachHalfRowCell(iPoint start, int32_t halfRows, int32_t cells, Visit&& visit)
{
    for (int32_t row = 0; row < halfRows; ++row) {
        iPoint cell = start;
        for (int32_t i = 0; i < cells; ++i) {
            visit(cell);
            cell.x += 1;
            cell.y -= 1;
        }
        start += (row & 1) == 0 ? iPoint(0, 1) : iPoint(1, 0);
    }
}

// The terrain tile of the cell at the anchor: the lowest corner terrain as the base, the others through
// their corner masks; water carries the beach of its land corners.
void DrawTerrainTile(iDib& surface, const iGameWorld& world, const iPoint& cell, const iPoint& anchor);

// The cell's decoration (an avatar, or with withPaths a road or river) into the list at the cell's key.
void AddDecoration(iSpriteDrawList& list, const iGameWorld& world, const iPoint& cell, const iPoint& anchor,
                   bool withPaths);

// Every avatar of a construction's template at its sub-cell; with an owner (not -1) the owner's flags at
// the avatars' flag points of each sub-cell the fog does not hide, at the sub-cell's key or, when flagKey
// is not -1, at that key.
void AddConstruction(iSpriteDrawList& list, const iGameWorld& world, const iObjTemplate& tmpl, const iPoint& cell,
                     const iMapProjection& projection, int32_t owner, const iFogMap* fog, int32_t flagKey = -1);

// The hero's figure for a walk frame (0 standing) and its flag's position for a figure at pos.
uint32_t HeroSprite(const iHero& hero, int32_t frame = 0);
uint32_t HeroFlagSprite(const iHero& hero);
iPoint HeroFlagPos(const iHero& hero, int32_t frame, const iPoint& pos);
// A standing hero at its anchor; the selected hero again on top of everything, half transparent, with its
// flag.
void AddStandingHero(iSpriteDrawList& list, const iHero& hero, const iPoint& anchor, bool selected);

// The fog of the cell at the anchor: the dimmed part of what is out of sight, then black over what was never
// seen.
void DrawFogCell(iDib& surface, const iFogMap& fog, const iPoint& cell, const iPoint& anchor);
// The fog map reaches 16 cells beyond every edge of the map.
bool IsInFogMap(const iGameWorld& world, const iPoint& cell);

class iMapItem;
// The object as a pick-up item of any of the eight kinds, or null.
const iMapItem* AsMapItem(const iRootObj* obj);
