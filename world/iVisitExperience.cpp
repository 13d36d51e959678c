// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitExperience and iVisitNextLevel: experience once per hero.
#include "world/iVisitExperience.h"

#include "world/HeroLevels.h"
#include "world/iHero.h"

#include <algorithm>

// Gives a hero experience on its first visit and the repeat text afterwards. Activate takes the
// amount from the virtual Experience, so the next-level variant changes only the sum, and the
// reward is shown before it is added.
void iVisitExperience::Activate(iHero& hero, bool interactive)
{
    if (!RepeatIfVisited(hero, interactive)) {
        const int32_t amount = Experience(hero);
        if (interactive) {
            ShowReward(hero, FirstText(), {RIT_EXPERIENCE, 0, amount});
        }
        if (amount != 0) {
            hero.AddExperience(amount);
        }
    }
    AddVisitor(hero.GetId());
}

int32_t iVisitExperience::Experience(const iHero& hero) const
{
    constexpr int64_t cExperience = 1000;
    // Learning 10 gives 1100; learning of -100 or below gives 0.
    return static_cast<int32_t>(
        std::clamp<int64_t>(cExperience + cExperience * hero.GetStat(STAT_LEARNING) / 100, 0, INT32_MAX));
}

int32_t iVisitNextLevel::Experience(const iHero& hero) const
{
    // A hero already at or past the threshold gets 0, and Activate then adds nothing.
    return static_cast<int32_t>(
        std::clamp<int64_t>(ExpForLevel(int64_t{hero.GetLevel()} + 1) - hero.GetExperience(), 0, INT32_MAX));
}
