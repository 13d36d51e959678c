// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatView: the battlefield's background, the turn-order strip, the grid and the reach of the acting group,
// target highlights, everything standing on the field in depth order, the cell texts, the status line and the
// cursor.
#include "screens/iCombatView.h"

#include "combat/iBattle.h"
#include "combat/iBattleController.h"
#include "combat/iBattleSpell.h"
#include "combat/iCastleFort.h"
#include "dialogs/ArmyDraw.h"
#include "kdmlib/iViewMgr.h"
#include "screens/CombatDrawItems.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatCaptionBar.h"
#include "shell/HashCell.h"
#include "shell/iSettings.h"
#include "shell/iSortedPairArray.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <memory>

using combatlayout::CellBox;

namespace {

// Sprites of the battlefield.
enum FieldSprite : uint32_t
{
    SPR_TILE = 192, // + 4 x terrain + variant
    SPR_TILE_MASK = 246,
    SPR_MOAT = 1371,
    SPR_CATAPULT = 105,
    SPR_TURRET = 106,
    SPR_GRID = 173,
    SPR_UNTARGETABLE = 174,
    SPR_TARGETABLE = 175,
    SPR_ATTACK_CURSOR = 176, // + attack sector
    SPR_SHOT_CURSOR = 188,   // + divisor / 2
    SPR_SPELL_CURSOR = 191,
};

constexpr iPoint cMoatPos{200, 31};
constexpr int32_t cSkyHeight = 30;
constexpr iSize cStripCell{30, 26};
// Two pixels more than a cell's width, so neighbours stay apart: slot 0 covers x 1 to 30 and slot
// 1 starts at x 33.
constexpr int32_t cStripPitch = 32;
constexpr iRect cStatusBox{0, 0, 320, 30};

// The terrains whose sky and status line differ from the rest.
struct iTerrainLook
{
    // Colours are 16-bit RGB565 values, the format of the background bitmap, so the lava look's
    // 0xF800 is pure red.
    uint16_t skyTop;
    uint16_t skyBottom;
    uint16_t status;
    uint16_t statusShadow;
};
constexpr iTerrainLook cDefaultLook{0xFFFF, 0x461F, 0xDEFF, 0x210C};
constexpr iTerrainLook cLavaLook{0x1000, 0xF800, 0xFC10, 0x1000};
constexpr iTerrainLook cSnowLook{0xFFFF, 0x461F, 0xFFFF, 0x0210};

// Terrains 5 and 6 have looks of their own; any other number falls back to the default one. The
// reference is to a namespace constant, so a caller may keep it.
const iTerrainLook& TerrainLook(int32_t terrain)
{
    return terrain == 5 ? cLavaLook : terrain == 6 ? cSnowLook : cDefaultLook;
}

// The effect is laid over what the surface already holds, so a second call on the same cell adds
// another pass. PaintGrid relies on that to set off reachable cells.
void DrawShaded(uint32_t sprite, iDib& surface, const iPoint& cell)
{
    gSpriteMgr.DrawEffect(sprite, surface, CellBox(cell), iSpriteMgr::EffectShade);
}

// A cursor with its drop shadow.
void DrawCursor(uint32_t sprite, iDib& surface, const iPoint& pos)
{
    // The shadow goes first so that the sprite covers the part of it that lies underneath.
    gSpriteMgr.DrawEffect(sprite, surface, pos, iSpriteMgr::EffectDropShadow);
    gSpriteMgr.Draw(sprite, surface, pos);
}

// Gives the top left corner that puts the sprite's middle on the point. A 21 x 15 sprite centred
// on (100, 80) is drawn at (90, 73), as the halves are rounded down.
iPoint CentredOn(uint32_t sprite, const iPoint& point)
{
    const iSize size = gSpriteMgr.GetSize(sprite);
    return {point.x - size.w / 2, point.y - size.h / 2};
}

} // namespace

// Halving picks the sprite: a divisor of 1 or less gives 188, 2 gives 189 and 4 gives 190. A
// divisor of 6 would give 191, the spell cursor, so the shot sprites cover divisors up to 5.
uint32_t iCombatView::ShotCursor(int32_t divisor)
{
    return SPR_SHOT_CURSOR + (divisor <= 1 ? 0 : static_cast<uint32_t>(divisor / 2));
}

// Composes the still part of the scene once; Paint then just copies it. It has to run again when
// the view's size, the terrain or the moat changes, as Paint does not look at these for the
// ground.
void iCombatView::BuildBackground()
{
    const iSize size = GetRect().Size();
    m_background.Init(size, iPixelFormat::RGB565);
    const uint32_t tiles = SPR_TILE + 4 * static_cast<uint32_t>(m_terrain);
    // Tiles are laid in staggered rows 10 pixels apart, with odd rows shifted left by half the 40
    // pixel step. Column 0 therefore starts off the screen, at x -40 or -60, so that the shift
    // opens no gap at the left edge.
    for (int32_t r = 0; r < 20; ++r) {
        for (int32_t c = 0; c < 10; ++c) {
            // The variant comes from the cell's position and not from a random number, so a
            // rebuilt background looks the same as before. Terrain 5 uses the four sprites from
            // 192 + 4 * 5 = 212 on.
            const uint32_t variant = HashCell(iPoint(c, r), 4);
            gSpriteMgr.DrawMasked(tiles + variant, SPR_TILE_MASK, m_background,
                                  iPoint(40 * c - 40 - 20 * (r & 1), 20 + 10 * r));
        }
    }
    if (m_controller && Battle().Fort() && Battle().Fort()->HasMoat()) {
        gSpriteMgr.Draw(SPR_MOAT, m_background, cMoatPos);
    }
    const iTerrainLook& look = TerrainLook(m_terrain);
    // Painted after the tiles because the first tile row starts at y 20 and the sky reaches down
    // to y 30, hiding the ragged upper edge.
    m_background.GradientRect(iRect(0, 0, size.w, cSkyHeight), look.skyTop, look.skyBottom);
    // Three lines at y 30, 31 and 32 carry the sky's lower colour at falling strength, which
    // softens the border between sky and ground.
    const uint8_t fades[] = {192, 128, 64};
    for (int32_t i = 0; i < 3; ++i) {
        m_background.HLine(iPoint(0, cSkyHeight + i), size.w - 1, look.skyBottom, fades[i]);
    }
}

// Draws from back to front: ground marks come before the items standing on them, then the float
// texts, the status line and, last, the cursor. The background copy replaces the previous frame,
// so nothing has to be erased. Without a controller there is no battle to ask, and the background
// is the whole picture.
void iCombatView::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    m_background.CopyTo(surface, iPoint(0, 0));
    if (!m_controller) {
        return;
    }
    iBattle& battle = Battle();
    PaintTurnStrip(surface);
    const iTurnEntry* acting = battle.ActingEntry();
    // Reach and target marks are help for a player who can give an order now. They stay away
    // during a computer's turn, while an action is running and once the battle has a result.
    const bool overlays = acting && !acting->Owner().IsComputerControlled() && !battle.CurrentAction() &&
                          battle.GetResult() == 0 && !m_finished;
    PaintGrid(surface, overlays);
    if (overlays) {
        PaintTargets(surface);
    }
    PaintItems(surface, overlays);
    PaintFloatTexts(surface);
    if (!m_status.Empty()) {
        const iTerrainLook& look = TerrainLook(m_terrain);
        const iTextStyle statusStyle{1, look.status, look.statusShadow, 255};
        gTextComposer.DrawText(statusStyle, surface, cStatusBox.Point(), m_status, cStatusBox);
    }
    PaintCursor(surface);
}

// Each slot is copied from the surface into the scratch bitmap, drawn on there and blended back.
// As the scratch starts with the very pixels beneath the slot, the blend changes just those the
// icon covered, and the icon looks translucent without needing an alpha drawing call of its own.
void iCombatView::PaintTurnStrip(iDib& surface)
{
    // Created on the first paint and kept for later ones.
    if (m_stripScratch.GetSize() != cStripCell) {
        m_stripScratch.Init(cStripCell, iPixelFormat::RGB565);
    }
    const iDynArray<iTurnEntry*>& round = Battle().TurnSeq().RoundList();
    for (uint32_t i = 0; i < cStripSlots; ++i) {
        const iPoint slot(1 + cStripPitch * static_cast<int32_t>(i), 1);
        surface.CopyRectTo(m_stripScratch, iRect(slot, cStripCell), iPoint(0, 0));
        // Slots past the end of the round get their own pixels back and so look empty.
        if (i < round.GetSize()) {
            const iTurnEntry* entry = round[i];
            if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry)) {
                const iBattleGroup& group = unit->Group();
                DrawCreatureInRect(m_stripScratch, iRect(1, 1, 28, 24), group.Type(),
                                   group.SideIndex() == BSIDE_DEFENDER);
            } else if (DynamicCast<iCatapultEntry>(entry)) {
                gSpriteMgr.Draw(SPR_CATAPULT, m_stripScratch, iPoint(1, 1));
            } else if (DynamicCast<iTurretEntry>(entry)) {
                gSpriteMgr.Draw(SPR_TURRET, m_stripScratch, iPoint(1, 1));
            }
        }
        // Later turns are fainter: slot 0 is blended at 150, slot 5 at 100. The value reaches 0 at
        // slot 15 and would wrap round to a strong one at slot 16, so cStripSlots must not exceed
        // 16.
        m_stripScratch.CopyToAlpha(surface, slot, static_cast<uint8_t>(150 - 10 * i));
    }
}

// The grid setting governs the reach display too: with it off, neither is drawn.
void iCombatView::PaintGrid(iDib& surface, bool overlays)
{
    if (!gSettings.Get(iSettings::ShowCombatGrid)) {
        return;
    }
    for (int32_t y = 0; y < BF_HEIGHT; ++y) {
        for (int32_t x = 0; x < BF_WIDTH; ++x) {
            DrawShaded(SPR_GRID, surface, iPoint(x, y));
        }
    }
    // While a spell is being aimed a cell stands for a target and not for a move, so the reach is
    // left out.
    const iBattleGroup* acting = overlays && !m_spellTargetBar ? ActingGroup() : nullptr;
    if (!acting) {
        return;
    }
    for (int32_t y = 0; y < BF_HEIGHT; ++y) {
        for (int32_t x = 0; x < BF_WIDTH; ++x) {
            if (acting->IsReachable(x, y)) {
                // The second pass over a cell already shaded above is what makes it stand out from
                // the plain grid.
                DrawShaded(SPR_GRID, surface, iPoint(x, y));
            }
        }
    }
}

// Without the spell bar the marks come from the acting group's own target lists, chosen by the
// mode. With it they come either from the prepared list of target cells or from the area round the
// hovered cell. In AM_INFO mode neither list is shown.
void iCombatView::PaintTargets(iDib& surface)
{
    iBattle& battle = Battle();
    // Marked as targetable, and shaded too unless the pen is on it.
    const auto mark = [&](const iPoint& cell, bool shade) {
        gSpriteMgr.Draw(SPR_TARGETABLE, surface, CellBox(cell));
        if (shade) {
            DrawShaded(SPR_TARGETABLE, surface, cell);
        }
    };
    if (!m_spellTargetBar) {
        const iBattleGroup* acting = ActingGroup();
        if (!acting) {
            return;
        }
        if (m_mode == AM_MELEE) {
            for (const iMeleeTarget& target : acting->MeleeTargets()) {
                mark(target.cell, true);
            }
            // The pressed target gets one more layer. In melee mode m_hoveredCell is still that
            // target's cell, because PenTrack does not move it there.
            if (m_meleeTarget) {
                gSpriteMgr.Draw(SPR_TARGETABLE, surface, CellBox(m_hoveredCell));
            }
        } else if (m_mode == AM_SHOOT) {
            for (const iShotTarget& target : acting->ShotTargets()) {
                mark(target.cell, target.cell != m_hoveredCell);
            }
        }
        return;
    }
    const uint16_t spell = m_spellTargetBar->Spell();
    const iBattleSpell* battleSpell = BattleSpell(spell);
    const iTurnEntry* caster = battle.ActingEntry();
    if (!battleSpell || !caster) {
        return;
    }
    const iHero* hero = caster->GetHero();
    if (battleSpell->TargetMode(hero) == STM_GROUP) {
        for (const iPoint& cell : m_spellTargetCells) {
            mark(cell, cell != m_hoveredCell);
        }
        return;
    }
    iDynArray<iPoint> area;
    iBattle::AreaCells(spell, GetSpellMastery(spell, hero), m_hoveredCell, area);
    const iCasterEntry casterEntry(caster->Owner(), battle);
    for (const iPoint& cell : area) {
        const iBattleGroup* group = battle.UnitAt(cell);
        // Cells of the area that are empty or hold a group the spell cannot affect get the other
        // sprite, so the player sees the full area as well as whom it would hit.
        const bool affected = group && battleSpell->CanTarget(casterEntry, *group);
        gSpriteMgr.Draw(affected ? SPR_TARGETABLE : SPR_UNTARGETABLE, surface, CellBox(cell));
    }
}

// Collects fort pieces, groups and obstacles into one list sorted by depth key, then walks it
// twice. Shadows are drawn in a pass of their own, so none falls over a neighbour's body. The
// items are allocated here and deleted in the last loop; a return added in between would leak
// them.
void iCombatView::PaintItems(iDib& surface, bool overlays)
{
    iBattle& battle = Battle();
    const iBattleGroup* acting = m_spellTargetBar ? nullptr : ActingGroup();
    iSortedPairArray<iCombatDrawItem*> items;
    const auto add = [&items](iCombatDrawItem* item, int32_t key) { items.Insert(item, key); };
    // Keys run row by row: a lower row is drawn later and so in front, and within a row the cell
    // further right is.
    const auto depth = [](const iPoint& cell) { return cell.y * BF_WIDTH + cell.x; };
    if (const iCastleFort* fort = battle.Fort()) {
        for (int32_t i = 0; i < FORT_PIECES; ++i) {
            auto* item = new iFortPieceDrawItem(*fort->Piece(i));
            // Back-layer pieces take key 0, the key of cell (0, 0), wherever they stand, to get
            // behind the rest of the field.
            add(item, item->IsBackLayer() ? 0 : depth(item->Cell()));
        }
    }
    for (const iBattleRoster* roster : {&battle.Attackers(), &battle.Defenders()}) {
        for (const iBattleGroup* group : roster->Groups()) {
            // A striking group is moved two cells forward in the order. At column 3 it gets the
            // key of column 5 and is drawn after a neighbour in column 4, so its swing is not
            // hidden.
            const bool striking = group->State() == GS_MELEE || group->State() == GS_SHOOTING;
            add(new iGroupDrawItem(*group, group == acting), depth(group->Pos()) + (striking ? 2 : 0));
        }
    }
    const iDynArray<iObstacleTemplate>& templates = battle.Sides().attacker->World().GetData().GetObstacles();
    for (const iCombatObstacle& obstacle : m_obstacles) {
        const iPoint cell(obstacle.x, obstacle.y);
        add(new iObstacleDrawItem(templates[obstacle.templateIndex], cell), depth(cell));
    }
    for (const auto& entry : items) {
        entry.value->DrawShadow(surface, CellBox(entry.value->Cell()));
    }
    for (const auto& entry : items) {
        entry.value->Draw(surface, CellBox(entry.value->Cell()), overlays);
    }
    for (const auto& entry : items) {
        delete entry.value;
    }
}

// The fade value drives both height and opacity. At 255 a text sits 20 pixels above its cell's
// box; at 0 it has risen by another 255 / 7 = 36.
void iCombatView::PaintFloatTexts(iDib& surface)
{
    constexpr iTextStyle textStyle{1, 0xFFE0, 0x0000, 255};
    for (iFloatText& text : m_floatTexts) {
        const iPoint box = CellBox(text.pos);
        const int32_t alpha = text.fade;
        const iPoint at(box.x + 10, box.y - (255 - alpha) / 7 - 20);
        // Opacity stays full down to a fade of 128 and then falls twice as fast: 100 gives 200,
        // written as C8 in the text's alpha code.
        const iString shown = iString(u"#A%02X", alpha < 128 ? 2 * alpha : 255).Concat(text.text);
        gTextComposer.DrawText(textStyle, surface, at, shown, iRect(at.x, at.y, 0, 0), AlignTop);
    }
}

// The melee cursor is fixed to the target's cell, since the pen's position there means a side. The
// shot and spell cursors are centred on the pen.
void iCombatView::PaintCursor(iDib& surface)
{
    if (!m_spellTargetBar) {
        // A direction of -1 means that no side is chosen yet. Added to 176 it would select sprite
        // 175, the target mark, so it must be ruled out first.
        if (m_mode == AM_MELEE && m_meleeTarget && m_attackDirection != -1) {
            DrawCursor(SPR_ATTACK_CURSOR + static_cast<uint32_t>(m_attackDirection), surface,
                       CellBox(m_meleeTarget->cell));
        } else if (m_mode == AM_SHOOT && m_shotTarget) {
            const uint32_t cursor = ShotCursor(m_shotTarget->divisor);
            DrawCursor(cursor, surface, CentredOn(cursor, m_penPoint));
        }
        return;
    }
    const iBattleSpell* battleSpell = BattleSpell(m_spellTargetBar->Spell());
    const iTurnEntry* caster = Battle().ActingEntry();
    // The cursor appears just over cells the spell may be cast on. Spells of other target modes
    // have none, as PaintTargets already shows their area under the pen.
    if (battleSpell && caster && battleSpell->TargetMode(caster->GetHero()) == STM_GROUP &&
        m_hoveredCell != cInvalidPoint && m_spellTargetCells.Find(m_hoveredCell) >= 0) {
        DrawCursor(SPR_SPELL_CURSOR, surface, CentredOn(SPR_SPELL_CURSOR, m_penPoint));
    }
}
