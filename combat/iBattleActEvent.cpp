// SPDX-License-Identifier: GPL-3.0-or-later
// The morale and luck events.
#include "combat/iBattleActEvent.h"

#include "combat/iBattleGroup.h"

bool iBattleActGroupEvent::IsValid() const
{
    // A group that died beforehand gets no announcement.
    return m_group->IsAlive();
}

void iBattleActGoodMorale::OnBegin()
{
    Group().LogGoodMorale();
}

void iBattleActBadMorale::OnBegin()
{
    Group().LogBadMorale();
}

void iBattleActGoodLuck::OnBegin()
{
    // The strike gets its luck as its own constructor argument, not from this event.
    Group().LogGoodLuck();
}

void iBattleActBadLuck::OnBegin()
{
    Group().LogBadLuck();
}
