// SPDX-License-Identifier: GPL-3.0-or-later
// iAIGuildSpells: the spells that a castle's built mage guilds teach, for valuing the castle.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iBldMageGuild;
class iCastle;

class iAIGuildSpells
{
public:
    explicit iAIGuildSpells(iCastle& castle);

    // Every guild's spell ids, guild by guild.
    iDynArray<uint16_t> List() const;

private:
    iDynArray<const iBldMageGuild*> m_guilds;
};
