// SPDX-License-Identifier: GPL-3.0-or-later
// The map view's picture: terrain from its cache, then the depth-sorted decorations, constructions, heroes,
// monsters and items with their shadows, the running effect, the fog, the selected hero's route, the pen
// marker, the floating texts and a teleport's cross-fade.
#include "screens/iMapView.h"

#include "dialogs/iGameHost.h"
#include "screens/MapPainter.h"
#include "shell/iSettings.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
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

#include <algorithm>
#include <cstdlib>

namespace {

// The terrain cache reaches this far beyond every edge of the view, so it is drawn again only after the
// origin has moved further.
constexpr int32_t cCacheMargin = 32;

constexpr iTextStyle cFloatTextStyle{1, 0xFFE0, 0x0000, 255};

} // namespace

void iMapView::Draw(iDib& surface)
{
    const iGameWorld& world = World();
    // A world of width 0 has no map to project, so the view is only blacked out.
    if (world.GetWidth() == 0) {
        surface.FillRect(m_rect, 0x0000);
        return;
    }
    const int32_t mw = world.GetWidth();
    // The cell at view point (-52, -32): every walk over the picture's cells starts near it.
    const iPoint start = IsoPointToCell(cMapZoom, iPoint(m_origin.x - mw * cTileWidth / 2 - 92, m_origin.y - 72));

    // Must come before the copy: it keeps the cache's origin within 32 pixels of the view's, so
    // the source rectangle below stays inside the cache. If the view has scrolled 10 pixels right
    // since the cache was drawn, the source starts at x = 42.
    DrawTerrainCache(start);
    const iRect source(cCacheMargin + m_origin.x - m_cacheOrigin.x, cCacheMargin + m_origin.y - m_cacheOrigin.y,
                       m_rect.w, m_rect.h);
    m_cache.CopyRectTo(surface, source, m_rect.Point());

    m_drawList.Reset(m_rect);
    // The three calls only fill the list; nothing of it reaches the surface before Draw. What is
    // painted after that lies over all these sprites, whatever their depth.
    AddCellSprites(start);
    AddRunningEffect();
    AddRouteSteps(); // the destination is drawn after the fog
    m_drawList.Draw(surface);

    const iPlayer* active = world.GetActivePlayer();
    // Without an active player no fog is painted, but AddCellSprites then also leaves out standing
    // heroes, monsters and items.
    if (active) {
        const iMapProjection projection = MakeProjection(mw, m_origin, m_rect.Point());
        // Half rows are 10 pixels apart and the cells within one 40. A view of 320 x 200 gives 72
        // half rows of 31 cells, well over its size, and the overlap test below drops the surplus.
        const int32_t halfRows = 2 * ((m_rect.h + 64) / 10) + 20;
        const int32_t cells = 2 * ((m_rect.w + 64) / 40) + 13;
        const iRect view = m_rect;
        ForEachHalfRowCell(start - iPoint(1, 1), halfRows, cells, [&](const iPoint& cell) {
            const iPoint anchor = projection.Anchor(cell);
            // A fog shape that falls wholly outside the view is covered by the bars anyway.
            if (IsInFogMap(world, cell) && RectsOverlap(iRect(anchor, iSize(cTileWidth, cTileHeight)), view)) {
                DrawFogCell(surface, active->Fog(), cell, anchor);
            }
        });
    }
    // Painted over the fog, so a destination on a hidden cell can still be seen.
    DrawRouteEnd(surface);

    if (m_markerCell != cInvalidPoint && m_markerSprite != 0) {
        const iPoint anchor = CellAnchor(m_markerCell);
        // The shadow goes first so that the marker itself covers it.
        gSpriteMgr.DrawEffect(m_markerSprite, surface, anchor, iSpriteMgr::EffectDropShadow);
        gSpriteMgr.Draw(m_markerSprite, surface, anchor);
    }
    DrawFloatTexts(surface);
    // Last, because the cross-fade has to cover the whole picture, texts and marker included.
    if (const iCrossFadeEffect* fade = DynamicCast<iCrossFadeEffect>(m_effect)) {
        fade->Draw(surface);
    }
}

// Redraws the terrain only when the view's size changed, the cache was invalidated or the origin
// moved more than 32 pixels in either direction. In other frames the terrain costs just the copy
// in Draw.
void iMapView::DrawTerrainCache(const iPoint& start)
{
    const iSize size(m_rect.w + 2 * cCacheMargin, m_rect.h + 2 * cCacheMargin);
    // A new size makes the old picture useless, so the origin is invalidated to force the redraw
    // below.
    if (m_cache.GetSize() != size) {
        m_cacheOrigin = cInvalidPoint;
        m_cache.Init(size, iPixelFormat::RGB565);
    }
    // A shift of exactly 32 is still good: the source rectangle then touches the cache's edge at 0
    // or 64. The invalid origin is ruled out first, as it must not be measured as a distance.
    if (m_cacheOrigin != cInvalidPoint && std::abs(m_origin.x - m_cacheOrigin.x) <= cCacheMargin &&
        std::abs(m_origin.y - m_cacheOrigin.y) <= cCacheMargin) {
        return;
    }
    // From here the cache's origin equals the view's, which is why the start cell worked out from
    // the view's origin also fits the cache.
    m_cacheOrigin = m_origin;
    // Cells off the map are skipped below, so their area stays black rather than keeping old
    // terrain.
    m_cache.Fill(0x0000);
    const iGameWorld& world = World();
    // The option is read only on a redraw, so a change of it shows only after InvalidateTerrain.
    const bool grid = gSettings.Get(iSettings::ShowMapGrid) != 0;
    // The margin serves as the view's corner: what shows at the view's top left lies at (32, 32)
    // in the cache.
    const iMapProjection projection =
        MakeProjection(world.GetWidth(), m_cacheOrigin, iPoint(cCacheMargin, cCacheMargin));
    const int32_t halfRows = (m_rect.h + 64) / 10 + 5;
    const int32_t cells = (m_rect.w + 64) / 40 + 3;
    // One cell less in x and y moves the start 20 pixels up, above the cache's top edge. For a
    // view of 320 x 200 the walk takes 31 half rows of 12 cells.
    ForEachHalfRowCell(start - iPoint(1, 1), halfRows, cells, [&](const iPoint& cell) {
        if (!world.IsValidPos(cell.x, cell.y)) {
            return;
        }
        const iPoint anchor = projection.Anchor(cell);
        DrawTerrainTile(m_cache, world, cell, anchor);
        if (grid) {
            gSpriteMgr.DrawAlpha(mapspr::Grid, m_cache, anchor, 32);
        }
    });
}

// Works in two passes: the walk adds the ground's decorations and collects the objects, then each
// object is turned into sprites according to its kind.
void iMapView::AddCellSprites(const iPoint& start)
{
    const iGameWorld& world = World();
    const int32_t mw = world.GetWidth(), mh = world.GetHeight();
    const iMapProjection projection = MakeProjection(mw, m_origin, m_rect.Point());
    const int32_t halfRows = 2 * ((m_rect.h + 64) / 10) + 20;
    const int32_t cells = 2 * ((m_rect.w + 64) / 40) + 13;

    m_collected.Clear();
    // Starts 40 pixels further left and 100 further up than the start cell, so that objects
    // standing outside the view whose pictures reach into it are collected too.
    ForEachHalfRowCell(start - iPoint(6, 4), halfRows, cells, [&](const iPoint& cell) {
        const iPoint anchor = projection.Anchor(cell);
        if (!world.IsValidPos(cell.x, cell.y)) {
            // Cells past the map's far edges get a key raised by 10; those before column or row 0
            // keep the plain one. On a 72 x 72 map (72, 5) is raised and (-1, 5) is not.
            const int32_t beyond = cell.x >= mw || cell.y >= mh ? 10 : 0;
            m_drawList.AddSprite(mapspr::OffMap, anchor, cShadowNone, cLayerStanding, CellDepthKey(cell) + beyond);
            return;
        }
        AddDecoration(m_drawList, world, cell, anchor, true);
        const iRootObj* obj = world.GetCellObj(cell);
        // An object may be reported by several cells; it is taken only at the one MapObjectCell
        // names, so it is not collected twice.
        if (!obj || MapObjectCell(*obj) != cell) {
            return;
        }
        // The cell reports the hero and not the construction he stands in, which would vanish from
        // the picture if it were not collected here as well.
        if (const iHero* hero = DynamicCast<iHero>(obj); hero && hero->GetStandingIn()) {
            m_collected.PushBack(hero->GetStandingIn());
        }
        m_collected.PushBack(obj);
    });

    const iPlayer* active = world.GetActivePlayer();
    const iFogMap* fog = active ? &active->Fog() : nullptr;
    const iPlayer* current = world.GetCurPlayer();
    // With no active player there is no fog map, and everything tested with this counts as hidden.
    const auto visible = [fog](const iPoint& cell) { return fog && !fog->IsHidden(cell); };
    for (const iRootObj* obj : m_collected) {
        // The first cast that fits decides. Visitables pass -1 for the owner and no fog map, while
        // ownables and castles pass both.
        if (const iVisitable* visitable = DynamicCast<iVisitable>(obj)) {
            AddConstruction(m_drawList, world, visitable->GetTemplate(), visitable->GetPos(), projection, -1, nullptr);
        } else if (const iOwnable* ownable = DynamicCast<iOwnable>(obj)) {
            AddConstruction(m_drawList, world, ownable->GetTemplate(), ownable->GetPos(), projection,
                            ownable->GetOwner(), fog);
        } else if (const iCastle* castle = DynamicCast<iCastle>(obj)) {
            AddConstruction(m_drawList, world, castle->GetTemplate(), castle->GetPos(), projection, castle->GetOwner(),
                            fog);
        } else if (const iHero* hero = DynamicCast<iHero>(obj)) {
            // A walking hero is left to AddRunningEffect, which draws him between two cells; here
            // he would appear a second time.
            if (visible(hero->GetPos()) && !hero->IsWalking()) {
                // Selection follows the player whose turn it is, whereas visibility follows the
                // one at the device.
                const bool selected = current && current->GetCurHero() == hero;
                AddStandingHero(m_drawList, *hero, projection.Anchor(hero->GetPos()), selected);
            }
        } else if (const iMapMonster* monster = DynamicCast<iMapMonster>(obj)) {
            if (visible(monster->GetPos())) {
                m_drawList.AddSprite(uint32_t(monster->GetSprite()), projection.Anchor(monster->GetPos()), cShadowCast,
                                     cLayerStanding, CellDepthKey(monster->GetPos()));
            }
        } else if (const iMapItem* item = AsMapItem(obj)) {
            if (visible(item->GetPos())) {
                m_drawList.AddSprite(uint32_t(item->GetSprite()), projection.Anchor(item->GetPos()), cShadowCast,
                                     cLayerStanding, CellDepthKey(item->GetPos()));
            }
        }
    }
}

// Handles the effects that must be sorted among the other sprites. A cross-fade matches neither
// case and is painted by Draw at the end.
void iMapView::AddRunningEffect()
{
    if (const iHeroMoveEffect* step = DynamicCast<iHeroMoveEffect>(m_effect)) {
        int32_t frame = 0;
        iPoint offset;
        step->GetFrameAndOffset(frame, offset);
        const iHero& hero = step->GetHero();
        const iPoint pos = CellAnchor(step->GetCell()) + offset;
        // The target cell's key serves for the whole step, so hero and flag keep one depth while
        // the offset moves them.
        const int32_t key = CellDepthKey(step->GetTarget());
        m_drawList.AddSprite(HeroSprite(hero, frame), pos, cShadowCast, cLayerStanding, key);
        m_drawList.AddSprite(HeroFlagSprite(hero), HeroFlagPos(hero, frame, pos), cShadowNone, cLayerStanding, key);
    } else if (const iFadeOutEffect* fade = DynamicCast<iFadeOutEffect>(m_effect)) {
        uint32_t sprite = 0;
        uint8_t alpha = 0;
        fade->GetSpriteAndAlpha(sprite, alpha);
        m_drawList.AddSprite(sprite, CellAnchor(fade->GetCell()), cShadowNone, cLayerStanding,
                             CellDepthKey(fade->GetCell()), alpha);
    }
}

// A hero returned here has at least one step in his route; WalkMarkedSteps and DrawRouteEnd take
// the first or last step without checking.
const iHero* iMapView::RouteHero() const
{
    const iGameWorld& world = World();
    const iPlayer* current = world.GetCurPlayer();
    if (!current || current != world.GetActivePlayer()) {
        return nullptr;
    }
    const iHero* hero = current->GetCurHero();
    return hero && !hero->Route().IsEmpty() ? hero : nullptr;
}

namespace {

// Walks the route's steps that get a marker: all but the last, and of a walking hero not the first either,
// whose cost is as good as paid. Each is visited with the travel points left after it; returns what is left
// for the last step.
template <class Visit> int32_t WalkMarkedSteps(const iHero& hero, Visit&& visit)
{
    // With 10 travel points and steps costing 4, 5 and 3, a standing hero has the first visited
    // with 6 left and the second with 1, and 1 is returned. If he is walking, only the second is
    // visited, again with 1.
    const iDynArray<iPathStep>& steps = hero.Route().Steps();
    int32_t remaining = hero.GetTravelPoints();
    uint32_t first = 0;
    if (hero.IsWalking()) {
        remaining -= steps[0].cost;
        first = 1;
    }
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap around on an empty
    // route.
    for (uint32_t i = first; i + 1 < steps.GetSize(); ++i) {
        remaining -= steps[i].cost;
        visit(steps[i], remaining);
    }
    return remaining;
}

} // namespace

void iMapView::AddRouteSteps()
{
    if (const iHero* hero = RouteHero()) {
        WalkMarkedSteps(*hero, [this](const iPathStep& step, int32_t remaining) {
            const iPoint cell = step.GetCell();
            // Exactly 0 points left still counts as reached today; only a negative rest turns the
            // marker. These sprites are sorted by depth and go under the fog.
            m_drawList.AddSprite(remaining < 0 ? mapspr::RouteLater : mapspr::RouteToday, CellAnchor(cell),
                                 cShadowDrop, cLayerStanding, CellDepthKey(cell));
        });
    }
}

void iMapView::DrawRouteEnd(iDib& surface)
{
    const iHero* hero = RouteHero();
    if (!hero) {
        return;
    }
    // The empty visitor makes the walk serve only for what is left before the last step, so the
    // end is judged by the same sums as the other markers.
    const int32_t remaining = WalkMarkedSteps(*hero, [](const iPathStep&, int32_t) {});
    const iPathStep& last = hero->Route().Steps().Back();
    const uint32_t base = remaining - last.cost < 0 ? mapspr::RouteLater : mapspr::RouteToday;
    const iPoint anchor = CellAnchor(last.GetCell());
    // The step's action is added to the base, so each of the two marker sets must hold its sprites
    // in the order of the action values.
    gSpriteMgr.DrawEffect(base + uint32_t(last.action), surface, anchor, iSpriteMgr::EffectDropShadow);
    gSpriteMgr.Draw(base + uint32_t(last.action), surface, anchor);

    const int32_t total = hero->Route().TotalCost();
    const int32_t points = hero->GetTravelPoints();
    if (gSettings.Get(iSettings::ShowTravelPoints) != 0) {
        gTextComposer.DrawTextDefault(surface, anchor + iPoint(28, 14),
                                      iString(u"#S0#B000#FFFF%d (%d)", total, points));
    } else if (total > points) {
        // The days the rest of the route takes, counting today's as one.
        const int32_t days = (total - points) / std::max(1, hero->MaxTravelPoints()) + 2;
        // A route of 50 points with 20 left and 25 a day gives 30 / 25 + 2 = 3 days: 20 today, 25
        // tomorrow, 5 on the third. The divisor is at least 1, so a hero without daily points
        // causes no division by zero.
        gTextComposer.DrawTextDefault(surface, anchor + iPoint(25, 11), iString(u"#S1#B000#FFC0%d", days));
    }
}

void iMapView::DrawFloatTexts(iDib& surface)
{
    for (const iFloatText& text : m_floatTexts) {
        iPoint pos = CellAnchor(text.pos) + iPoint(cHalfTileWidth, 0);
        // The fade doubles as the clock of the rise: at 255 the text is 10 pixels above the cell's
        // anchor, at 0 it is 46 above.
        pos.y -= (255 - text.fade) / 7 + 10;
        // Opaque for the first half of its life, then fading evenly: a fade of 127 gives 254, and
        // 64 gives 128.
        const int32_t alpha = text.fade >= 128 ? 255 : 2 * text.fade;
        // The alpha travels as two hex digits in a tag before the text, 128 as #A80; it never
        // exceeds 255, so two digits are enough.
        const iString line = iString(u"#A%02X", alpha).Concat(text.text);
        gTextComposer.DrawText(cFloatTextStyle, surface, pos, line, iRect(pos.x, pos.y, 0, 0), AlignTop);
    }
}
