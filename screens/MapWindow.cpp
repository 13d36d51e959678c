// SPDX-License-Identifier: GPL-3.0-or-later
// The map drawn without a cache.
#include "screens/MapWindow.h"

#include "kdmlib/iDib.h"
#include "screens/MapPainter.h"
#include "screens/iSpriteDrawList.h"
#include "shell/iSpriteMgr.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"

namespace {

// The flags of a player's constructions stand above the construction's own cell row.
constexpr int32_t cFlagKeyLift = 21;

// Fills the draw list with the world's objects for the survey picture. It draws nothing itself and
// keeps only references, so the world, list and projection must outlive it.
class iSurveyPainter
{
public:
    // Without an active player m_fog is null. Visible then refuses every cell, so heroes, items,
    // monsters and guard icons stay out, while constructions are still added and their owners'
    // flags all show.
    iSurveyPainter(const iGameWorld& world, iSpriteDrawList& list, const iMapProjection& projection)
        : m_world(world), m_list(list), m_projection(projection),
          m_fog(world.GetActivePlayer() ? &world.GetActivePlayer()->Fog() : nullptr)
    {
    }

    void AddObjects()
    {
        // Constructions are added even where the fog hides them; the fog drawn last covers them.
        // Owner -1 means no flags, so these calls need no fog map.
        for (const iVisitable& visitable : m_world.Visitables()) {
            AddConstruction(m_list, m_world, visitable.GetTemplate(), visitable.GetPos(), m_projection, -1, nullptr);
            AddGuardIcon(visitable.GetPos(), visitable.GetGuards());
        }
        for (const iOwnable& ownable : m_world.OwnerlessOwnables()) {
            AddConstruction(m_list, m_world, ownable.GetTemplate(), ownable.GetPos(), m_projection, -1, nullptr);
            AddGuardIcon(ownable.GetPos(), ownable.GetGuards());
        }
        for (const iCastle& castle : m_world.OwnerlessCastles()) {
            AddConstruction(m_list, m_world, castle.GetTemplate(), castle.GetPos(), m_projection, -1, nullptr);
        }
        for (const iPlayer& player : m_world.Players()) {
            for (const iOwnable& ownable : player.Ownables()) {
                // The lift of 21 is one column (11) plus one row (10) of the depth key. For a mine
                // at (4, 6) the key is 104 and its flags get 125, the key of cell (5, 7), so they
                // are not covered by the construction's own sprites.
                AddConstruction(m_list, m_world, ownable.GetTemplate(), ownable.GetPos(), m_projection, player.GetId(),
                                m_fog, CellDepthKey(ownable.GetPos()) + cFlagKeyLift);
                AddGuardIcon(ownable.GetPos(), ownable.GetGuards());
            }
            for (const iCastle& castle : player.Castles()) {
                AddConstruction(m_list, m_world, castle.GetTemplate(), castle.GetPos(), m_projection, player.GetId(),
                                m_fog, CellDepthKey(castle.GetPos()) + cFlagKeyLift);
            }
        }
        for (const iPlayer& player : m_world.Players()) {
            for (const iHero& hero : player.Heroes()) {
                // A walking hero is between two cells and has no place in this still picture. No
                // hero is passed as selected, so none gets the lifted copy.
                if (Visible(hero.GetPos()) && !hero.IsWalking()) {
                    AddStandingHero(m_list, hero, m_projection.Anchor(hero.GetPos()), false);
                }
            }
        }
        for (const iMapItem& item : m_world.MapItems()) {
            AddFigure(uint32_t(item.GetSprite()), item.GetPos());
        }
        for (const iMapMonster& monster : m_world.Monsters()) {
            AddFigure(uint32_t(monster.GetSprite()), monster.GetPos());
        }
    }

private:
    bool Visible(const iPoint& cell) const { return m_fog && !m_fog->IsHidden(cell); }

    void AddGuardIcon(const iPoint& cell, const iArmy& guards)
    {
        // A negative type means there is no guard to show.
        const int32_t type = guards.StrongestType();
        if (type >= 0 && Visible(cell)) {
            // The icon stands at the construction's own cell and, unlike items and monsters, casts
            // no shadow.
            m_list.AddSprite(mapspr::GuardBase + uint32_t(type), m_projection.Anchor(cell), cShadowNone, cLayerStanding,
                             CellDepthKey(cell));
        }
    }

    void AddFigure(uint32_t sprite, const iPoint& cell)
    {
        if (Visible(cell)) {
            m_list.AddSprite(sprite, m_projection.Anchor(cell), cShadowCast, cLayerStanding, CellDepthKey(cell));
        }
    }

    const iGameWorld& m_world;
    iSpriteDrawList& m_list;
    const iMapProjection& m_projection;
    const iFogMap* m_fog;
};

} // namespace

void DrawMapWindow(const iGameWorld& world, iDib& target, const iPoint& origin, uint8_t mode, const iPoint& markedCell)
{
    const int32_t mw = world.GetWidth(), mh = world.GetHeight();
    // The same projection serves terrain, sprites, marker and fog, which keeps them aligned.
    const iMapProjection projection = MakeProjection(mw, origin, iPoint(0, 0));
    const int32_t tw = target.GetWidth(), th = target.GetHeight();
    // Undoes the projection for the target's top-left corner. The exact x would be 20 less than
    // origin.x - mw x 20; taking 60 starts one tile further left, and the step back by (1, 1) goes
    // 20 pixels higher, so tiles cut by the edges are included.
    const iPoint start =
        IsoPointToCell(cMapZoom, iPoint(origin.x - mw * cTileWidth / 2 - 60, origin.y - 40)) - iPoint(1, 1);
    // Half-rows are 10 pixels apart and cells in one are 40 apart; the extra 5 and 3 make up for
    // the early start. A 400 x 300 target gets 35 half-rows of 13 cells.
    const int32_t halfRows = th / 10 + 5;
    const int32_t cells = tw / 40 + 3;

    ForEachHalfRowCell(start, halfRows, cells, [&](const iPoint& cell) {
        // The walk can leave the map, and DrawTerrainTile reads the cell without checking it.
        if (world.IsValidPos(cell.x, cell.y)) {
            DrawTerrainTile(target, world, cell, projection.Anchor(cell));
        }
    });

    iSpriteDrawList list;
    list.Reset(target.GetRect());
    // Goes over the whole map instead of the half-rows, so a tall or wide decoration reaching in
    // from a cell outside the walk is added too.
    for (int32_t y = 0; y < mh; ++y) {
        for (int32_t x = 0; x < mw; ++x) {
            AddDecoration(list, world, iPoint(x, y), projection.Anchor(iPoint(x, y)), mode == MWM_SURVEY);
        }
    }
    if (mode == MWM_SURVEY) {
        iSurveyPainter(world, list, projection).AddObjects();
    }
    // The sprites must come after all terrain, or later tiles would cut into them, and before the
    // fog, which has to cover them.
    list.Draw(target);

    // The puzzle map ends here, before the fog, so it shows terrain the player has not explored.
    // The marked cell is used in this mode only.
    if (mode == MWM_PUZZLE) {
        const iPoint anchor = projection.Anchor(markedCell);
        gSpriteMgr.DrawEffect(mapspr::MarkerToday, target, anchor, iSpriteMgr::EffectDropShadow);
        gSpriteMgr.Draw(mapspr::MarkerToday, target, anchor);
        return;
    }
    if (const iPlayer* active = world.GetActivePlayer()) {
        ForEachHalfRowCell(start, halfRows, cells, [&](const iPoint& cell) {
            // This test is wider than the one for terrain: the fog also covers the margin around
            // the map, where there are no tiles.
            if (IsInFogMap(world, cell)) {
                DrawFogCell(target, active->Fog(), cell, projection.Anchor(cell));
            }
        });
    }
}
