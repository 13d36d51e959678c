// SPDX-License-Identifier: GPL-3.0-or-later
// Writers of the game data encodings, the inverse of the readers; the content compiler builds the file with them.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iHeroTemplate.h"
#include "world/iStatSet.h"
#include "world/iVisitTemplate.h"

#include <cstdint>
#include <vector>

class iDynBuffer;

// Only the stats that are not 0, in index order; an all-zero set is an empty list.
void WriteStatList(iDynBuffer& stream, const iStatSet& stats);
void WriteSkillList(iDynBuffer& stream, const iDynArray<iSecSkill>& skills);
void WriteSpellList(iDynBuffer& stream, const iDynArray<uint16_t>& spells);
void WritePlacements(iDynBuffer& stream, const iDynArray<iAvatarPlacement>& placements);
void WriteBankEntries(iDynBuffer& stream, const iDynArray<iBankEntry>& entries);

// The whole file: magic, version and the body enciphered with the game data key.
std::vector<uint8_t> SealGameDataBody(const iDynBuffer& body);
