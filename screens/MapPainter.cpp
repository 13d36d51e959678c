// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of the map drawings.
#include "screens/MapPainter.h"

#include "screens/iSpriteDrawList.h"
#include "shell/HashCell.h"
#include "shell/iSpriteMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iObjTemplate.h"

#include <array>

namespace {

// Offsets of a hero's flag by direction and walk frame, from the figure's position less (5, 40).
constexpr std::array<std::array<iPoint, 9>, 8> cFlagOffsets = {{
    {{{4, 7}, {4, 5}, {4, 4}, {4, 5}, {4, 7}, {4, 6}, {4, 4}, {4, 5}, {4, 6}}},
    {{{8, 7}, {9, 7}, {8, 7}, {9, 8}, {10, 8}, {10, 7}, {9, 7}, {8, 7}, {7, 7}}},
    {{{11, 8}, {12, 8}, {11, 8}, {10, 8}, {10, 9}, {9, 9}, {10, 8}, {11, 8}, {10, 8}}},
    {{{13, 7}, {14, 7}, {13, 8}, {11, 9}, {13, 9}, {14, 10}, {14, 9}, {14, 8}, {12, 7}}},
    {{{32, 8}, {32, 9}, {32, 10}, {32, 8}, {32, 9}, {32, 10}, {32, 11}, {32, 8}, {32, 9}}},
    {{{20, 7}, {19, 7}, {20, 8}, {19, 9}, {20, 9}, {19, 10}, {19, 9}, {19, 8}, {22, 7}}},
    {{{22, 8}, {21, 8}, {22, 8}, {23, 8}, {23, 9}, {24, 9}, {23, 8}, {22, 8}, {23, 8}}},
    {{{25, 7}, {24, 7}, {25, 7}, {24, 8}, {23, 8}, {23, 7}, {24, 7}, {25, 7}, {26, 7}}},
}};

// 8 directions of 9 frames each.
constexpr int32_t cHeroClassSprites = 72;
constexpr int32_t cHeroDirectionSprites = 9;
// Half of the 0 to 64 alpha scale.
constexpr uint8_t cHalfAlpha = 32;
// The selected hero's copy stands above every cell.
constexpr int32_t cSelectedKeyLift = 1024;

void AddAvatar(iSpriteDrawList& list, const iAvatar& avatar, const iPoint& anchor, int32_t key)
{
    // All parts share the key of their cell, while each keeps its own layer and offset.
    for (const iAvatarSprite& part : avatar.sprites) {
        list.AddSprite(part.sprite, anchor + iPoint(part.dx, part.dy), gSpriteMgr.GetShadowKind(part.sprite),
                       part.layer, key);
    }
}

int32_t HeroDirection(const iHero& hero)
{
    // Keeps the direction within the 8 rows of cFlagOffsets and the 8 sprite blocks of a class.
    return hero.GetFacing() & 7;
}

} // namespace

iMapProjection MakeProjection(int32_t mapWidth, const iPoint& origin, const iPoint& viewPos)
{
    // For a map 36 cells wide with origin and viewPos at (0, 0), cell (0, 0) lands at (740, 40).
    // Each row further down the grid shifts 20 pixels left, so cell (0, 35) is at x = 40. Raising
    // the origin moves the map left and up.
    return {iPoint(mapWidth * cTileWidth / 2 + cHalfTileWidth - origin.x + viewPos.x, 40 - origin.y + viewPos.y)};
}

void DrawTerrainTile(iDib& surface, const iGameWorld& world, const iPoint& cell, const iPoint& anchor)
{
    const uint32_t word = world.At(cell.x, cell.y);
    std::array<int32_t, 4> corners{};
    // Starts above every valid terrain, so the first valid corner replaces it.
    int32_t lowest = TERRAIN_COUNT;
    for (int32_t i = 0; i < 4; ++i) {
        corners[static_cast<size_t>(i)] = CellCorner(word, i);
        lowest = std::min(lowest, corners[static_cast<size_t>(i)]);
    }
    // The variant is taken from the cell's position. It has to stay within 0 to 3, as each terrain
    // owns 4 consecutive sprites.
    const uint32_t variant = HashCell(cell, 4);
    const auto tile = [variant](int32_t terrain) { return mapspr::TerrainBase + 4 * uint32_t(terrain) + variant; };

    // The corners of each terrain other than the lowest: bit 1 corner A (the top one) to bit 8 corner D.
    std::array<uint32_t, TERRAIN_COUNT> sets{};
    uint32_t land = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t terrain = corners[static_cast<size_t>(i)];
        // The second test protects the index into sets. The lowest corner never enters a set, so
        // no set reaches 15, which is why the corner masks end at 14.
        if (terrain != lowest && terrain < TERRAIN_COUNT) {
            sets[static_cast<size_t>(terrain)] |= 1u << i;
            land |= 1u << i;
        }
    }
    // No corner rises above the lowest terrain, so one full diamond is enough.
    if (land == 0) {
        gSpriteMgr.DrawMasked(tile(lowest), mapspr::DiamondMask, surface, anchor);
        return;
    }
    // Terrain 0 is water, and its sprite is chosen by the corners that are not water. Corners 0,
    // 2, 2, 0 give land = 2 + 4 = 6, so sprite 251 is drawn, and then terrain 2 through mask 237.
    if (lowest == 0) {
        gSpriteMgr.Draw(mapspr::WaterBase + land, surface, anchor);
    } else {
        gSpriteMgr.DrawMasked(tile(lowest), mapspr::DiamondMask, surface, anchor);
    }
    // Beach (type 1) has no overlay: it is the base or lies under the water tile's land corners.
    for (int32_t terrain = 2; terrain < TERRAIN_COUNT; ++terrain) {
        // Terrains are laid in rising order, so where two masks overlap the higher terrain ends up
        // on top.
        if (const uint32_t set = sets[static_cast<size_t>(terrain)]) {
            gSpriteMgr.DrawMasked(tile(terrain), mapspr::CornerMaskBase + set, surface, anchor);
        }
    }
}

void AddDecoration(iSpriteDrawList& list, const iGameWorld& world, const iPoint& cell, const iPoint& anchor,
                   bool withPaths)
{
    const uint16_t decoration = CellDecoration(world.At(cell.x, cell.y));
    if (decoration == cNoDecoration) {
        return;
    }
    const int32_t key = CellDepthKey(cell);
    // Ids from cPathDecorationBase up are roads and rivers, counted from that base; the ids below
    // it name avatars.
    if (decoration >= cPathDecorationBase) {
        if (!withPaths) {
            return;
        }
        const int32_t kindIndex = decoration - cPathDecorationBase;
        const iPathKind* kind = world.GetData().GetPathKind(uint32_t(kindIndex));
        if (!kind) {
            return;
        }
        // The neighbours of the same kind: above, right, below, left on the cell grid.
        uint32_t mask = 0;
        // The mask picks one of 16 sprites from the kind's base: a path that goes on above and
        // below gets 1 + 4 = 5. Cells on the map's edge ask for neighbours outside the map here,
        // so GetPathKind has to accept such positions.
        mask |= world.GetPathKind(cell.x, cell.y - 1) == kindIndex ? 1 : 0;
        mask |= world.GetPathKind(cell.x + 1, cell.y) == kindIndex ? 2 : 0;
        mask |= world.GetPathKind(cell.x, cell.y + 1) == kindIndex ? 4 : 0;
        mask |= world.GetPathKind(cell.x - 1, cell.y) == kindIndex ? 8 : 0;
        const uint32_t sprite = uint32_t(kind->baseSprite) + mask;
        list.AddSprite(sprite, anchor, gSpriteMgr.GetShadowKind(sprite), uint8_t(kind->layer), key);
        return;
    }
    if (const iAvatar* avatar = world.GetData().GetAvatar(decoration)) {
        AddAvatar(list, *avatar, anchor, key);
    }
}

void AddConstruction(iSpriteDrawList& list, const iGameWorld& world, const iObjTemplate& tmpl, const iPoint& cell,
                     const iMapProjection& projection, int32_t owner, const iFogMap* fog, int32_t flagKey)
{
    for (const iAvatarPlacement& placement : tmpl.GetPlacements()) {
        // A placement whose avatar is unknown is left out with its flags; the others are still
        // added.
        const iAvatar* avatar = world.GetData().GetAvatar(placement.avatar);
        if (!avatar) {
            continue;
        }
        // Each avatar is placed and sorted by its own sub-cell, so a hero can be drawn in front of
        // one part of a large building and behind another.
        const iPoint sub = cell + iPoint(placement.dx, placement.dy);
        const iPoint anchor = projection.Anchor(sub);
        const int32_t key = CellDepthKey(sub);
        AddAvatar(list, *avatar, anchor, key);
        // The fog holds back only the flags, as the avatar is already in the list. A null fog
        // hides nothing.
        if (owner < 0 || (fog && fog->IsHidden(sub))) {
            continue;
        }
        for (const iAvatarFlagPoint& point : avatar->flags) {
            list.AddSprite(mapspr::FlagBase + uint32_t(owner), anchor + iPoint(point.dx, point.dy), cShadowNone,
                           cLayerStanding, flagKey < 0 ? key : flagKey);
        }
    }
}

uint32_t HeroSprite(const iHero& hero, int32_t frame)
{
    // Class 1, direction 2 and frame 3 give 275 + 72 + 18 + 3 = 368. The frame must be 0 to 8, or
    // the id runs into the next direction's sprites.
    return mapspr::HeroBase +
           uint32_t(cHeroClassSprites * hero.GetClass() + cHeroDirectionSprites * HeroDirection(hero) + frame);
}

uint32_t HeroFlagSprite(const iHero& hero)
{
    // A hero without an owner gets the flag of player id 0.
    const int32_t owner = hero.GetOwner() ? hero.GetOwner()->GetId() : 0;
    return (HeroDirection(hero) < 4 ? mapspr::FlagBase : mapspr::FlagTurnedBase) + uint32_t(owner);
}

iPoint HeroFlagPos(const iHero& hero, int32_t frame, const iPoint& pos)
{
    // The frame is not checked here and must be 0 to 8, the same frame as the figure's, or the
    // flag drifts off the figure.
    const iPoint offset = cFlagOffsets[size_t(HeroDirection(hero))][size_t(frame)];
    // Direction 0 and frame 0 give (4, 7) - (5, 40), so the flag stands at pos + (-1, -33).
    return pos + offset + iPoint(-5, -40);
}

void AddStandingHero(iSpriteDrawList& list, const iHero& hero, const iPoint& anchor, bool selected)
{
    const int32_t key = CellDepthKey(hero.GetPos());
    const uint32_t figure = HeroSprite(hero);
    const uint32_t flag = HeroFlagSprite(hero);
    const iPoint flagPos = HeroFlagPos(hero, 0, anchor);
    list.AddSprite(figure, anchor, cShadowCast, cLayerStanding, key);
    list.AddSprite(flag, flagPos, cShadowNone, cLayerStanding, key);
    if (selected) {
        // The copy has no shadow, since the figure below already casts it. Only the figure is half
        // transparent; the flag's copy is drawn at the default alpha.
        list.AddSprite(figure, anchor, cShadowNone, cLayerStanding, key + cSelectedKeyLift, cHalfAlpha);
        list.AddSprite(flag, flagPos, cShadowNone, cLayerStanding, key + cSelectedKeyLift);
    }
}

void DrawFogCell(iDib& surface, const iFogMap& fog, const iPoint& cell, const iPoint& anchor)
{
    uint32_t unexplored = 0, notVisible = 0;
    // A true result means there is no fog to draw for this cell.
    if (fog.GetCornerMasks(cell, unexplored, notVisible)) {
        return;
    }
    // With equal masks the black below covers the same corners, so shading them first would be
    // lost work. With notVisible 15 and unexplored 3, sprite 274 shades the cell and sprite 262
    // then blackens part of it.
    if (notVisible != 0 && notVisible != unexplored) {
        gSpriteMgr.DrawEffect(mapspr::FogBase + notVisible, surface, anchor, iSpriteMgr::EffectShade);
    }
    if (unexplored != 0) {
        gSpriteMgr.Draw(mapspr::FogBase + unexplored, surface, anchor);
    }
}

bool IsInFogMap(const iGameWorld& world, const iPoint& cell)
{
    // One unsigned comparison checks both ends: with the margin of 16, x = -16 becomes 0 and
    // passes, while x = -17 becomes -1, a huge unsigned number, and fails.
    return uint32_t(cell.x + iFogMap::cMargin) < uint32_t(world.GetWidth() + 2 * iFogMap::cMargin) &&
           uint32_t(cell.y + iFogMap::cMargin) < uint32_t(world.GetHeight() + 2 * iFogMap::cMargin);
}

const iMapItem* AsMapItem(const iRootObj* obj)
{
    // Each concrete class is tried in turn. A new kind of pick-up item needs its own test here, or
    // its objects come back as null.
    if (const iMapItem* item = DynamicCast<iMapItemResource>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemManaCrystal>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemCampfire>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemChest>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemArtifact>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemSpellScroll>(obj)) {
        return item;
    }
    if (const iMapItem* item = DynamicCast<iMapItemLamp>(obj)) {
        return item;
    }
    return DynamicCast<iMapItemKeyGuard>(obj);
}
