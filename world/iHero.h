// SPDX-License-Identifier: GPL-3.0-or-later
// iHero: a hero on the adventure map or in the hero pool, made from its template.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iHeroTemplate.h"
#include "world/iRootObj.h"
#include "world/iStatSet.h"

#include <cstdint>

class iHero : public iDerivedObj<iHero, iRootObj>
{
public:
    // A hero as it leaves its template: level 1, the template's stats and skills.
    explicit iHero(const iHeroTemplate& tmpl);

    const iHeroTemplate& GetTemplate() const { return *m_template; }
    int32_t GetLevel() const { return m_level; }
    // Bonuses of skills, equipped artifacts and timed effects, on top of the base stats.
    iStatSet& GetDerivedStats() { return m_derived; }
    const iStatSet& GetBaseStats() const { return m_base; }
    bool HasSecSkill(int32_t skill) const;

private:
    const iHeroTemplate* m_template;
    iDynArray<iSecSkill> m_skills;
    iStatSet m_base;
    iStatSet m_derived;
    int32_t m_level = 1;
};
