// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitMoraleLuck: morale and luck until the next battle.
#include "world/iVisitMoraleLuck.h"

#include "world/iHero.h"
#include "world/iVisitTemplate.h"

// Grants morale and luck as battle-long effects on the hero. Those effects double as the record of
// the visit: IsVisited looks for their source, not for the hero in the visitor list. The source
// comes from the template index, so constructions of one template share it.
uint32_t iVisitMoraleLuck::EffectSource() const
{
    return cVisitEffectSource | m_template->GetIndex();
}

void iVisitMoraleLuck::Activate(iHero& hero, bool interactive)
{
    if (!RepeatIfVisited(hero, interactive)) {
        const iVisitParams<VK_MORALE_LUCK>& params = VisitParams<VK_MORALE_LUCK>(*m_template);
        iRewardList rewards;
        if (params.morale != 0) {
            rewards.PushBack({RIT_MORALE, 0, params.morale});
        }
        if (params.luck != 0) {
            rewards.PushBack({RIT_LUCK, 0, params.luck});
        }
        if (interactive) {
            ShowRewards(hero, FirstText(), rewards);
        }
        // The list built for the dialog also drives the effects, so a zero amount yields neither a
        // shown reward nor an effect.
        for (const iReward& reward : rewards) {
            const int32_t stat = reward.type == RIT_MORALE ? STAT_MORALE : STAT_LUCK;
            hero.Effects().Add({EffectSource(), stat, ED_BATTLE, reward.amount});
        }
    }
    AddVisitor(hero.GetId());
}

bool iVisitMoraleLuck::IsVisited(const iHero& hero) const
{
    return hero.Effects().HasSource(EffectSource());
}

void iVisitMoraleLuck::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    // Does not reopen the construction to a hero still carrying the effect.
    m_visitors.Clear();
}
