// SPDX-License-Identifier: GPL-3.0-or-later
// iSecSkills: a hero's secondary skills, each adding its current level's amount to one derived stat.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iHeroTemplate.h"
#include "world/iStatSet.h"

#include <cstdint>

inline constexpr int32_t SECSKILL_MAX = 8; // skills a hero can hold

// The stat a skill raises and the amount at a level (0 basic, 1 advanced, 2 expert).
int32_t SecSkillStat(int32_t skill);
int32_t SecSkillAmount(int32_t skill, int32_t level);

class iSecSkills
{
public:
    explicit iSecSkills(iStatSet& derived) : m_derived(&derived) {}
    iSecSkills(const iSecSkills&) = delete;
    iSecSkills& operator=(const iSecSkills&) = delete;

    const iDynArray<iSecSkill>& List() const { return m_skills; }
    uint32_t GetCount() const { return m_skills.GetSize(); }
    // The level of the skill, -1 when the hero lacks it.
    int32_t GetLevel(int32_t skill) const;
    bool Has(int32_t skill) const { return GetLevel(skill) >= 0; }

    // Adds the skill or sets its level; the derived stat holds the amount of the new level only.
    void Add(int32_t skill, int32_t level);
    void AddList(const iDynArray<iSecSkill>& skills);
    // A held skill goes up one level, with the new level's amount in place of the old one's; a skill the
    // hero lacks is added at basic. False, changing nothing, for a skill at expert, a ninth skill or
    // no skill at all.
    bool AddOrRaise(int32_t skill);
    // Removes every skill with its effect.
    void RemoveAll();

private:
    iStatSet* m_derived;
    iDynArray<iSecSkill> m_skills;
};
