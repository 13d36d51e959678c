// SPDX-License-Identifier: GPL-3.0-or-later
// iGate: travelling to the paired gate.
#include "world/iGate.h"

#include "shell/iTextMgr.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iVisitTemplate.h"

// Sends a hero who activates a gate to the paired gate. Two flags in the gate's template set its
// direction, and Activate works for a two-way or entrance gate whose m_target is a valid index
// into the world's gate list. A hero already on the target cell turns the trip into a meeting or
// an attack.
bool iGate::IsTwoWay() const
{
    return (VisitParams<VK_GATE>(*m_template).flags & cGateTwoWay) != 0;
}

bool iGate::IsEntrance() const
{
    return (VisitParams<VK_GATE>(*m_template).flags & cGateEntrance) != 0;
}

void iGate::Activate(iHero& hero, bool interactive)
{
    const iDynArray<iGate*>& gates = m_world->Gates();
    if (!(IsTwoWay() || IsEntrance()) || m_target < 0 || static_cast<uint32_t>(m_target) >= gates.GetSize()) {
        if (interactive) {
            ShowMessage(hero, Name(), GameText(597));
        }
        return;
    }
    const iPoint from = GetPos();
    const iPoint to = gates[static_cast<uint32_t>(m_target)]->GetPos();
    if (iHero* other = DynamicCast<iHero>(m_world->GetCellObj(to))) {
        if (other->GetOwner() == hero.GetOwner()) {
            hero.Meet(*other);
        } else {
            hero.AttackHero(*other);
        }
        return;
    }
    // MoveHero is given the hero's old position, so it must run before SetPos changes that.
    m_world->MoveHero(hero.GetPos(), to);
    hero.SetPos(to);
    hero.GetOwner()->UpdateFog();
    iGameSink& sink = Sink();
    sink.OnHeroMoved(hero);
    sink.FocusHero(hero);
    sink.OnHeroTeleport(hero, from, to);
}

bool iGate::GetInfoText(const iHero* hero, iString& text) const
{
    static_cast<void>(hero);
    // A gate with both flags counts as two-way; one with neither is an exit.
    text = GameText(IsTwoWay() ? 596 : IsEntrance() ? 594 : 595);
    return true;
}
