// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of a hero's growth: experience and levels, the level-up offers by class, skills, rewards and
// necromancy.
#include "HeroWorld.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/HeroLevels.h"
#include "world/iAIPlayer.h"
#include "world/SpellTable.h"
#include "world/iReward.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using heroworld::HeroWorld;

// Only base stats are summed, so bonuses from skills and artifacts do not disturb the result. A
// level-up adds one point to one of the four, which makes the sum count level-ups without knowing
// which stat was drawn.
int32_t PrimarySum(const iHero& hero)
{
    const iStatSet& base = hero.GetBaseStats();
    return base[STAT_ATTACK] + base[STAT_DEFENCE] + base[STAT_POWER] + base[STAT_KNOWLEDGE];
}

// Levels are stored from 0 for basic, hence the added 1. A new skill and a raised skill both
// increase the sum by one: levels 0 and 2 give 1 + 3 = 4.
int32_t SkillLevelSum(const iHero& hero)
{
    int32_t sum = 0;
    for (const iSecSkill& skill : hero.Skills().List())
        sum += skill.level + 1;
    return sum;
}

TEST(ExpForLevel, FollowsTheTableAndThenGrowsByAFifth)
{
    // The index is the level. Levels 0 and 1 both need nothing, so a new hero is at level 1.
    const int64_t expected[] = {0,     0,     1000,  2000,  3200,  4600,  6200,  8000,
                                10000, 12200, 14700, 17500, 20600, 24320, 28784, 34140};
    for (int32_t level = 0; level < int32_t(std::size(expected)); ++level)
        EXPECT_EQ(ExpForLevel(level), expected[level]) << level;
    // Each step is the one before plus a fifth of it in whole numbers. Level 14 needs 3720 + 744 =
    // 4464 more than level 13, and level 15 needs 4464 + 892 = 5356, the fraction of 892.8 being
    // dropped.
    for (int32_t level = 14; level <= cMaxHeroLevel; ++level) {
        const int64_t step = ExpForLevel(level) - ExpForLevel(level - 1);
        const int64_t before = ExpForLevel(level - 1) - ExpForLevel(level - 2);
        EXPECT_EQ(step, before + before / 5) << level;
    }
    // Experience saturates at INT32_MAX, so the last level's threshold must not lie above it or
    // that level could not be reached.
    EXPECT_LE(ExpForLevel(cMaxHeroLevel), INT32_MAX);
    // The last of these values does not fit 32 bits, so it also checks that the level is not cut
    // down to a small or negative number before the range test.
    for (int64_t level : {int64_t{cMaxHeroLevel} + 1, int64_t{1000}, int64_t{INT32_MAX} + 1})
        EXPECT_EQ(ExpForLevel(level), cUnreachableExperience) << level;
    EXPECT_EQ(ExpForLevel(-5), 0);
}

TEST_F(HeroWorld, ExperienceRaisesSeveralLevelsInOneAward)
{
    iHero& hero = MakeHero(computer, HC_KNIGHT, {2, 2});
    // This sets the total to exactly 100 whatever the hero started with, so the sums that follow
    // can be traced by hand.
    hero.AddExperience(100 - hero.GetExperience());
    const int32_t primaries = PrimarySum(hero);
    const int32_t skillLevels = SkillLevelSum(hero);
    hero.AddExperience(3000);
    EXPECT_EQ(hero.GetExperience(), 3100);
    // A total of 3100 passes the thresholds at 1000 and 2000 but not the one at 3200, so this
    // single award brings two level-ups.
    EXPECT_EQ(hero.GetLevel(), 3);
    EXPECT_EQ(PrimarySum(hero), primaries + 2);
    // A Knight with free places always has a skill to take at each level.
    EXPECT_EQ(SkillLevelSum(hero), skillLevels + 2);

    // Each later threshold is reached exactly at its total.
    hero.AddExperience(int32_t(ExpForLevel(4) - hero.GetExperience() - 1));
    // The total is 3199 here, one short of level 4; the single point added next makes it 3200.
    EXPECT_EQ(hero.GetLevel(), 3);
    hero.AddExperience(1);
    EXPECT_EQ(hero.GetLevel(), 4);
}

TEST_F(HeroWorld, ExperienceSaturatesAndTheLevelsStopAtTheLastReachableOne)
{
    iHero& hero = MakeHero(computer, HC_WIZARD, {2, 2});
    // One award runs through all the levels, each with its own draw of a primary stat and skills.
    // A plain 32-bit addition could overflow here, and surely would on the second award below, so
    // the total has to be clamped.
    hero.AddExperience(INT32_MAX);
    EXPECT_EQ(hero.GetExperience(), INT32_MAX);
    EXPECT_EQ(hero.GetLevel(), cMaxHeroLevel);
    // A hero can never hold more than eight skills, all of them at most expert.
    EXPECT_LE(hero.Skills().GetCount(), uint32_t(SECSKILL_MAX));
    for (const iSecSkill& skill : hero.Skills().List())
        EXPECT_LT(skill.level, SECSKILL_LEVELS);
    hero.AddExperience(INT32_MAX);
    EXPECT_EQ(hero.GetExperience(), INT32_MAX);
    EXPECT_EQ(hero.GetLevel(), cMaxHeroLevel);
    // Seventy-four primary increments: the base stats still fit the save record.
    iDynBuffer record;
    EXPECT_TRUE(hero.Save(record));

    // Negative experience takes the total down, never below 0, and no level is lost.
    hero.AddExperience(INT32_MIN);
    // INT32_MAX plus INT32_MIN is -1, so the smallest possible award just crosses zero and shows
    // the lower clamp.
    EXPECT_EQ(hero.GetExperience(), 0);
    EXPECT_EQ(hero.GetLevel(), cMaxHeroLevel);
}

TEST_F(HeroWorld, AComputerHeroTakesOneOfTwoOffersByTheGenerator)
{
    for (int32_t round = 0; round < 40; ++round) {
        // Column and row come from the round number, which gives 40 different cells from (2, 2) to
        // (11, 5). The classes rotate, and the second starting skill runs through ids 0 to 21.
        iHero& hero = MakeHero(computer, round % HERO_CLASS_COUNT, {2 + round % 10, 2 + round / 10},
                               {{1, 0}, {uint8_t(round % 22), 1}});
        const iStatSet base = hero.GetBaseStats();
        // The test predicts the level-up by working on a copy of the world's generator state:
        // first the offer, then one more draw to choose between its two skills. The order matters,
        // since the hero must make the same draws for the states to agree afterwards.
        uint32_t random = world.Random();
        const iLevelUpOffer offer = DrawLevelUpOffer(random, hero.GetClass(), hero.Skills());
        ASSERT_NE(offer.first, -1);
        ASSERT_NE(offer.second, -1);
        const int32_t taken = RandomUpTo(random, 2) == 0 ? offer.first : offer.second;
        // A skill the hero lacks reads as -1 and a basic one as 0, so "one more than before" holds
        // both for learning and for raising.
        const int32_t before = hero.Skills().GetLevel(taken);

        hero.AddExperience(int32_t(ExpForLevel(2)));
        EXPECT_EQ(hero.GetLevel(), 2);
        EXPECT_EQ(world.Random(), random) << "the level-up takes exactly these draws";
        EXPECT_EQ(hero.GetBaseStats()[offer.primary], base[offer.primary] + 1);
        EXPECT_EQ(hero.Skills().GetLevel(taken), before + 1) << round;
    }
    EXPECT_TRUE(sink.calls.empty()) << "a computer player's hero asks nobody";
}

TEST(LevelUpOffer, FullAndNearlyFullSkillSets)
{
    iStatSet derived;
    iSecSkills skills(derived);
    // All eight places are filled at expert, so there is nothing to learn or raise. Both offers
    // must then be -1, while a primary stat is still drawn.
    for (uint8_t skill = 0; skill < SECSKILL_MAX; ++skill)
        skills.Add(skill, 2);
    for (uint32_t seed = 0; seed < 50; ++seed) {
        uint32_t random = seed;
        const iLevelUpOffer offer = DrawLevelUpOffer(random, HC_BARBARIAN, skills);
        EXPECT_GE(offer.primary, 0);
        EXPECT_EQ(offer.first, -1);
        EXPECT_EQ(offer.second, -1);
    }

    // Adding a skill that is already held sets its level, even to a lower one, so the set stays at
    // eight skills and needs no rebuilding.
    skills.Add(5, 1); // Earth Magic below expert: the only one that can be raised
    for (uint32_t seed = 0; seed < 50; ++seed) {
        uint32_t random = seed;
        const iLevelUpOffer offer = DrawLevelUpOffer(random, HC_KNIGHT, skills);
        EXPECT_EQ(offer.first, 5);
        EXPECT_EQ(offer.second, -1);
    }

    skills.Add(6, 0); // with two to raise, both come up
    for (uint32_t seed = 0; seed < 50; ++seed) {
        uint32_t random = seed;
        const iLevelUpOffer offer = DrawLevelUpOffer(random, HC_KNIGHT, skills);
        EXPECT_TRUE((offer.first == 5 && offer.second == 6) || (offer.first == 6 && offer.second == 5));
    }
}

TEST(LevelUpOffer, ClassWeightsDecideWhatIsOffered)
{
    iStatSet derived;
    iSecSkills fresh(derived);
    // An iSecSkills writes its bonuses into the stat set it was given, so each of the two skill
    // sets gets its own.
    iStatSet otherDerived;
    iSecSkills withFire(otherDerived);
    withFire.Add(6, 0); // Fire Magic, which a Knight never learns new
    // A Knight cannot be offered these skills as new ones. Fire Magic, the first of them, can
    // still be raised once held, which the second draw in the loop checks.
    const int32_t knightNever[] = {6, 9, 10, 13};
    bool fireRaised = false;
    int32_t attacks = 0;
    // For a chance of 0.60, 6000 draws give a standard deviation of about 0.006, so the tolerance
    // of 0.03 at the end is wide enough for sampling noise yet still notices a wrong weight.
    constexpr int32_t draws = 6000;
    for (uint32_t seed = 0; seed < draws; ++seed) {
        uint32_t random = seed * 7919u;
        const iLevelUpOffer offer = DrawLevelUpOffer(random, HC_KNIGHT, fresh);
        EXPECT_NE(offer.first, offer.second);
        for (int32_t skill : knightNever) {
            EXPECT_NE(offer.first, skill);
            EXPECT_NE(offer.second, skill);
        }
        // The state is set back before each draw because the previous one advanced it. All three
        // draws of a round thus begin from the same number.
        random = seed * 7919u;
        const iLevelUpOffer raise = DrawLevelUpOffer(random, HC_KNIGHT, withFire);
        EXPECT_EQ(raise.first, 6) << "the only skill to raise is always offered first";
        EXPECT_NE(raise.second, 6);
        fireRaised = true;

        random = seed * 7919u;
        attacks += DrawLevelUpOffer(random, HC_BARBARIAN, fresh).primary == STAT_ATTACK;
    }
    EXPECT_TRUE(fireRaised);
    // A Barbarian raises attack in 60 of 100 level-ups.
    EXPECT_NEAR(double(attacks) / draws, 0.60, 0.03);
}

// The stat set must hold the amount of the current level alone. Adding the levels up would give
// 750 after the second step instead of 500, and 1750 after the third instead of 1000.
TEST(SecSkills, RaisingReplacesTheAmountOfTheOldLevel)
{
    iStatSet derived;
    iSecSkills skills(derived);
    EXPECT_TRUE(skills.AddOrRaise(0)); // Estates, basic
    EXPECT_EQ(derived[STAT_INCOME_GOLD], 250);
    EXPECT_TRUE(skills.AddOrRaise(0));
    EXPECT_EQ(derived[STAT_INCOME_GOLD], 500);
    EXPECT_TRUE(skills.AddOrRaise(0));
    EXPECT_EQ(derived[STAT_INCOME_GOLD], 1000);
    EXPECT_FALSE(skills.AddOrRaise(0)) << "expert is the top";
    EXPECT_EQ(derived[STAT_INCOME_GOLD], 1000);

    // Estates holds one place, so these calls take the rest. The next new skill is refused and the
    // count does not change.
    for (int32_t skill = 1; skill < SECSKILL_MAX; ++skill)
        EXPECT_TRUE(skills.AddOrRaise(skill));
    EXPECT_FALSE(skills.AddOrRaise(SECSKILL_MAX)) << "no ninth skill";
    EXPECT_EQ(skills.GetCount(), uint32_t(SECSKILL_MAX));
    skills.RemoveAll();
    // Removing the skills subtracts what they added, so a set that began at zero must be zero
    // again.
    EXPECT_TRUE(derived.IsZero());
}

TEST_F(HeroWorld, RewardsChangeTheHeroAndItsOwner)
{
    iHero& hero = MakeHero(computer, HC_WARLOCK, {4, 4});
    // 300 - 500 would leave a debt; the owner's stock stops at 0 instead. At the other end,
    // INT32_MAX - 1 plus 10 stops at INT32_MAX.
    computer->Resources()[RES_GOLD] = 300;
    hero.ApplyReward({RIT_RESOURCE, RES_GOLD, -500});
    EXPECT_EQ(computer->Resources()[RES_GOLD], 0);
    hero.ApplyReward({RIT_RESOURCE, RES_GEMS, 7});
    EXPECT_EQ(computer->Resources()[RES_GEMS], 7);
    hero.ApplyReward({RIT_RESOURCE, RES_COUNT, 7}); // no such resource
    computer->Resources()[RES_ORE] = INT32_MAX - 1;
    hero.ApplyReward({RIT_RESOURCE, RES_ORE, 10});
    EXPECT_EQ(computer->Resources()[RES_ORE], INT32_MAX);

    // Spell points follow the same lower limit: 5 - 20 gives 0, and the next reward counts from
    // there, so 12 more makes 12 and not -3.
    hero.SetSpellPoints(5);
    hero.ApplyReward({RIT_SPELL_POINTS, 0, -20});
    EXPECT_EQ(hero.GetSpellPoints(), 0);
    hero.ApplyReward({RIT_SPELL_POINTS, 0, 12});
    EXPECT_EQ(hero.GetSpellPoints(), 12);
    hero.SetTravelPoints(40);
    hero.ApplyReward({RIT_TRAVEL_POINTS, 0, -100});
    EXPECT_EQ(hero.GetTravelPoints(), 0);

    const int32_t morale = hero.GetStat(STAT_MORALE);
    const int32_t luck = hero.GetStat(STAT_LUCK);
    hero.ApplyReward({RIT_MORALE, 0, 2});
    hero.ApplyReward({RIT_LUCK, 0, -1});
    EXPECT_EQ(hero.GetStat(STAT_MORALE), morale + 2);
    EXPECT_EQ(hero.GetStat(STAT_LUCK), luck - 1);
    for (const iHeroEffect& effect : hero.Effects().List())
        EXPECT_EQ(effect.source & cVisitEffectSource, 0u) << "reward effects are not taken for a visit's";
    // Morale and luck rewards are kept as effects and not written into the base stats, so ending
    // the battle effects brings both back to the values read before the rewards.
    hero.EndBattleEffects(false);
    EXPECT_EQ(hero.GetStat(STAT_MORALE), morale);
    EXPECT_EQ(hero.GetStat(STAT_LUCK), luck);

    const int32_t power = hero.GetBaseStats()[STAT_POWER];
    hero.ApplyReward({RIT_PRIMARY_SKILL, STAT_POWER, 3});
    EXPECT_EQ(hero.GetBaseStats()[STAT_POWER], power + 3);
    hero.ApplyReward({RIT_PRIMARY_SKILL, STAT_COUNT, 3}); // ignored
    // Base stats are clamped to the 16-bit range at both ends. Wrapping instead would turn a large
    // reward into an unrelated value.
    hero.ApplyReward({RIT_PRIMARY_SKILL, STAT_ATTACK, 100000});
    hero.ApplyReward({RIT_PRIMARY_SKILL, STAT_DEFENCE, -100000});
    EXPECT_EQ(hero.GetBaseStats()[STAT_ATTACK], INT16_MAX);
    EXPECT_EQ(hero.GetBaseStats()[STAT_DEFENCE], INT16_MIN);
    iDynBuffer record;
    EXPECT_TRUE(hero.Save(record)) << "no reward makes the hero impossible to save";

    const int32_t experience = hero.GetExperience();
    hero.ApplyReward({RIT_EXPERIENCE, 0, 1500}); // paid as it is, without the Learning bonus
    EXPECT_EQ(hero.GetExperience(), experience + 1500);
    EXPECT_EQ(hero.GetLevel(), 2);
}

TEST_F(HeroWorld, SpellRewardsFollowWisdomAndScrollsDoNot)
{
    iHero& hero = MakeHero(computer, HC_WIZARD, {4, 4});
    ASSERT_EQ(hero.GetStat(STAT_WISDOM), 0);
    // Each case names a spell and whether a hero without Wisdom learns it from a plain reward.
    struct Case
    {
        uint16_t spell;
        bool learnt;
    };
    // Level values 0 and 1 only for a hero without Wisdom.
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{8, false}, Case{9, false}, Case{10, false}}) {
        hero.ApplyReward({RIT_SPELL, c.spell, 0});
        EXPECT_EQ(hero.SpellBook().Knows(c.spell), c.learnt) << c.spell;
    }
    // SPELL_COUNT is one past the last spell id. The reward is ignored, and the book still holds
    // just spells 0 and 5.
    hero.ApplyReward({RIT_SPELL, SPELL_COUNT, 0});
    EXPECT_EQ(hero.SpellBook().Known().GetSize(), 2u);
    EXPECT_FALSE(hero.LearnSpell(0, false)) << "already known";

    hero.Skills().Add(8, 0); // basic Wisdom: level values up to 2
    EXPECT_TRUE(hero.CanLearnSpell(8));
    EXPECT_FALSE(hero.CanLearnSpell(9));
    // Adding Wisdom again replaces the basic level with expert, which opens the levels that were
    // refused a moment ago.
    hero.Skills().Add(8, 2); // expert Wisdom: every level
    EXPECT_TRUE(hero.CanLearnSpell(10));
    // Wisdom is dropped first, so the skill cannot be the reason the next spell is learnt; the
    // second argument, true for a scroll, is.
    hero.Skills().RemoveAll();
    EXPECT_TRUE(hero.LearnSpell(32, true)) << "a scroll teaches whatever the level";
}

TEST_F(HeroWorld, CreatureRewardsFindRoomByOwner)
{
    iArmy full;
    // Slot n holds creature type n + 1, so types 1 to 7 are present. Type 40 can neither merge nor
    // find a free slot.
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot)
        full.SetStack(slot, slot + 1, 2); // seven types; Goblins in slot 5 are the weakest
    // The weakest stack is neither the first nor the last, so dismissing by position would give a
    // different army below.
    ASSERT_EQ(full.WeakestStack(), 5);

    iHero& player = MakeHero(human, HC_KNIGHT, {2, 2});
    player.Army() = full;
    player.ApplyReward({RIT_CREATURES, 40, 5});
    // A human's army is left as it was, and the choice goes to the player through the sink.
    EXPECT_EQ(player.Army(), full);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], "make room 40 x5");
    // Type 3 stands in slot 2 with 2 creatures, so the reward makes 2 + 5 = 7. Merging is tried
    // before asking, and no second question appears in the final count.
    player.ApplyReward({RIT_CREATURES, 3, 5}); // a type it has merges
    EXPECT_EQ(player.Army()[2].count, 7);

    iHero& robot = MakeHero(computer, HC_KNIGHT, {3, 3});
    robot.Army() = full;
    robot.ApplyReward({RIT_CREATURES, 40, 5});
    EXPECT_EQ(robot.Army()[5], (iArmyStack{40, 5})) << "the weakest stack makes room for a stronger one";
    const iArmy before = robot.Army();
    robot.ApplyReward({RIT_CREATURES, 0, 1});
    EXPECT_EQ(robot.Army(), before) << "nothing is dismissed for a weaker stack";
    EXPECT_EQ(sink.calls.size(), 1u);
}

TEST(AIPlayer, AddStackMergesBeforeItDismisses)
{
    iArmy army;
    // Slots 0 and 6 both hold type 0, the rest types 1 to 5. The army is full, yet it has a
    // duplicate that can be joined.
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot)
        army.SetStack(slot, slot == 6 ? 0 : slot, 10);
    EXPECT_TRUE(iAIPlayer::AddStack(army, {20, 1})); // the two Peasant stacks merge, a slot frees
    // The two tens join in the lower slot, and the freed slot 6 takes the newcomer, so no creature
    // is lost.
    EXPECT_EQ(army[0].count, 20);
    EXPECT_EQ(army[6], (iArmyStack{20, 1}));
    const iArmy before = army;
    // An empty stack is refused, and the army must stay untouched when false is returned.
    EXPECT_FALSE(iAIPlayer::AddStack(army, {0 + 7, 0}));
    EXPECT_EQ(army, before);
}

TEST_F(HeroWorld, NecromancyRaisesAPercentOfTheFallen)
{
    struct Case
    {
        int32_t fallen;
        int32_t level; // of the Necromancy skill, -1 without it
        int32_t extra; // stat 12 from elsewhere
        int32_t raised;
    };
    // The percentage is 10 for basic and 30 for expert, plus the extra stat. With 200 extra, 230
    // percent of 4 would be 9, so the result is cut to 4. In the last case the product of
    // INT32_MAX and 30 is far beyond 32 bits, though the result after dividing by 100 fits.
    const Case cases[] = {
        {3, 0, 0, 1}, // 10 percent of 3 rounds down to 0: at least one
        {100, 0, 0, 10},
        {100, 2, 0, 30}, // basic and expert
        {0, 2, 0, 0},
        {50, -1, 25, 0},              // nothing fell; no skill, whatever the stat
        {4, 2, 200, 4},               // never more than fell
        {INT32_MAX, 2, 0, 644245094}, // no overflow on the way
    };
    int32_t x = 0;
    for (const Case& c : cases) {
        iHero& hero = MakeHero(computer, HC_NECROMANCER, {x++, 5});
        // With the army emptied first, the raised creatures must land in slot 0, where they can be
        // compared exactly.
        hero.Army().Clear();
        if (c.level >= 0)
            hero.Skills().Add(9, c.level);
        // The extra is added to the derived stat directly, standing for a bonus from something
        // other than the skill. Without the skill it must have no effect.
        hero.GetDerivedStats()[STAT_NECROMANCY] += c.extra;
        EXPECT_EQ(hero.RaiseUndead(c.fallen), c.raised) << c.fallen << " " << c.level;
        const iArmyStack expected = c.raised ? iArmyStack{30, c.raised} : iArmyStack{};
        EXPECT_EQ(hero.Army()[0], expected) << c.fallen;
    }

    // The crown makes a Necromancer raise Mummies, and adds 15 percent.
    iHero& crowned = MakeHero(computer, HC_NECROMANCER, {5, 6}, {{9, 0}});
    crowned.Army().Clear();
    crowned.Artifacts().Equip(Artifacts(), cCrownArtifact, 0);
    // Basic skill gives 10 percent and the crown 15, so 100 fallen yield 25, now of type 32
    // instead of 30.
    EXPECT_EQ(crowned.RaiseUndead(100), 25);
    EXPECT_EQ(crowned.Army()[0], (iArmyStack{32, 25}));
    // With no room they are lost, but still counted.
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot)
        crowned.Army().SetStack(slot, slot, 1);
    // The seven slots hold types 0 to 6, none of which can merge with type 32. The return value
    // therefore tells how many were raised, not how many joined the army.
    EXPECT_EQ(crowned.RaiseUndead(100), 25);
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace

namespace {

TEST_F(HeroWorld, TheActivePlayerChoosesTheSkillsAndSeesTheAward)
{
    iHero& hero = MakeHero(human, HC_KNIGHT, {6, 6});
    hero.AddExperience(100 - hero.GetExperience());
    // Whatever the adjustment to 100 reported is discarded, so the list below belongs to the next
    // award alone.
    sink.calls.clear();
    const int32_t skillLevels = SkillLevelSum(hero);
    // The total goes to 3100 and crosses two thresholds. Each level-up plays its sound and asks in
    // turn, and the floating text comes once at the end with the whole award.
    hero.AddExperience(3000);
    const std::vector<std::string> expected = {"sound 2", "level up", "sound 2", "level up",
                                               "float +3000#I0059 at 6,6"};
    EXPECT_EQ(sink.calls, expected);
    ASSERT_EQ(sink.offers.size(), 2u);
    EXPECT_EQ(SkillLevelSum(hero), skillLevels + 2);
    // A skill that is held has level 0 or more, so the first skill of each offer must have been
    // taken or raised.
    for (const iLevelUpOffer& offer : sink.offers)
        EXPECT_GE(hero.Skills().GetLevel(offer.first), 0);

    // Declining, or naming a skill that was not offered, leaves the skills alone; the primary still rises.
    for (int32_t answer : {-1, 99}) {
        sink.levelUpChoice = answer;
        const int32_t primaries = PrimarySum(hero);
        const int32_t levels = SkillLevelSum(hero);
        // The award is exactly what is missing to the next threshold, so each answer is tried on a
        // single level-up.
        hero.AddExperience(int32_t(ExpForLevel(hero.GetLevel() + 1) - hero.GetExperience()));
        EXPECT_EQ(PrimarySum(hero), primaries + 1);
        EXPECT_EQ(SkillLevelSum(hero), levels) << answer;
    }
}

TEST_F(HeroWorld, TheActivePlayerSeesTheRaisedDead)
{
    iHero& hero = MakeHero(human, HC_NECROMANCER, {6, 6}, {{9, 0}});
    hero.Army().Clear();
    sink.calls.clear();
    // Basic skill raises 10 percent of 100, and the sink's entry carries the same type 30 and
    // count 10. A computer's hero got the same creatures above without any call.
    EXPECT_EQ(hero.RaiseUndead(100), 10);
    const std::vector<std::string> expected = {"necromancy 0 30 x10"};
    EXPECT_EQ(sink.calls, expected);
}

TEST_F(HeroWorld, DiggingTakesADayOnFreeLandAndFindsTheCrownOnce)
{
    iHero& player = MakeHero(human, HC_BARBARIAN, {6, 6});
    iHero& robot = MakeHero(computer, HC_BARBARIAN, {16, 16});
    // The crown lies one cell to the right of the player's hero. The first dig therefore misses,
    // and a single step brings the hero to the right place.
    world.SetUltimateArea({7, 6}, 0);
    world.BuildPassMap();
    sink.calls.clear();

    player.SetTravelPoints(50);
    EXPECT_FALSE(player.Dig());
    // A dig that finds nothing still uses up the day's travel points, and its return value tells
    // only whether the crown was found.
    EXPECT_EQ(player.GetTravelPoints(), 0);
    std::vector<std::string> expected = {"sound 5", "message [] Nothing here. Where could it be? colour 0"};
    EXPECT_EQ(sink.calls, expected);

    // After a step it has to wait for the next day.
    player.SetTravelPoints(50);
    StepTo(player, {7, 6});
    const int32_t travel = player.GetTravelPoints();
    sink.calls.clear();
    EXPECT_FALSE(player.Dig());
    // Being refused costs nothing, unlike the miss above. Both return false, so a caller has to
    // look at the travel points or the message to tell them apart.
    EXPECT_EQ(player.GetTravelPoints(), travel);
    expected = {"message [] Digging for artifacts requires an entire day, try again tomorrow. colour 0"};
    EXPECT_EQ(sink.calls, expected);

    // The new day clears the effect of yesterday's step; the hero has not moved since and still
    // stands on the crown's cell.
    player.NewDay();
    sink.calls.clear();
    EXPECT_TRUE(player.Dig());
    // The crown goes straight to the head slot, which was empty, and not to the backpack.
    EXPECT_EQ(player.Artifacts().GetEquipped(0), cCrownArtifact);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[1], "picture 816 [] Congratulations! After spending many hours digging here, your hero "
                             "has uncovered the Conqueror's Crown. colour 0");
    // There is one crown: the hole gives nothing the next time.
    player.NewDay();
    EXPECT_FALSE(player.Dig());
    // The hero digs on the same cell again, so the count of 1 shows that a found crown is
    // remembered and not given twice.
    EXPECT_EQ(player.Artifacts().Count(), 1u);

    // A computer player's hero digs by the same rules, silently.
    sink.calls.clear();
    robot.SetTravelPoints(30);
    EXPECT_FALSE(robot.Dig());
    EXPECT_EQ(robot.GetTravelPoints(), 0);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(HeroWorld, NoDiggingInsideAConstruction)
{
    iCastle& castle = MakeCastle(human, {10, 10});
    iHero& hero = MakeHero(human, HC_KNIGHT, castle.GetPos());
    // The crown is placed under the castle itself, so a dig that went ahead by mistake would find
    // it and fail the checks.
    world.SetUltimateArea(castle.GetPos(), 0);
    world.BuildPassMap();
    sink.calls.clear();
    hero.SetTravelPoints(40);
    EXPECT_FALSE(hero.Dig());
    // The refusal for being inside a construction comes before any cost: the 40 travel points
    // remain and the crown stays unfound.
    EXPECT_EQ(hero.GetTravelPoints(), 40);
    EXPECT_FALSE(world.IsUltimateFound());
    const std::vector<std::string> expected = {"message [] Try searching on clear ground. colour 0"};
    EXPECT_EQ(sink.calls, expected);
}

} // namespace
