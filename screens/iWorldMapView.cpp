// SPDX-License-Identifier: GPL-3.0-or-later
// iWorldMapView: the overview map's colours, blocks, heroes, frame, pen and zoom.
#include "screens/iWorldMapView.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iSpans.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"

#include <algorithm>

namespace {

// Draws the whole map as small blocks on a diagonal grid, where a cell's column minus row gives
// its place across and column plus row its place down. The constructor works out the terrain
// colours once and notes which cells hold something that can be owned; owners, fog and heroes are
// read afresh at each paint. Origin and BlockOrigin turn cells into screen positions and CellAt
// turns a pen position back into a cell, so the three must change together. The pen moves a frame,
// and lifting it recentres the map.
constexpr int32_t cZoomInSprite = 69;
constexpr int32_t cZoomOutSprite = 68;
constexpr int32_t cBackSprite = 64;

constexpr uint16_t cBackground = 0x0200;
constexpr uint16_t cNoOwner = 0xC618;
constexpr uint16_t cFrame = 0xFFFF;
constexpr uint16_t cPenFrame = 0xFFE0;
constexpr uint8_t cImpassableShade = 128;
constexpr uint8_t cDecorationShade = 32;
constexpr uint8_t cOutOfSightShade = 64;

// By the corner terrain type of a cell word.
constexpr uint16_t cTerrainColours[TERRAIN_COUNT] = {0x08F0, 0xD5B2, 0x6181, 0x1B02, 0x0160,
                                                     0x3186, 0xA2A2, 0xB443, 0xDEFB, 0xC500};
// By player id.
constexpr uint16_t cPlayerColours[PLAYER_COUNT] = {0xF800, 0x0600, 0x001F, 0x061F, 0xE81F, 0xEF00};

uint16_t OwnerColour(int32_t owner)
{
    // An id outside the player range, such as -1, gets the neutral colour and never indexes the
    // table.
    return owner >= 0 && owner < PLAYER_COUNT ? cPlayerColours[owner] : cNoOwner;
}

// Division rounding toward minus infinity, so cells left of the centre column are found as on its right.
int32_t FloorDiv(int32_t a, int32_t b)
{
    // Plain division gives -1 / 2 = 0, which would put pixels on both sides of zero in one cell;
    // here the result is -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The rectangle filled with one colour, clipped to the surface.
void FillBlock(iDib& surface, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
    // A block above or below the surface fills no rows. Across, the caller must pass a block that
    // meets the surface, because std::fill needs its start not to lie after its end.
    const int32_t x1 = std::max(x, 0), x2 = std::min(x + w, surface.GetWidth());
    const int32_t y1 = std::max(y, 0), y2 = std::min(y + h, surface.GetHeight());
    for (int32_t row = y1; row < y2; ++row) {
        std::fill(surface.GetPtr(iPoint(x1, row)), surface.GetPtr(iPoint(x2, row)), colour);
    }
}

} // namespace

// The bar lies along the bottom edge of the view, and its buttons report to the listener, not to
// the bar.
iWorldMapToolbar::iWorldMapToolbar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& viewRect)
    : iWidget(viewMgr, iRect(viewRect.x, viewRect.y + viewRect.h - cHeight, viewRect.w, cHeight), WID_VIEW, cId,
              WIDF_DEFAULT)
{
    const int32_t w = viewRect.w;
    AddChild(new iIconButton(viewMgr, listener, iRect(0, 1, 20, 20), cZoomInSprite, iWorldMapView::CMD_ZOOM_IN,
                             WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, listener, iRect(20, 1, 20, 20), cZoomOutSprite, iWorldMapView::CMD_ZOOM_OUT,
                             WIDF_DEFAULT));
    AddChild(new iIconButton(viewMgr, listener, iRect(w - 30, 1, 30, 20), cBackSprite, iWorldMapView::CMD_BACK,
                             WIDF_DEFAULT));
}

void iWorldMapToolbar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect bar = GetScreenRect();
    surface.FillRect(bar, 0x0000);
    // The middle runs from 41 to w - 32, which leaves one black pixel column beside the zoom
    // buttons and one beside the back button.
    const iRect middle(bar.x + 41, bar.y + 1, bar.w - 72, 20);
    gSpriteMgr.DrawTiled(spr::BackTile, surface, middle);
    DrawBevel(surface, middle, 0);
}

iWorldMapView::iWorldMapView(iViewMgr* viewMgr, const iGameWorld& world)
    : iView(viewMgr, false, GV_ADVENTURE), m_world(world)
{
    auto* bar = new iWorldMapToolbar(viewMgr, this, GetRect());
    AddChild(bar);
    // The toolbar created its buttons under these ids as iIconButton, which is what makes the
    // casts valid. Both pointers must be set before UpdateButtons runs at the end.
    m_zoomIn = static_cast<iIconButton*>(bar->GetChildById(CMD_ZOOM_IN));
    m_zoomOut = static_cast<iIconButton*>(bar->GetChildById(CMD_ZOOM_OUT));

    const int32_t w = world.GetWidth(), h = world.GetHeight();
    const size_t cells = size_t(std::max(w, 0)) * size_t(std::max(h, 0));
    m_colours.resize(cells);
    m_ownedIndex.assign(cells, 0);
    const iGrid2D<iRootObj*>& objects = world.ObjectLayer();
    // A layer whose size differs from the map's is treated as absent, since its cells could not be
    // read by map coordinates.
    const bool hasObjects = objects.GetWidth() == w && objects.GetHeight() == h;
    const iGrid2D<int8_t>& passable = world.PassMap();
    const bool hasPassMap = passable.GetWidth() == w && passable.GetHeight() == h;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y * w + x);
            uint16_t colour = CellColour(iPoint(x, y));
            if (CellDecoration(world.At(x, y)) != cNoDecoration) {
                const bool blocked = hasPassMap && passable.At(x, y) == -1;
                // This comes on top of the darkening that CellColour already gives decorated
                // cells; cells that cannot be entered become clearly darker than the rest.
                colour = BlendToward(colour, 0x0000, blocked ? cImpassableShade : cDecorationShade);
            }
            m_colours[i] = colour;
            const iRootObj* obj = hasObjects ? objects.At(x, y) : nullptr;
            const iOwnable* ownable = DynamicCast<iOwnable>(obj);
            const iCastle* castle = ownable ? nullptr : DynamicCast<iCastle>(obj);
            if (ownable || castle) {
                m_owned.push_back({ownable, castle});
                // Stores the position plus one, so that 0 can mean nothing to own: the first entry
                // is m_owned[0] and is stored as 1. The object pointers are kept for later paints,
                // so the objects must outlive the view.
                m_ownedIndex[i] = uint32_t(m_owned.size());
            }
        }
    }
    UpdateButtons();
}

uint16_t iWorldMapView::CellColour(const iPoint& cell) const
{
    const uint32_t word = m_world.At(cell.x, cell.y);
    // The colour of the terrain in bits 8 to 11 of the cell word, its second corner.
    const uint16_t c = cTerrainColours[CellCorner(word, 1) % TERRAIN_COUNT];
    if (CellDecoration(word) == cNoDecoration) {
        return c;
    }
    // Half plus a quarter makes three quarters of the colour, channel by channel. The masks drop
    // bits that the shifts push into the neighbouring channel. For 0x0160, green 11 becomes 5 + 2
    // = 7, which is 0x00E0.
    return uint16_t(((c >> 1) & 0x7BEF) + ((c >> 2) & 0x39E7));
}

// An empty result means there is nothing to own on the cell, and it keeps its terrain colour. An
// object without an owner still returns its id and is drawn in the neutral colour.
std::optional<int32_t> iWorldMapView::OwnerOn(int32_t cellIndex) const
{
    const uint32_t index = m_ownedIndex[size_t(cellIndex)];
    if (index == 0) {
        return std::nullopt;
    }
    const iOwnedCell& owned = m_owned[index - 1];
    return owned.ownable ? owned.ownable->GetOwner() : owned.castle->GetOwner();
}

void iWorldMapView::SetCenter(const iPoint& cell)
{
    // The inner max keeps the upper bound at 0 or more on an empty map, as std::clamp needs bounds
    // in order.
    m_center.x = std::clamp(cell.x, 0, std::max(m_world.GetWidth() - 1, 0));
    m_center.y = std::clamp(cell.y, 0, std::max(m_world.GetHeight() - 1, 0));
}

iPoint iWorldMapView::Origin() const
{
    const iRect v = GetRect();
    // Where cell (0, 0) falls when m_center sits in the middle of the view. With a 320 by 240 view
    // at (0, 0), zoom 2 and centre (10, 4), this is (148, 92), and BlockOrigin then puts the
    // centre cell at (160, 120).
    return {v.x + v.w / 2 - m_zoom * (m_center.x - m_center.y), v.y + v.h / 2 - m_zoom * (m_center.x + m_center.y)};
}

iPoint iWorldMapView::BlockOrigin(const iPoint& cell, const iPoint& origin) const
{
    return origin + iPoint((cell.x - cell.y) * m_zoom, (cell.x + cell.y) * m_zoom);
}

// Reverses BlockOrigin for a point relative to the view. A block is two zoom units wide, so its
// right half gives a difference one too high, which the halving rounds away. With the numbers of
// Origin's example, (163, 121) gives sum 14 and difference 7, so column 21 / 2 = 10 and row 4. The
// cell may lie outside the map.
iPoint iWorldMapView::CellAt(const iPoint& point) const
{
    const iRect v = GetRect();
    const iPoint o(-(m_zoom * (m_center.x - m_center.y)), v.h / 2 - m_zoom * (m_center.x + m_center.y));
    const iPoint q = point - o;
    const int32_t s = FloorDiv(q.y, m_zoom);
    const int32_t col = FloorDiv(s + FloorDiv(q.x - v.w / 2, m_zoom), 2);
    return {col, s - col};
}

void iWorldMapView::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    surface.FillRect(GetScreenRect(), cBackground);
    const iPoint origin = Origin();
    DrawCells(surface, origin);
    DrawHeroes(surface, origin);
    const bool held = m_penCell != cInvalidPoint;
    // While the pen is held, the frame follows its cell and the map stays put; otherwise the frame
    // marks the centre.
    const iPoint p = BlockOrigin(held ? m_penCell : m_center, origin);
    const int32_t z = m_zoom;
    surface.FrameRect(iRect(p.x - 8 * z, p.y - 9 * z, 16 * z, 18 * z), held ? cPenFrame : cFrame);
}

// Only the cells whose blocks meet the view: along each row, those between the view's edges. The fog is read
// straight from the active player's grid of corners, which has a margin around every map cell.
void iWorldMapView::DrawCells(iDib& surface, const iPoint& origin) const
{
    const iRect v = GetRect();
    const int32_t z = m_zoom;
    const int32_t w = m_world.GetWidth(), h = m_world.GetHeight();
    const iPlayer* active = m_world.GetActivePlayer();
    const iFogMap* fog = active ? &active->Fog() : nullptr;
    const int32_t fogWidth = fog ? fog->GetGridWidth() : 0;
    // In fog mode a corner must be visible now to count as in sight; otherwise having been seen is
    // enough.
    const uint8_t inSight = fog && fog->IsFogMode() ? FOG_VISIBLE : FOG_SEEN;
    // Blocks of rows (c + r) between these meet the view vertically, of columns (c - r) between these across.
    const int32_t sumFirst = FloorDiv(v.y - origin.y, z), sumLast = FloorDiv(v.y + v.h - 1 - origin.y, z);
    // A block is two units wide, so one that starts a unit left of the first column still reaches
    // into the view.
    const int32_t diffFirst = FloorDiv(v.x - origin.x, z) - 1, diffLast = FloorDiv(v.x + v.w - 1 - origin.x, z);
    for (int32_t r = 0; r < h; ++r) {
        // Solves both limits for the column in this row. Where they leave nothing, last is below
        // first and the row is skipped.
        const int32_t first = std::max({0, sumFirst - r, diffFirst + r});
        const int32_t last = std::min({w - 1, sumLast - r, diffLast + r});
        const uint8_t* fogRow = fog ? fog->GetBytes() + (r + iFogMap::cMargin) * fogWidth + iFogMap::cMargin : nullptr;
        for (int32_t c = first; c <= last; ++c) {
            const iPoint block = BlockOrigin(iPoint(c, r), origin);
            bool unexplored = false, outOfSight = false;
            if (fogRow) {
                const uint8_t corners[4] = {fogRow[c], fogRow[c + 1], fogRow[c + fogWidth + 1], fogRow[c + fogWidth]};
                for (const uint8_t corner : corners) {
                    // One unexplored corner is enough to black out the cell, and one corner below
                    // the threshold is enough to shade it.
                    unexplored |= corner == FOG_UNEXPLORED;
                    outOfSight |= corner < inSight;
                }
            }
            if (unexplored) {
                FillBlock(surface, block.x, block.y, 2 * z, z, 0x0000);
                continue;
            }
            const int32_t i = r * w + c;
            uint16_t colour = m_colours[size_t(i)];
            // An owner is looked up just for cells in sight, so a change of hands under the fog
            // does not show.
            if (outOfSight) {
                colour = BlendToward(colour, 0x0000, cOutOfSightShade);
            } else if (const std::optional<int32_t> owner = OwnerOn(i)) {
                colour = OwnerColour(*owner);
            }
            FillBlock(surface, block.x, block.y, 2 * z, z, colour);
        }
    }
}

void iWorldMapView::DrawHeroes(iDib& surface, const iPoint& origin) const
{
    const iPlayer* active = m_world.GetActivePlayer();
    const iRect v = GetScreenRect();
    for (const iPlayer& player : m_world.Players()) {
        for (const iHero& hero : player.Heroes()) {
            // Without an active player no hero is held back.
            if (active && active->Fog().IsHidden(hero.GetPos())) {
                continue;
            }
            const iPoint p = BlockOrigin(hero.GetPos(), origin);
            // A hero covers a square as wide as half the cell's block, and is drawn when its top
            // left corner lies in the view.
            if (v.Contains(p)) {
                FillBlock(surface, p.x, p.y, m_zoom, m_zoom, OwnerColour(player.GetId()));
            }
        }
    }
}

void iWorldMapView::PenDown(const iPoint& point)
{
    m_penCell = CellAt(point);
    Invalidate();
}

void iWorldMapView::PenTrack(const iPoint& point)
{
    m_penCell = CellAt(point);
    Invalidate();
}

void iWorldMapView::PenUp(const iPoint& point)
{
    // The cell must be found with the old centre, before SetCenter moves the map under the pen;
    // SetCenter also brings a point beyond the map back to its edge.
    SetCenter(CellAt(point));
    m_penCell = cInvalidPoint;
    Invalidate();
}

void iWorldMapView::OnCommand(iWidget* sender, int32_t, int32_t)
{
    switch (sender->GetId()) {
    case CMD_ZOOM_IN:
        // The centre cell is left alone, so zooming keeps the same cell in the middle.
        m_zoom = std::min(m_zoom + 1, cMaxZoom);
        UpdateButtons();
        break;
    case CMD_ZOOM_OUT:
        m_zoom = std::max(m_zoom - 1, cMinZoom);
        UpdateButtons();
        break;
    case CMD_BACK:
        GameHost().ReturnFromView(GV_OVERVIEW);
        break;
    default:
        break;
    }
}

void iWorldMapView::UpdateButtons()
{
    // At either end of the zoom range the matching button is disabled. The repaint here also
    // serves the zoom commands, which do not ask for one themselves.
    m_zoomIn->SetEnabled(m_zoom < cMaxZoom);
    m_zoomOut->SetEnabled(m_zoom > cMinZoom);
    Invalidate();
}
