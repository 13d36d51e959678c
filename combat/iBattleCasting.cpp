// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: a hero's spell cast on a group, an area, every group it can affect or the walls, and the cells and
// groups the combat screen and the combat AI ask about.
#include "combat/iBattle.h"

#include "combat/BattleLog.h"
#include "combat/iBattleActSpell.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "combat/iBattleSpell.h"
#include "combat/iCastleFort.h"
#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <algorithm>
#include <memory>

namespace {

// Turns an order to cast a spell into a queued action, and answers which cells and groups a spell
// would touch. CastSpell first checks that the acting hero may cast, then picks targets by the
// spell's target mode, using AreaCells for the area modes and AffectedGroups for the mode that
// takes everyone. Each target then draws against its magic resistance, while the wall mode draws
// fort pieces instead. Only when something was hit are the caster and action handed to the battle
// and the runner started. The queries change nothing in the battle and append to the caller's
// list.
constexpr uint16_t cCastsText = 243;   // "%s casts %s."
constexpr uint16_t cCastsOnText = 244; // "%s casts %s to %s."

struct iAreaStep
{
    int8_t dx;
    int8_t dy;
};

// The cells of an area by the parity of the target cell's row.
constexpr iAreaStep cBlast[2][7] = {
    {{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}},
    {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}},
};
// Nineteen cells in rows of 3, 4, 5, 4 and 3. Rows two away have the target row's parity, so their
// offsets are the same in both tables and only the adjacent rows differ.
constexpr iAreaStep cWideBlast[2][19] = {
    {{-1, -2},
     {0, -2},
     {1, -2},
     {-1, -1},
     {0, -1},
     {1, -1},
     {2, -1},
     {-2, 0},
     {-1, 0},
     {0, 0},
     {1, 0},
     {2, 0},
     {-1, 1},
     {0, 1},
     {1, 1},
     {2, 1},
     {-1, 2},
     {0, 2},
     {1, 2}},
    {{-1, -2},
     {0, -2},
     {1, -2},
     {-2, -1},
     {-1, -1},
     {0, -1},
     {1, -1},
     {-2, 0},
     {-1, 0},
     {0, 0},
     {1, 0},
     {2, 0},
     {-2, 1},
     {-1, 1},
     {0, 1},
     {1, 1},
     {-1, 2},
     {0, 2},
     {1, 2}},
};
// The blast without {0, 0}: the target cell itself is left out.
constexpr iAreaStep cRing[2][6] = {
    {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}},
    {{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}},
};

// The walls the earthquake can hit, in the order they are drawn from.
constexpr int32_t cQuakeWalls[] = {3, 1, 8, 10};

// N is deduced from the table, so one body serves all three shapes. Cells beyond the edge are
// dropped, so an area near the border yields fewer cells than its table holds.
template <size_t N> void AddArea(const iAreaStep (&steps)[2][N], const iPoint& cell, iDynArray<iPoint>& cells)
{
    for (const iAreaStep& step : steps[RowParity(cell.y)]) {
        const iPoint at{cell.x + step.dx, cell.y + step.dy};
        if (IsOnField(at)) {
            cells.PushBack(at);
        }
    }
}

} // namespace

// An unknown spell needs no target. The mastery is clamped so that it cannot index past the
// spell's rows. The range test relies on the modes that take a cell lying together between
// STM_GROUP and STM_RING, so a new mode must be placed with that in mind.
bool SpellNeedsTarget(uint16_t spell, int32_t mastery)
{
    if (!IsSpellId(spell)) {
        return false;
    }
    const int16_t mode = gSpellDesc[spell].rows[std::clamp(mastery, 0, MASTERY_COUNT - 1)].targetMode;
    return mode >= STM_GROUP && mode <= STM_RING;
}

// Cells are appended and the list is not cleared first. An unknown spell or a mode without an area
// adds nothing.
void iBattle::AreaCells(uint16_t spell, int32_t mastery, const iPoint& cell, iDynArray<iPoint>& cells)
{
    if (!IsSpellId(spell)) {
        return;
    }
    switch (gSpellDesc[spell].rows[std::clamp(mastery, 0, MASTERY_COUNT - 1)].targetMode) {
    case STM_BLAST:
        AddArea(cBlast, cell, cells);
        break;
    case STM_WIDE_BLAST:
        AddArea(cWideBlast, cell, cells);
        break;
    case STM_RING:
        AddArea(cRing, cell, cells);
        break;
    default:
        break;
    }
}

// Without an acting entry there is no caster to judge by, so nothing is added. Attackers come
// before defenders, and CastSpell makes its resistance draws in this same order.
void iBattle::AffectedGroups(uint16_t spell, iDynArray<iBattleGroup*>& groups)
{
    const iBattleSpell* battleSpell = BattleSpell(spell);
    const iTurnEntry* acting = ActingEntry();
    if (!battleSpell || !acting) {
        return;
    }
    const iCasterEntry caster(acting->Owner(), *this);
    for (const iBattleRoster* roster : {&m_attackers, &m_defenders}) {
        for (iBattleGroup* group : roster->Groups()) {
            // A dead group only while no living group lies on its cells.
            if (!group->IsAlive() && (UnitAt(group->Pos()) || UnitAt(group->TailCell()))) {
                continue;
            }
            if (battleSpell->CanTarget(caster, *group)) {
                groups.PushBack(group);
            }
        }
    }
}

// A two-cell group gives both its cells, head first. Cells are not checked for duplicates.
void iBattle::AffectedCells(uint16_t spell, iDynArray<iPoint>& cells)
{
    iDynArray<iBattleGroup*> groups;
    AffectedGroups(spell, groups);
    for (const iBattleGroup* group : groups) {
        cells.PushBack(group->Pos());
        if (group->IsTwoCell()) {
            cells.PushBack(group->TailCell());
        }
    }
}

bool iBattle::CastSpell(uint16_t spell, const iPoint& cell)
{
    const iBattleSpell* battleSpell = BattleSpell(spell);
    iTurnEntry* acting = ActingEntry();
    iHero* hero = acting ? acting->Owner().Hero() : nullptr;
    // Every refusal up to here comes before a random draw or a change to the spell book, so a
    // refused cast leaves both as they were.
    if (!battleSpell || !hero || acting->Owner().SpellCast() || m_sides.FindArtifactWearer(AK_NO_SPELLS) ||
        hero->GetSpellPoints() < GetSpellCost(spell, hero)) {
        return false;
    }
    iBattleMember& side = acting->Owner();
    // Both objects stay owned here until the release calls near the end, so each early return
    // frees them. The action is built on the caster and declared after it, and is therefore
    // destroyed first.
    auto caster = std::make_unique<iCasterEntry>(side, *this);
    auto action = std::make_unique<iBattleActSpell>(*caster, *battleSpell, cell);
    const SpellTargetMode mode = battleSpell->TargetMode(hero);
    uint32_t& random = side.World().Random();
    iDynArray<iBattleGroup*> targets;
    iBattleGroup* named = nullptr;
    switch (mode) {
    case STM_GROUP:
        // An immune group or an empty cell is no target.
        named = IsOnField(cell) ? UnitAt(cell, battleSpell->TargetsDead()) : nullptr;
        if (named && battleSpell->CanTarget(*caster, *named)) {
            targets.PushBack(named);
        }
        break;
    case STM_BLAST:
    case STM_WIDE_BLAST:
    case STM_RING: {
        iDynArray<iPoint> cells;
        AreaCells(spell, GetSpellMastery(spell, hero), cell, cells);
        for (const iPoint& at : cells) {
            iBattleGroup* group = UnitAt(at);
            // A two-cell group can lie on two cells of the area. The Find test keeps it to one
            // entry, so it is hit once and draws resistance once.
            if (group && targets.Find(group) < 0 && battleSpell->CanTarget(*caster, *group)) {
                targets.PushBack(group);
            }
        }
        break;
    }
    case STM_NO_TARGET: {
        // The enemy's first group stands for the summoning's target.
        const iBattleRoster& enemies = Roster(1 - side.Side());
        if (!enemies.Groups().IsEmpty()) {
            targets.PushBack(enemies.Groups()[0]);
        }
        break;
    }
    case STM_ALL:
        AffectedGroups(spell, targets);
        break;
    case STM_WALLS: {
        int32_t candidates[std::size(cQuakeWalls)];
        int32_t count = 0;
        // Only standing walls are candidates. Without a fort there are none, and the cast is
        // refused below.
        for (int32_t wall : cQuakeWalls) {
            if (m_fort && !m_fort->Piece(wall)->IsDestroyed()) {
                candidates[count++] = wall;
            }
        }
        // Draws without replacement, so no wall is picked twice, and stops early when the walls
        // run out. From 3, 1, 8, 10 a pick of 1 takes wall 1; the copy closes the gap to 3, 8, 10
        // and count falls to 3.
        for (int32_t hits = battleSpell->Spell().Row(hero).param1; hits > 0 && count > 0; --hits) {
            const uint32_t pick = RandomUpTo(random, count);
            action->AddPiece(candidates[pick]);
            std::copy(candidates + pick + 1, candidates + count, candidates + pick);
            --count;
        }
        if (action->Pieces().IsEmpty()) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    if (mode != STM_WALLS) {
        if (targets.IsEmpty()) {
            return false;
        }
        hero->SpellBook().AddCast(spell);
        // Every target draws, whether or not the spell can be resisted.
        const bool resistible = battleSpell->Type() == SPT_DAMAGE || battleSpell->Polarity() == 2;
        for (iBattleGroup* group : targets) {
            // The draw runs from 0 to 99, so a resistance of 40 resists on 0 to 39, which is 40
            // cases in 100. Zero or less never resists.
            const int32_t draw = RandomUpTo(random, 100);
            if (resistible && draw < group->Stats()[STAT_MAGIC_RESIST]) {
                action->AddResisted(*group);
            } else {
                action->AddAffected(*group);
            }
        }
    }
    // Ownership passes to the battle here. The caster is pending and the action queued before the
    // runner starts, so it finds both in place.
    m_turnSeq.SetPending(caster.release());
    m_actions.PushBack(action.release());
    StartRunner();
    if (m_sink->IsWatched()) {
        const iPlayer* owner = hero->GetOwner();
        iString line(u"#S0");
        line.Append(LogColourCode(owner ? owner->GetId() : -1));
        const char16_t* name = GameText(cSpellNameText + spell);
        // In STM_GROUP mode named cannot be null here, because a missing target left the list
        // empty and the cast was refused.
        line.Append(mode == STM_GROUP ? iString(GameText(cCastsOnText), hero->GetName(), name, named->PluralName())
                                      : iString(GameText(cCastsText), hero->GetName(), name));
        m_sink->AddLogLine(line);
    }
    return true;
}
