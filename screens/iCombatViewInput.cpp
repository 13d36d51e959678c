// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatView: the pen on the battlefield (moves, strikes from a chosen side, shots, spell targets, the group
// popup), the hover texts with the expected damage, and the Help key.
#include "screens/iCombatView.h"

#include "combat/BattleDamage.h"
#include "combat/iBattle.h"
#include "combat/iBattleController.h"
#include "combat/iBattleSpell.h"
#include "dialogs/iBattleGroupPopup.h"
#include "kdmlib/iPopupView.h"
#include "kdmlib/iViewMgr.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatCaptionBar.h"
#include "screens/iCombatToolbar.h"
#include "shell/iSettings.h"
#include "shell/iTextMgr.h"

using combatlayout::CellUnderPoint;

namespace {

enum StatusText : int32_t
{
    TXT_ATTACK = 230,
    TXT_SHOOT = 231,
    TXT_DAMAGE = 232,
    TXT_DAMAGE_RANGE = 233,
    TXT_CAST = 241,
    TXT_CAST_ON = 242,
};

// A popup of a group in the left half opens at the top right, else at the top left (below the anchor, which
// keeps it at the top of the bounds).
constexpr int32_t cPopupLeftColumns = 6;
constexpr iPoint cPopupRightAnchor{317, 2};
constexpr iPoint cPopupLeftAnchor{2, 2};

// The result points into the group's own list and holds only while that list is unchanged. The
// status methods below therefore copy the target into the view.
template <class Target> const Target* FindTarget(const iDynArray<Target>& targets, const iPoint& cell)
{
    for (const Target& target : targets) {
        if (target.cell == cell) {
            return &target;
        }
    }
    return nullptr;
}

// Read from the settings at each key event, so a newly assigned key works at once.
int32_t HelpKey()
{
    return gSettings.GetKey(iSettings::HelpMode);
}

} // namespace

void iCombatView::AnimateOrder()
{
    // An order that found nothing to do leaves the turn with the player.
    if (Battle().CurrentAction()) {
        StartAnimation();
    }
}

const iMeleeTarget* FindMeleeTarget(const iBattleGroup& group, const iPoint& cell)
{
    return FindTarget(group.MeleeTargets(), cell);
}

const iShotTarget* FindShotTarget(const iBattleGroup& group, const iPoint& cell)
{
    return FindTarget(group.ShotTargets(), cell);
}

// Status texts.

void iCombatView::AppendDamage(const iBattleGroup& acting, const iBattleGroup& target, bool ranged, int32_t divisor)
{
    const int32_t distance = CellDistance(acting.Pos().x, acting.Pos().y, target.Pos().x, target.Pos().y);
    // Both ends of the range go through the same formula, with the group's minimum and maximum
    // damage, so the modifiers for range, divisor and distance apply to each.
    const int32_t low = CalcDamage(acting, target, acting.MinDamage(), ranged, divisor, distance);
    const int32_t high = CalcDamage(acting, target, acting.MaxDamage(), ranged, divisor, distance);
    // Adds to the text already in m_status, so a caller must set the attack or shot text first.
    // Equal ends, such as 12 and 12, use the text with one number.
    m_status = m_status.Concat(low == high ? iString(GameText(TXT_DAMAGE), low)
                                           : iString(GameText(TXT_DAMAGE_RANGE), low, high));
}

// Needs m_spellTargetBar; PenDown and PenTrack test it before calling.
void iCombatView::SetSpellStatus()
{
    const uint16_t spell = m_spellTargetBar->Spell();
    const iBattleSpell* battleSpell = BattleSpell(spell);
    const iTurnEntry* acting = Battle().ActingEntry();
    if (!battleSpell || !acting) {
        m_status = iString();
        return;
    }
    const char16_t* name = GameText(SpellNameText(spell));
    // A spell not aimed at a group names just itself, over any valid cell. One aimed at a group
    // also names that group and stays silent over cells that are no target.
    if (battleSpell->TargetMode(acting->GetHero()) != STM_GROUP) {
        m_status = m_hoveredCell == cInvalidPoint ? iString() : iString(GameText(TXT_CAST), name);
        return;
    }
    const iBattleGroup* group = nullptr;
    if (m_spellTargetCells.Find(m_hoveredCell) >= 0) {
        // Passing TargetsDead lets a spell for fallen groups find one that a plain lookup of the
        // cell is not asked for.
        group = Battle().UnitAt(m_hoveredCell, battleSpell->TargetsDead());
    }
    m_status = group ? iString(GameText(TXT_CAST_ON), name, group->PluralName()) : iString();
}

// Runs on the press and fixes the target for the whole stroke. The target is stored as a copy, for
// PenTrack to pick a side and PenUp to strike.
void iCombatView::SetMeleeStatus(iBattleGroup& acting)
{
    const iMeleeTarget* target = FindMeleeTarget(acting, m_hoveredCell);
    m_meleeTarget.reset();
    if (target) {
        m_meleeTarget = *target;
    }
    // No side is chosen yet. PenUp gives no order while this is -1, so a press and release without
    // a side picked does not attack.
    m_attackDirection = -1;
    // The hovered cell may lie off the field, so it is checked before the battle is asked for a
    // unit.
    const iBattleGroup* enemy = IsOnField(m_hoveredCell) ? Battle().UnitAt(m_hoveredCell) : nullptr;
    if (enemy && target) {
        m_status = iString(GameText(TXT_ATTACK), enemy->PluralName());
        AppendDamage(acting, *enemy, false, 1);
    }
}

// Unlike the melee version it runs again at each PenTrack, so target and text follow the pen.
// Sliding off an enemy has to clear both, or PenUp would shoot at the cell left behind.
void iCombatView::SetShotStatus(iBattleGroup& acting)
{
    const iShotTarget* target = FindShotTarget(acting, m_hoveredCell);
    m_shotTarget.reset();
    if (target) {
        m_shotTarget = *target;
    }
    const iBattleGroup* enemy = IsOnField(m_hoveredCell) ? Battle().UnitAt(m_hoveredCell) : nullptr;
    if (enemy && target) {
        m_status = iString(GameText(TXT_SHOOT), enemy->PluralName());
        AppendDamage(acting, *enemy, true, target->divisor);
    } else {
        m_status = iString();
    }
}

// The group popup.

void iCombatView::OpenGroupPopup()
{
    const iBattleGroup* group = IsOnField(m_hoveredCell) ? Battle().UnitAt(m_hoveredCell) : nullptr;
    if (!group) {
        return;
    }
    // Any popup still open goes first; otherwise its pointer would be overwritten and the widget
    // never deleted.
    CloseGroupPopup();
    m_popup = new iBattleGroupPopup(m_viewMgr, group->Side().OwnerId(), *group);
    AddChild(m_popup);
    if (group->Pos().x < cPopupLeftColumns) {
        m_popup->ShowAt(cPopupRightAnchor, combatlayout::cPopupBounds, PVF_LEFT | PVF_BELOW);
    } else {
        m_popup->ShowAt(cPopupLeftAnchor, combatlayout::cPopupBounds, PVF_RIGHT | PVF_BELOW);
    }
}

// The popup leaves the child list before it is deleted, so the view never holds a dangling child.
// Calling this with no popup open does nothing.
void iCombatView::CloseGroupPopup()
{
    if (m_popup) {
        RemoveChild(m_popup);
        delete m_popup;
        m_popup = nullptr;
        Invalidate();
    }
}

// Forgets the stroke but not the mode, the spell bar or the popup. PenUp ends with it, so the next
// press starts without a leftover target, side or text.
void iCombatView::ClearHover()
{
    m_hoveredCell = cInvalidPoint;
    m_penPoint = cInvalidPoint;
    m_meleeTarget.reset();
    m_shotTarget.reset();
    m_attackDirection = -1;
    m_status = iString();
    Invalidate();
}

// The pen.

void iCombatView::PenDown(const iPoint& point)
{
    if (!m_controller || !m_inputEnabled || m_animating || m_finished) {
        return;
    }
    m_penPoint = point;
    m_hoveredCell = CellUnderPoint(point);
    Invalidate();
    // Spell targeting takes precedence over the info mode and the acting group's orders. PenTrack
    // and PenUp test it first as well, and the order must stay the same in all three.
    if (m_spellTargetBar) {
        SetSpellStatus();
        return;
    }
    if (m_mode == AM_INFO || m_infoKeyHeld) {
        OpenGroupPopup();
        return;
    }
    iBattleGroup* acting = ActingGroup();
    if (!acting) {
        return;
    }
    if (m_mode == AM_MELEE) {
        SetMeleeStatus(*acting);
    } else {
        SetShotStatus(*acting);
    }
}

void iCombatView::PenTrack(const iPoint& point)
{
    // An open popup also blocks tracking, so the cell and the texts stay still until the release
    // closes it.
    if (!m_controller || !m_inputEnabled || m_animating || m_finished || m_popup) {
        return;
    }
    m_penPoint = point;
    iBattleGroup* acting = ActingGroup();
    if (m_spellTargetBar) {
        m_hoveredCell = CellUnderPoint(point);
        SetSpellStatus();
    } else if (m_mode == AM_MELEE && m_meleeTarget) {
        // The pen picks the side to strike from; the target stays the cell the pen went down on.
        m_attackDirection = combatlayout::AttackDirection(point, m_meleeTarget->cell, m_meleeTarget->mask);
    } else if (m_mode == AM_SHOOT && acting && !m_infoKeyHeld) {
        m_hoveredCell = CellUnderPoint(point);
        SetShotStatus(*acting);
    } else {
        return;
    }
    Invalidate();
}

// The branches exclude each other, so one release does one thing at most: ends spell targeting,
// closes the popup, strikes, shoots or moves.
void iCombatView::PenUp(const iPoint& point)
{
    if (!m_controller || !m_inputEnabled || m_animating || m_finished) {
        return;
    }
    iBattle& battle = Battle();
    iBattleGroup* acting = ActingGroup();
    if (m_spellTargetBar) {
        EndSpellTargeting(m_hoveredCell);
    } else if (m_popup) {
        CloseGroupPopup();
    } else if (m_mode == AM_INFO || m_infoKeyHeld) {
        // Information only: no order.
    } else if (m_mode == AM_MELEE && m_meleeTarget) {
        // Copied before the reset, which destroys the stored target that the order still needs.
        const iMeleeTarget target = *m_meleeTarget;
        m_meleeTarget.reset();
        if (m_attackDirection != -1) {
            battle.Attack(target.cell, m_attackDirection);
            m_attackDirection = -1;
            AnimateOrder();
        }
    } else if (m_mode == AM_SHOOT && m_shotTarget) {
        const iShotTarget target = *m_shotTarget;
        m_shotTarget.reset();
        battle.Shoot(target.cell, target.divisor);
        AnimateOrder();
    } else if (acting) {
        // A press and a release on one free cell the group reaches moves it there, in melee and shoot mode alike.
        const iPoint cell = CellUnderPoint(point);
        // In melee mode m_hoveredCell is still the pressed cell, so releasing elsewhere cancels
        // the move; in shoot mode PenTrack has carried it along with the pen.
        if (cell == m_hoveredCell && IsOnField(cell) && acting->IsReachable(cell.x, cell.y) &&
            !acting->Occupies(cell)) {
            battle.Move(cell, acting->Facing());
            AnimateOrder();
        }
    }
    // m_finished was false on entry, so if it is set now, one of the calls above ended the battle
    // and the hover state is left alone.
    if (!m_finished) {
        ClearHover();
    }
}

// The Help key: while it is held a press on a group shows its popup and the tool bar rests.

bool iCombatView::KeyDown(int32_t key)
{
    if (!m_inputEnabled || key != HelpKey()) {
        return false;
    }
    // PenDown and PenUp treat the flag like AM_INFO. m_mode itself is not changed, so the earlier
    // mode is back as soon as the key is released.
    m_infoKeyHeld = 1;
    m_toolbar->SetEnabled(false);
    m_toolbar->Invalidate();
    return true;
}

bool iCombatView::KeyUp(int32_t key)
{
    if (!m_inputEnabled || key != HelpKey()) {
        return false;
    }
    m_infoKeyHeld = 0;
    m_toolbar->SetEnabled(true);
    m_toolbar->Invalidate();
    return true;
}
