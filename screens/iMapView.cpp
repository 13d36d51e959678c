// SPDX-License-Identifier: GPL-3.0-or-later
// The map view's projection, scrolling, effects and floating texts.
#include "screens/iMapView.h"

#include "dialogs/iGameHost.h"
#include "kdmlib/iWidget.h"
#include "screens/MapGeometry.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// A floating text lives two seconds.
constexpr int32_t cFloatTextLife = 0x20000;

} // namespace

iMapView::iMapView(const iRect& viewRect, iWidget& owner) : m_owner(owner), m_rect(viewRect) {}

iMapView::~iMapView()
{
    Reset();
    m_floatTexts.DeleteAll();
}

// The effect is held by a raw pointer, so it is deleted here and the pointer nulled. The
// destructor and Clear both rely on that.
void iMapView::Reset()
{
    m_drawList.Reset(cInvalidRect);
    delete m_effect;
    m_effect = nullptr;
}

void iMapView::Clear()
{
    Reset();
    m_floatTexts.DeleteAll();
    // These are bare pointers to the world's objects, so none may be kept once a game is dropped.
    m_collected.Clear();
    m_markerCell = cInvalidPoint;
    m_markerSprite = 0;
    m_cacheOrigin = cInvalidPoint;
    m_origin = iPoint(0, 0);
}

iGameWorld& iMapView::World() const
{
    return GameHost().World();
}

int32_t iMapView::MapWidth() const
{
    return World().GetWidth();
}

int32_t iMapView::MapHeight() const
{
    return World().GetHeight();
}

// Undoes the 40 pixel view offset and the shift by half the map's pixel width, which gives the iso
// point that IsoPointToCell takes.
iPoint iMapView::ScreenToMapPoint(const iPoint& screen) const
{
    return {screen.x + m_origin.x - MapWidth() * cTileWidth / 2 - 40, screen.y + m_origin.y - m_rect.y - 40};
}

// The point lies 10 pixels below the one OriginForCell aims at, which is the middle of the cell
// rather than its top corner. For cell (3, 1) with no offset the origin leads back to iso point
// (40, 50), inside the tile whose top corner is (40, 40).
iPoint iMapView::CenterCellForOrigin(const iPoint& origin) const
{
    const iPoint iso(m_rect.w / 2 + origin.x - MapWidth() * cTileWidth / 2 - 40, m_rect.h / 2 + origin.y - 30);
    return IsoPointToCell(cMapZoom, iso);
}

iPoint iMapView::OriginForCell(const iPoint& cell, const iPoint& offset) const
{
    return {offset.x + (cell.x - cell.y) * cHalfTileWidth + MapWidth() * cTileWidth / 2 + 40 - m_rect.w / 2,
            offset.y + (cell.x + cell.y) * cHalfTileHeight + 40 - m_rect.h / 2};
}

// A refused origin leaves the old one in place. The limit is tested on the centre cell because the
// map is a diamond on the screen: a map 72 cells wide accepts centre columns -1 to 72.
void iMapView::SetOrigin(const iPoint& origin)
{
    const iPoint centre = CenterCellForOrigin(origin);
    if (centre.x >= -1 && centre.x <= MapWidth() && centre.y >= -1 && centre.y <= MapHeight()) {
        m_origin = origin;
    }
    m_owner.Invalidate();
}

void iMapView::CenterOnCell(const iPoint& cell, const iPoint& offset)
{
    SetOrigin(OriginForCell(cell, offset));
}

// The top corner has 40 added for the view offset, and the box begins half a tile left of it, so
// only 20 remains in x.
iPoint iMapView::CellAnchor(const iPoint& cell) const
{
    return {(cell.x - cell.y) * cHalfTileWidth + MapWidth() * cTileWidth / 2 + cHalfTileWidth - m_origin.x + m_rect.x,
            (cell.x + cell.y) * cHalfTileHeight + 40 - m_origin.y + m_rect.y};
}

void iMapView::SetMarker(const iPoint& cell, uint32_t sprite)
{
    m_markerCell = cell;
    m_markerSprite = sprite;
}

void iMapView::SetAnimation(iMapEffect* effect)
{
    if (effect != m_effect) {
        delete m_effect; // a caller that forgot to detach the running effect does not leak it
    }
    m_effect = effect;
}

iMapEffect* iMapView::DetachAnimation()
{
    return std::exchange(m_effect, nullptr);
}

void iMapView::OnAnimationEnd()
{
    // Detached before the hero steps: were it still installed, SetAnimation would delete it for
    // the next step's effect and the delete below would hit it again.
    iMapEffect* finished = DetachAnimation();
    if (iHeroMoveEffect* step = DynamicCast<iHeroMoveEffect>(finished)) {
        // The step's end moves the hero; a walk that goes on installs the next step's effect meanwhile.
        step->GetHero().Step();
    }
    delete finished;
}

bool iMapView::Update(int32_t elapsed)
{
    bool moving = false;
    if (m_effect) {
        m_effect->Step(elapsed);
        // The member is read again after Step, since OnAnimationEnd may clear or replace it. The
        // map then scrolls along with the walking hero.
        if (const iHeroMoveEffect* step = DynamicCast<iHeroMoveEffect>(m_effect)) {
            CenterOnCell(step->GetHero().GetPos(), step->GetOffset());
        }
        moving = true;
    }
    UpdateFloatTexts(elapsed);
    return moving || !m_floatTexts.IsEmpty();
}

void iMapView::AddFloatText(const iString& text, const iPoint& cell)
{
    m_floatTexts.PushBack(new iFloatText(cFloatTextLife, text, cell));
}

void iMapView::UpdateFloatTexts(int32_t elapsed)
{
    for (auto it = m_floatTexts.Begin(); it != m_floatTexts.End();) {
        it->timeLeft -= elapsed;
        if (it->timeLeft < 0) {
            it = m_floatTexts.Erase(it);
            continue;
        }
        // Rounded up, so a text with time left never reaches 0 early: half the life, 0x10000,
        // gives 128.
        const int64_t alpha = (255 * int64_t(it->timeLeft) + cFloatTextLife - 1) / cFloatTextLife;
        it->fade = static_cast<uint8_t>(std::clamp<int64_t>(alpha, 0, 255));
        ++it;
    }
}
