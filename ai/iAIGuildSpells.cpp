// SPDX-License-Identifier: GPL-3.0-or-later
// iAIGuildSpells: collecting a castle's guild spells.
#include "ai/iAIGuildSpells.h"

#include "world/iBldMageGuild.h"
#include "world/iCastle.h"

// Picks out a castle's built mage guilds once, at construction, and joins their spell lists on
// request; a guild built later is not seen, and a spell that two guilds teach is listed twice.
iAIGuildSpells::iAIGuildSpells(iCastle& castle)
{
    for (iBuilding* building : castle.Buildings()) {
        const iBldMageGuild* guild = DynamicCast<iBldMageGuild>(building);
        if (guild && guild->IsBuilt()) {
            m_guilds.PushBack(guild);
        }
    }
}

iDynArray<uint16_t> iAIGuildSpells::List() const
{
    iDynArray<uint16_t> spells;
    for (const iBldMageGuild* guild : m_guilds) {
        for (uint16_t spell : guild->Spells()) {
            spells.PushBack(spell);
        }
    }
    return spells;
}
