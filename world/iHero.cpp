// SPDX-License-Identifier: GPL-3.0-or-later
// iHero: construction from the template and the queries the templates rely on.
#include "world/iHero.h"

iHero::iHero(const iHeroTemplate& tmpl) : m_template(&tmpl), m_skills(tmpl.skills), m_base(tmpl.baseStats) {}

bool iHero::HasSecSkill(int32_t skill) const
{
    for (const iSecSkill& s : m_skills)
        if (s.skill == skill)
            return true;
    return false;
}
