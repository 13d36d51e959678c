// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: the computer player's choices at dwellings, lamps, wandering monsters and treasure chests.
#include "world/iAIPlayer.h"

#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iHero.h"
#include "world/iMapItem.h"

namespace {

// Settles what a computer player buys and which chest reward its hero takes. RecruitStack passes
// the player's whole stock to BuyStack as the budget, and BuyStack places the creatures through
// AddStack before it takes payment. Heroes from this level on take the gold.
constexpr int32_t cGoldLevel = 15;

} // namespace

bool iAIPlayer::RecruitStack(iArmy& army, iArmyStack& offer)
{
    return BuyStack(army, offer, Resources());
}

bool iAIPlayer::BuyStack(iArmy& army, iArmyStack& offer, const iResourceSet& available)
{
    const iResourceSet& cost = gCreatureDesc[offer.type].cost;
    // With 20 offered and resources for 12, this gives 12.
    const int32_t count = std::min(offer.count, iResourceSet::TimesAffordable(available, cost));
    if (count <= 0 || !AddStack(army, {offer.type, count})) {
        return false;
    }
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // Payment comes from the player's stock, not from the budget passed in, so a budget larger
        // than the stock would drive it below zero.
        Resources()[res] -= count * cost[res];
    }
    offer.count = count;
    return true;
}

void iAIPlayer::ChooseChestReward(iHero& hero, const iMapItemChest& chest)
{
    if (hero.GetLevel() >= cGoldLevel) {
        AddResource(RES_GOLD, chest.GoldAmount());
    } else if (const int32_t experience = chest.ExperienceAmount(hero); experience != 0) {
        hero.AddExperience(experience);
    }
}
