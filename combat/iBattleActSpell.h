// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleActSpell: a hero's spell as it plays: the groups it reaches, those that resist, the walls it shakes.
#pragma once

#include "combat/iBattleAct.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iBattleGroup;
class iBattleSpell;
class iCasterEntry;

inline constexpr int32_t cSpellDuration = 39322; // 0.6 s

// The caster entry is the turn order's pending entry while the spell plays. When the action ends the spell
// takes effect on every group it reaches (or the walls take their damage), and the hero pays its spell points
// and may cast no more this round.
class iBattleActSpell final : public iTypedObj<iBattleActSpell, iBattleAct>
{
public:
    iBattleActSpell(iCasterEntry& caster, const iBattleSpell& spell, const iPoint& cell);

    const iBattleSpell& Spell() const { return *m_spell; }
    const iPoint& Cell() const { return m_cell; }
    const iDynArray<iBattleGroup*>& Affected() const { return m_affected; }
    const iDynArray<iBattleGroup*>& Resisted() const { return m_resisted; }
    const iDynArray<int32_t>& Pieces() const { return m_pieces; }
    void AddAffected(iBattleGroup& group) { m_affected.PushBack(&group); }
    void AddResisted(iBattleGroup& group) { m_resisted.PushBack(&group); }
    // A fortification piece the earthquake hits.
    void AddPiece(int32_t piece) { m_pieces.PushBack(piece); }

    bool IsValid() const override;
    void OnBegin() override;
    void OnEnd() override;

private:
    iCasterEntry* m_caster;
    const iBattleSpell* m_spell;
    iPoint m_cell;
    iDynArray<iBattleGroup*> m_affected;
    iDynArray<iBattleGroup*> m_resisted;
    iDynArray<int32_t> m_pieces;
};
