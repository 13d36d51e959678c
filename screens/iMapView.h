// SPDX-License-Identifier: GPL-3.0-or-later
// iMapView: the part of the isometric adventure map that the adventure screen shows: the scroll origin and
// the conversions between cells, map points and screen points, the terrain cache and sprite list it draws
// with, the pen marker, the one running map effect and the floating texts.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "screens/MapEffects.h"
#include "screens/iSpriteDrawList.h"
#include "shell/iFloatText.h"
#include "shell/iObjList.h"

#include <cstdint>

class iGameWorld;
class iHero;
class iRootObj;
class iWidget;

// A map point p shows at view point p - origin + (40, 40); the origin is thus the map point shown at view
// point (40, 40). Map points are iso points moved right by the map width x 20, so the whole map has
// non-negative x. The world is the game host's.
class iMapView final : public iAnimListener
{
public:
    // The owner (the adventure screen) repaints whenever the origin changes.
    iMapView(const iRect& viewRect, iWidget& owner);
    ~iMapView() override;
    iMapView(const iMapView&) = delete;
    iMapView& operator=(const iMapView&) = delete;

    // Empties the draw list and deletes the running effect.
    void Reset();
    // Reset, and the marker, the floating texts and the terrain cache go too: nothing of a game is left.
    void Clear();

    const iRect& GetViewRect() const { return m_rect; }
    const iPoint& GetOrigin() const { return m_origin; }
    // The iso point under a screen point of the adventure screen.
    iPoint ScreenToMapPoint(const iPoint& screen) const;
    // The cell under view point (VW / 2, VH / 2 + 10) for that origin.
    iPoint CenterCellForOrigin(const iPoint& origin) const;
    iPoint GetCenterCell() const { return CenterCellForOrigin(m_origin); }
    // The origin that puts the cell's top corner (moved by the offset) at view point (VW / 2, VH / 2).
    iPoint OriginForCell(const iPoint& cell, const iPoint& offset) const;
    // Takes the origin only while the centre cell stays within one cell beyond the map's edges; repaints the
    // owner in either case.
    void SetOrigin(const iPoint& origin);
    void CenterOnCell(const iPoint& cell, const iPoint& offset = iPoint(0, 0));
    // The top-left corner of the cell's 40 x 20 box on the screen.
    iPoint CellAnchor(const iPoint& cell) const;

    // The pen marker: the cell the pen points at and how it can be reached (sprite 0 and an invalid cell
    // for none).
    void SetMarker(const iPoint& cell, uint32_t sprite);
    const iPoint& GetMarkerCell() const { return m_markerCell; }
    uint32_t GetMarkerSprite() const { return m_markerSprite; }

    // The running effect; the view owns it from here. One already running is deleted.
    void SetAnimation(iMapEffect* effect);
    // Takes the running effect out (null when none); the caller owns it.
    iMapEffect* DetachAnimation();
    iMapEffect* GetAnimation() const { return m_effect; }
    // Takes the finished effect out, lets a walking hero take its step, deletes the effect.
    void OnAnimationEnd() override;
    // Advances the effect and the floating texts; true while something moves (the world then waits).
    bool Update(int32_t elapsed);

    // A text rising from the cell for two seconds.
    void AddFloatText(const iString& text, const iPoint& cell);
    iObjList<iFloatText>& FloatTexts() { return m_floatTexts; }

    // The terrain is drawn again on the next frame (after a change of the map grid option).
    void InvalidateTerrain() { m_cacheOrigin = cInvalidPoint; }
    const iPoint& GetCacheOrigin() const { return m_cacheOrigin; }
    // Paints the view into the back buffer.
    void Draw(iDib& surface);
    // The sprites of the last frame, in the order they were drawn.
    const iSpriteDrawList& DrawList() const { return m_drawList; }

private:
    iGameWorld& World() const;
    int32_t MapWidth() const;
    int32_t MapHeight() const;
    void UpdateFloatTexts(int32_t elapsed);
    void DrawTerrainCache(const iPoint& startCell);
    void AddCellSprites(const iPoint& startCell);
    void AddRunningEffect();
    // The current player's selected hero with a route, while that player is the one at the device.
    const iHero* RouteHero() const;
    void AddRouteSteps();
    void DrawRouteEnd(iDib& surface);
    void DrawFloatTexts(iDib& surface);

    iWidget& m_owner;
    iRect m_rect;
    iPoint m_origin{0, 0};
    iPoint m_cacheOrigin = cInvalidPoint;
    iDib m_cache;
    iSpriteDrawList m_drawList;
    iPoint m_markerCell = cInvalidPoint;
    uint32_t m_markerSprite = 0;
    iMapEffect* m_effect = nullptr;
    iObjList<iFloatText> m_floatTexts;
    iDynArray<const iRootObj*> m_collected; // the objects of a frame, in scan order
};
