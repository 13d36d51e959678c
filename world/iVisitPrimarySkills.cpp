// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitPrimarySkills: the once-per-hero skill gain.
#include "world/iVisitPrimarySkills.h"

#include "world/iHero.h"
#include "world/iVisitTemplate.h"

// Raises the four primary skills of a hero that has not visited before, showing the nonzero gains
// first in an interactive visit. The gains apply without a dialog too.
void iVisitPrimarySkills::Activate(iHero& hero, bool interactive)
{
    if (!RepeatIfVisited(hero, interactive)) {
        const int32_t(&skills)[4] = VisitParams<VK_PRIMARY_SKILLS>(*m_template).skills;
        if (interactive) {
            iRewardList rewards;
            for (int32_t skill = 0; skill < 4; ++skill) {
                if (skills[skill] != 0) {
                    rewards.PushBack({RIT_PRIMARY_SKILL, skill, skills[skill]});
                }
            }
            ShowRewards(hero, FirstText(), rewards);
        }
        for (int32_t skill = 0; skill < 4; ++skill) {
            // Relies on the stats from STAT_ATTACK to STAT_KNOWLEDGE being consecutive and in the
            // order of the skills array.
            hero.AddBaseStat(STAT_ATTACK + skill, skills[skill]);
        }
    }
    AddVisitor(hero.GetId());
}
