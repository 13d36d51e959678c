// SPDX-License-Identifier: GPL-3.0-or-later
// iBldDarkness: covering the castle's surroundings in the other players' fog.
#include "world/iBldDarkness.h"

#include "world/iCastle.h"
#include "world/iGameWorld.h"

void iBldDarkness::Apply()
{
    for (iPlayer& player : m_castle->World().Players()) {
        if (player.GetId() != m_castle->GetOwner()) {
            player.Fog().RevealDisc(m_castle->GetPos(), m_castle->GetSightRadius(), true);
        }
    }
}
