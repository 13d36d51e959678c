// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the deciphered game data body: its nine sections, their records and the list encodings.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iHeroTemplate.h"
#include "world/iStatSet.h"
#include "world/iVisitTemplate.h"

#include <cstdint>
#include <memory>

class iArtifactTemplate;
class iDynBuffer;
class iGameData;
class iObjTemplate;
class iOwnTemplate;

// Every reader checks each count against the bytes left and each value against the range the rules allow,
// and answers false (or null) on the first record that breaks one; it never reads past the body.

// Section 1 into the manager's avatar list.
bool ReadAvatarSection(iDynBuffer& stream, iGameData& data);
// Sections 2 to 9 in order; the body must end with section 9.
bool ReadTemplateSections(iDynBuffer& stream, iGameData& data);

std::unique_ptr<iVisitTemplate> ReadVisitTemplate(uint16_t index, iDynBuffer& stream, const iGameData& data);
std::unique_ptr<iOwnTemplate> ReadOwnTemplate(uint16_t index, iDynBuffer& stream, const iGameData& data);
std::unique_ptr<iArtifactTemplate> ReadArtifactTemplate(iDynBuffer& stream);

// A placement list, each entry applied with iObjTemplate::AddAvatar; avatar indices must name an avatar.
bool ReadPlacements(iDynBuffer& stream, const iGameData& data, iObjTemplate& tmpl);
// u16 count, then {u16 stat, i16 value}: a count other than 0 first zeroes all 45 stats.
bool ReadStatList(iDynBuffer& stream, iStatSet& stats);
// u8 count, then {u8 skill, u8 level}: a count other than 0 first empties the list. A skill appears at most
// once and a hero has at most eight.
bool ReadSkillList(iDynBuffer& stream, iDynArray<iSecSkill>& skills);
// u16 count, then u16 spell ids: a count other than 0 first empties the list; ids of 45 and above are skipped.
bool ReadSpellList(iDynBuffer& stream, iDynArray<uint16_t>& spells);
// The creature-bank entries of a kind-11 template.
bool ReadBankEntries(iDynBuffer& stream, iDynArray<iBankEntry>& entries);
