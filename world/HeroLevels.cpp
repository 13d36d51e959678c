// SPDX-License-Identifier: GPL-3.0-or-later
// The experience table and the class weights the level-up offer is drawn with.
#include "world/HeroLevels.h"

#include "world/iArmy.h"
#include "world/iHeroTemplate.h"
#include "world/iSecSkills.h"

#include <algorithm>
#include <array>

namespace {

// Levels 0 to cMaxHeroLevel; past level 12 each step is the previous one plus a fifth.
constexpr std::array<int64_t, cMaxHeroLevel + 1> MakeExperienceTable()
{
    std::array<int64_t, cMaxHeroLevel + 1> table{0,    0,     1000,  2000,  3200,  4600, 6200,
                                                 8000, 10000, 12200, 14700, 17500, 20600};
    int64_t step = table[12] - table[11];
    for (int32_t level = 13; level <= cMaxHeroLevel; ++level) {
        step += step / 5;
        table[level] = table[level - 1] + step;
    }
    return table;
}

constexpr std::array<int64_t, cMaxHeroLevel + 1> cExperience = MakeExperienceTable();
static_assert(cExperience[13] == 24320 && cExperience[15] == 34140);
static_assert(cExperience[cMaxHeroLevel] <= INT32_MAX);
static_assert(cExperience[cMaxHeroLevel] + (cExperience[cMaxHeroLevel] - cExperience[cMaxHeroLevel - 1]) * 6 / 5 >
              INT32_MAX);

// Attack, defence, spell power, knowledge.
constexpr uint8_t cPrimaryWeights[HERO_CLASS_COUNT][PRIMARY_SKILL_COUNT] = {
    {25, 50, 5, 20},  // Knight
    {60, 25, 5, 10},  // Barbarian
    {10, 10, 40, 40}, // Wizard
    {15, 10, 45, 30}, // Warlock
    {15, 15, 30, 40}, // Sorceress
    {15, 15, 40, 30}, // Necromancer
};

constexpr uint8_t cSecondaryWeights[HERO_CLASS_COUNT][SECSKILL_COUNT] = {
    {2, 6, 6, 4, 1, 1, 0, 2, 1, 0, 0, 1, 2, 0, 4, 3, 4, 3, 3, 3, 2, 4}, // Knight
    {2, 4, 4, 3, 1, 1, 2, 0, 1, 0, 0, 1, 1, 0, 2, 3, 3, 5, 4, 3, 5, 3}, // Barbarian
    {2, 2, 2, 3, 3, 3, 0, 5, 6, 0, 4, 2, 2, 3, 5, 3, 2, 2, 0, 0, 0, 0}, // Wizard
    {2, 0, 2, 3, 3, 3, 5, 0, 4, 1, 4, 3, 2, 5, 4, 4, 2, 3, 0, 0, 0, 0}, // Warlock
    {2, 2, 2, 3, 3, 3, 0, 5, 6, 0, 4, 2, 2, 3, 5, 3, 2, 2, 1, 1, 0, 0}, // Sorceress
    {2, 0, 2, 3, 3, 3, 5, 0, 4, 5, 4, 3, 2, 5, 4, 4, 2, 3, 1, 1, 0, 0}, // Necromancer
};

// A pick from the weights; the picked entry's weight becomes 0 so it cannot come out twice.
int32_t TakeWeighted(uint32_t& random, std::array<uint8_t, SECSKILL_COUNT>& weights)
{
    const int32_t skill = WeightedPick(random, weights);
    if (skill >= 0) {
        weights[skill] = 0;
    }
    return skill;
}

} // namespace

int64_t ExpForLevel(int64_t level)
{
    if (level <= 0) {
        return 0;
    }
    return level <= cMaxHeroLevel ? cExperience[level] : cUnreachableExperience;
}

iLevelUpOffer DrawLevelUpOffer(uint32_t& random, int32_t heroClass, const iSecSkills& skills)
{
    iLevelUpOffer offer;
    offer.primary = WeightedPick(random, cPrimaryWeights[heroClass]);

    // New skills by the class's weights; a held skill below expert can come up for raising, with at least
    // weight 1 even when its class would never learn it new.
    std::array<uint8_t, SECSKILL_COUNT> fresh;
    std::copy(std::begin(cSecondaryWeights[heroClass]), std::end(cSecondaryWeights[heroClass]), fresh.begin());
    std::array<uint8_t, SECSKILL_COUNT> raise{};
    int32_t raisable = 0;
    for (const iSecSkill& held : skills.List()) {
        if (held.level + 1 < SECSKILL_LEVELS) {
            raise[held.skill] = std::max<uint8_t>(fresh[held.skill], 1);
            ++raisable;
        }
        fresh[held.skill] = 0;
    }
    const bool freePlace = skills.GetCount() < SECSKILL_MAX;

    if (raisable > 0) {
        offer.first = TakeWeighted(random, raise);
    } else if (freePlace) {
        offer.first = TakeWeighted(random, fresh);
    } else {
        return offer;
    }
    if (freePlace) {
        offer.second = WeightedPick(random, fresh);
    } else if (raisable >= 2) {
        offer.second = WeightedPick(random, raise);
    }
    return offer;
}
