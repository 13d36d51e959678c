// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleActSpell: what a spell does when it begins and ends.
#include "combat/iBattleActSpell.h"

#include "combat/iBattle.h"
#include "combat/iBattleGroup.h"
#include "combat/iBattleSpell.h"
#include "combat/iCastleFort.h"
#include "combat/iTurnEntry.h"
#include "shell/RandomUpTo.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

constexpr int32_t cQuakeDamage = 50;
// Added to the base as a random part, so a piece takes at least 50 and at most 150.
constexpr int32_t cQuakeSpread = 100;

} // namespace

iBattleActSpell::iBattleActSpell(iCasterEntry& caster, const iBattleSpell& spell, const iPoint& cell)
    : iTypedObj(cSpellDuration), m_caster(&caster), m_spell(&spell), m_cell(cell)
{
}

bool iBattleActSpell::IsValid() const
{
    return m_caster->IsAlive();
}

void iBattleActSpell::OnBegin()
{
    // Other kinds of spell leave the reached groups' state alone, and OnEnd resets it under the
    // same condition.
    if (m_spell->Type() == SPT_DAMAGE) {
        for (iBattleGroup* group : m_affected) {
            group->SetState(GS_HIT);
        }
    }
    if (iCastleFort* fort = m_caster->Battle().Fort()) {
        for (int32_t piece : m_pieces) {
            fort->Piece(piece)->SetBeingHit(true);
        }
    }
    for (iBattleGroup* group : m_resisted) {
        group->SetState(GS_RESISTING);
    }
}

void iBattleActSpell::OnEnd()
{
    // Both conditions are needed: without a fort there are no pieces to shake, and the spell goes
    // through the group branch.
    if (iCastleFort* fort = m_caster->Battle().Fort(); fort && m_spell->Type() == SPT_EARTHQUAKE) {
        for (int32_t index : m_pieces) {
            // The spell is applied once per piece with no group; the wall damage itself is dealt
            // here.
            m_spell->Apply(*m_caster, nullptr);
            iFortPiece& piece = *fort->Piece(index);
            piece.TakeDamage(cQuakeDamage + RandomUpTo(m_caster->Owner().World().Random(), cQuakeSpread));
            piece.SetBeingHit(false);
        }
    } else {
        for (iBattleGroup* group : m_affected) {
            m_spell->Apply(*m_caster, group);
            // Groups killed by the spell are not set back to idle.
            if (m_spell->Type() == SPT_DAMAGE && group->IsAlive()) {
                group->SetState(GS_IDLE);
            }
        }
    }
    for (iBattleGroup* group : m_resisted) {
        group->SetState(GS_IDLE);
    }
    if (iHero* hero = m_caster->GetHero()) {
        const int32_t cost = GetSpellCost(m_spell->Id(), hero);
        // The points stop at 0: with 5 left and a cost of 8 the hero ends at 0, not -3.
        hero->SetSpellPoints(std::max(hero->GetSpellPoints() - cost, 0));
    }
    // This is set after the effects, with or without a hero; ChooseSpell reads it and casts
    // nothing more while it holds.
    m_caster->Owner().SetSpellCast(true);
}
