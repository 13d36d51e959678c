// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's draw items: creature pictures by state and facing, count boxes, obstacles and the
// fortification's pieces.
#include "screens/CombatDrawItems.h"

#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iObstacleTemplate.h"

namespace {

// Offsets from a creature's base sprite.
constexpr int32_t cStriking = 45;
constexpr int32_t cBeingHit = 90;
constexpr int32_t cCorpse = 135;
constexpr int32_t cOutline = 180;
constexpr int32_t cHitMark = 766;
constexpr int32_t cResistMark = 767;

// The count box under a group, by the signs of its timed effects.
constexpr iRect cCountBox{1, 9, 20, 11};
constexpr uint16_t cCountFrame = 0xD583;
constexpr iTextStyle cCountStyle{1, 0xFFF8, 0x3188, 255};
struct iGradient
{
    uint16_t top;
    uint16_t bottom;
};
constexpr iGradient cNoEffects{0x7A74, 0x284A};
constexpr iGradient cFavourable{0x3D02, 0x2202};
constexpr iGradient cHarmful{0xC264, 0x5102};
constexpr iGradient cMixed{0x8C65, 0x39C0};

const iGradient& CountGradient(int32_t sign)
{
    switch (sign) {
    case 1:
        return cFavourable;
    case 2:
        return cHarmful;
    case 0:
        return cMixed;
    default:
        return cNoEffects;
    }
}

// The pieces' sprites by state (intact, with turret or open, damaged, destroyed), and which of them lie under
// everything else: the gate once it is open, damaged or destroyed.
struct iPieceLook
{
    int16_t sprites[4];
    uint8_t backLayer; // bit s for state s
};
constexpr iPieceLook cPieceLooks[FORT_PIECES] = {
    {{1378, 1386, 1379, 1380}, 0},   // 0: upper tower, main turret's neighbour
    {{1372, 1372, 1373, 1374}, 0},   // 1: upper wall
    {{1378, 1378, 1379, 1380}, 0},   // 2: upper tower
    {{1372, 1372, 1373, 1374}, 0},   // 3: upper wall
    {{1384, 1384, 1384, 1384}, 0},   // 4: tower above the gate
    {{1392, 1393, 1392, 1394}, 0xE}, // 5: the gate
    {{1378, 1386, 1379, 1380}, 0},   // 6: the main turret, off the grid
    {{1385, 1385, 1385, 1385}, 0},   // 7: tower below the gate
    {{1375, 1375, 1376, 1377}, 0},   // 8: lower wall
    {{1381, 1381, 1382, 1383}, 0},   // 9: lower tower
    {{1375, 1375, 1376, 1377}, 0},   // 10: lower wall
    {{1381, 1389, 1382, 1383}, 0},   // 11: lower tower with a turret
};

int32_t ClampState(int32_t state)
{
    return state < 0 ? 0 : state > 3 ? 3 : state;
}

uint32_t Id(int32_t sprite)
{
    return static_cast<uint32_t>(sprite);
}

} // namespace

// Groups.

iGroupDrawItem::iGroupDrawItem(const iBattleGroup& group, bool selected)
    : iCombatDrawItem(group.Pos(), selected), m_group(group)
{
}

int32_t iGroupDrawItem::BaseSprite() const
{
    return (m_group.Facing() == BF_RIGHT ? spr::CreatureRight : spr::CreatureLeft) + m_group.Type();
}

iPoint iGroupDrawItem::PicturePos(const iPoint& pos) const
{
    if (!m_group.IsTwoCell()) {
        return {pos.x - 11, pos.y};
    }
    return m_group.Facing() == BF_RIGHT ? iPoint(pos.x - 22, pos.y) : pos;
}

void iGroupDrawItem::DrawShadow(iDib& surface, const iPoint& pos) const
{
    const int32_t state = m_group.State();
    if (state == GS_DEAD) {
        gSpriteMgr.Draw(Id(BaseSprite() + cCorpse), surface, PicturePos(pos));
        return;
    }
    const int32_t sprite = BaseSprite() + (state == GS_MELEE || state == GS_SHOOTING ? cStriking : 0);
    gSpriteMgr.DrawEffect(Id(sprite), surface, PicturePos(pos), iSpriteMgr::EffectCastShadow);
}

void iGroupDrawItem::Draw(iDib& surface, const iPoint& pos, bool showOverlays) const
{
    const int32_t state = m_group.State();
    if (state == GS_DEAD) {
        return;
    }
    int32_t sprite = BaseSprite();
    if (state == GS_MELEE || state == GS_SHOOTING) {
        sprite += cStriking;
    } else if (state == GS_HIT) {
        sprite += cBeingHit;
    }
    const iPoint picture = PicturePos(pos);
    gSpriteMgr.Draw(Id(sprite), surface, picture);
    if (showOverlays && IsSelected()) {
        gSpriteMgr.Draw(Id(BaseSprite() + cOutline), surface, picture);
    }
    const iRect box(pos.x + cCountBox.x, pos.y + cCountBox.y, cCountBox.w, cCountBox.h);
    const iGradient& gradient = CountGradient(m_group.EffectsSign());
    surface.GradientRect(box, gradient.top, gradient.bottom);
    surface.FrameRect(box, cCountFrame);
    gTextComposer.DrawText(cCountStyle, surface, box.Point(), FormatCountShort(m_group.Count()), box);
    if (state == GS_HIT) {
        gSpriteMgr.Draw(cHitMark, surface, pos);
    } else if (state == GS_RESISTING) {
        gSpriteMgr.Draw(cResistMark, surface, pos);
    }
}

// Obstacles.

iObstacleDrawItem::iObstacleDrawItem(const iObstacleTemplate& obstacle, const iPoint& cell)
    : iCombatDrawItem(cell, false), m_obstacle(obstacle)
{
}

void iObstacleDrawItem::DrawShadow(iDib& surface, const iPoint& pos) const
{
    gSpriteMgr.DrawEffect(Id(m_obstacle.sprite), surface, pos + iPoint(m_obstacle.offsetX, m_obstacle.offsetY),
                          iSpriteMgr::EffectCastShadow);
}

void iObstacleDrawItem::Draw(iDib& surface, const iPoint& pos, bool) const
{
    gSpriteMgr.Draw(Id(m_obstacle.sprite), surface, pos + iPoint(m_obstacle.offsetX, m_obstacle.offsetY));
}

// Fortification pieces.

iFortPieceDrawItem::iFortPieceDrawItem(const iFortPiece& piece) : iCombatDrawItem(piece.Cell(), false), m_piece(piece)
{
}

int32_t iFortPieceDrawItem::Sprite(int32_t piece, int32_t state)
{
    return piece >= 0 && piece < FORT_PIECES ? cPieceLooks[piece].sprites[ClampState(state)] : 0;
}

bool iFortPieceDrawItem::IsBackLayer(int32_t piece, int32_t state)
{
    return piece >= 0 && piece < FORT_PIECES && (cPieceLooks[piece].backLayer >> ClampState(state) & 1) != 0;
}

bool iFortPieceDrawItem::IsBackLayer() const
{
    return IsBackLayer(m_piece.Index(), m_piece.State());
}

void iFortPieceDrawItem::DrawShadow(iDib& surface, const iPoint& pos) const
{
    if (IsBackLayer()) {
        gSpriteMgr.Draw(Id(Sprite(m_piece.Index(), m_piece.State())), surface, pos);
    }
}

void iFortPieceDrawItem::Draw(iDib& surface, const iPoint& pos, bool) const
{
    if (!IsBackLayer()) {
        gSpriteMgr.Draw(Id(Sprite(m_piece.Index(), m_piece.State())), surface, pos);
    }
    // The mark of a hit shows over the gate in the back layer too.
    if (m_piece.IsBeingHit()) {
        gSpriteMgr.Draw(cHitMark, surface, pos);
    }
}
