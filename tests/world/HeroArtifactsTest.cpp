// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of a hero's artifacts: the two ways of receiving one, taking them out, the spoils of a battle, the
// crown, and bonuses that come off exactly as they went on.
#include "HeroWorld.h"

#include "shell/RandomUpTo.h"

#include <gtest/gtest.h>

namespace {

using heroworld::HeroWorld;

// Rings (the fingers kind) of the built game data, by value.
constexpr uint16_t cRing1 = 32, cRing2 = 30, cRing2b = 33, cRing3 = 35;
constexpr uint16_t cNecromancyAmulet = 8; // needs the Necromancy skill
constexpr uint16_t cMageRobe = 14;        // needs level 5
constexpr uint16_t cHelm1 = 0, cHelm3 = 1;
constexpr int32_t cLeftFingers = 5, cRightFingers = 6, cHead = 0;

// EquipOrStash fills a free slot or else uses the backpack, whereas EquipBest may also push out
// something worn. The test runs both on the same starting rings to show where they part.
TEST_F(HeroWorld, ARingForFullFingersByOwner)
{
    iHero& player = MakeHero(human, HC_KNIGHT, {2, 2});
    iHero& robot = MakeHero(computer, HC_KNIGHT, {3, 3});
    for (iHero* hero : {&player, &robot}) {
        // The value-2 ring goes on first and takes the left hand, which leaves the value-1 ring on
        // the right. A replacement that simply took the first finger slot would therefore be
        // caught below.
        hero->Artifacts().EquipOrStash(Artifacts(), cRing2);
        hero->Artifacts().EquipOrStash(Artifacts(), cRing1);
        ASSERT_EQ(hero->Artifacts().GetEquipped(cLeftFingers), cRing2);
        ASSERT_EQ(hero->Artifacts().GetEquipped(cRightFingers), cRing1);
    }

    // A human player's hero stows even a better ring.
    player.Artifacts().EquipOrStash(Artifacts(), cRing3);
    EXPECT_EQ(player.Artifacts().GetEquipped(cLeftFingers), cRing2);
    EXPECT_EQ(player.Artifacts().GetEquipped(cRightFingers), cRing1);
    ASSERT_EQ(player.Artifacts().Backpack().GetSize(), 1u);
    EXPECT_EQ(player.Artifacts().Backpack()[0], cRing3);

    // A computer player's hero wears it in place of the lowest-valued ring.
    const int32_t luck = robot.GetStat(STAT_LUCK); // the value-1 ring gives luck
    EXPECT_TRUE(robot.Artifacts().CanImproveWith(Artifacts(), cRing3));
    robot.Artifacts().EquipBest(Artifacts(), cRing3);
    EXPECT_EQ(robot.Artifacts().GetEquipped(cLeftFingers), cRing2);
    EXPECT_EQ(robot.Artifacts().GetEquipped(cRightFingers), cRing3);
    ASSERT_EQ(robot.Artifacts().Backpack().GetSize(), 1u);
    EXPECT_EQ(robot.Artifacts().Backpack()[0], cRing1);
    // The displaced ring's luck comes off in the same step that puts the new ring on. A bonus left
    // behind would keep the old value here.
    EXPECT_EQ(robot.GetStat(STAT_LUCK), luck - 1);
    // Nothing worth less is left to replace.
    EXPECT_FALSE(robot.Artifacts().CanImproveWith(Artifacts(), cRing2b));
    // The worn rings are now worth 2 and 3, so another ring of value 2 improves nothing. EquipBest
    // still keeps the artifact: it is added at the end of the backpack, behind the ring displaced
    // earlier.
    robot.Artifacts().EquipBest(Artifacts(), cRing2b);
    EXPECT_EQ(robot.Artifacts().Backpack().Back(), cRing2b);
}

// Both worn rings are worth 2 and the new one 3, so either could give way. The lower slot must
// lose its ring, which makes the result predictable when values tie.
TEST_F(HeroWorld, TheFirstOfTwoEqualRingsIsReplaced)
{
    iHero& robot = MakeHero(computer, HC_WIZARD, {3, 3});
    robot.Artifacts().Equip(Artifacts(), cRing2, cLeftFingers);
    robot.Artifacts().Equip(Artifacts(), cRing2b, cRightFingers);
    robot.Artifacts().EquipBest(Artifacts(), cRing3);
    EXPECT_EQ(robot.Artifacts().GetEquipped(cLeftFingers), cRing3);
    EXPECT_EQ(robot.Artifacts().GetEquipped(cRightFingers), cRing2b);
    EXPECT_EQ(robot.Artifacts().Backpack()[0], cRing2);
}

TEST_F(HeroWorld, UnusableArtifactsGoToTheBackpack)
{
    iHero& player = MakeHero(human, HC_NECROMANCER, {2, 2});
    iHero& robot = MakeHero(computer, HC_NECROMANCER, {3, 3});
    for (iHero* hero : {&player, &robot}) {
        // CanEquip asks whether this hero may wear the artifact at all. CanImproveWith has to
        // respect the same condition, since an empty slot alone must not make an unusable artifact
        // look like a gain.
        EXPECT_FALSE(hero->Artifacts().CanEquip(Artifacts(), cNecromancyAmulet));
        EXPECT_FALSE(hero->Artifacts().CanEquip(Artifacts(), cMageRobe));
        EXPECT_FALSE(hero->Artifacts().CanImproveWith(Artifacts(), cMageRobe));
        // A reward takes the same route for both owners: an artifact the hero cannot use is kept
        // in the backpack, not lost.
        hero->ApplyReward({RIT_ARTIFACT, cNecromancyAmulet, 0});
        hero->ApplyReward({RIT_ARTIFACT, cMageRobe, 0});
        ASSERT_EQ(hero->Artifacts().Backpack().GetSize(), 2u);
        EXPECT_EQ(hero->Artifacts().Count(), 2u);
        // An id outside the artifact table is dropped, so the count stays at 2 and no invalid id
        // reaches the backpack.
        hero->ApplyReward({RIT_ARTIFACT, 200, 0}); // no such artifact
        EXPECT_EQ(hero->Artifacts().Count(), 2u);
    }
    // The skill at any level, and the level, make them usable.
    player.Skills().Add(9, 0);
    EXPECT_TRUE(player.Artifacts().CanEquip(Artifacts(), cNecromancyAmulet));
    // Level 5 begins at a total of 4600. Subtracting what the hero already has lands on that total
    // whatever experience it was created with.
    player.AddExperience(int32_t(4600 - player.GetExperience()));
    EXPECT_EQ(player.GetLevel(), 5);
    EXPECT_TRUE(player.Artifacts().CanEquip(Artifacts(), cMageRobe));
}

TEST_F(HeroWorld, TakingArtifactsOut)
{
    iHero& hero = MakeHero(human, HC_KNIGHT, {2, 2});
    // Derived stats are recorded before anything is worn and compared twice below, each time after
    // the last worn artifact has come off.
    const iStatSet derived = hero.GetDerivedStats();
    hero.Artifacts().Equip(Artifacts(), cCrownArtifact, cHead);
    hero.Artifacts().AddToBackpack(cHelm1);
    hero.Artifacts().AddToBackpack(cRing1);
    EXPECT_EQ(hero.Artifacts().Count(), 3u);
    EXPECT_TRUE(hero.Artifacts().HasEquippedKind(Artifacts(), AK_CROWN));
    EXPECT_FALSE(hero.Artifacts().HasEquippedKind(Artifacts(), AK_NO_SPELLS));

    iDynArray<uint16_t> listed;
    // ListAll copies the ids with worn artifacts ahead of the backpack and removes nothing, as the
    // unchanged count of 3 shows. The Take calls further down do remove.
    hero.Artifacts().ListAll(listed);
    ASSERT_EQ(listed.GetSize(), 3u);
    EXPECT_EQ(listed[0], cCrownArtifact);
    EXPECT_EQ(hero.Artifacts().Count(), 3u);

    EXPECT_EQ(hero.Artifacts().Take(Artifacts(), false, 0), cHelm1);
    // After the first Take the backpack holds one ring, so index 5 is past its end. This, an empty
    // slot and slot 14 each return cNoArtifact instead of failing.
    EXPECT_EQ(hero.Artifacts().Take(Artifacts(), false, 5), cNoArtifact);
    EXPECT_EQ(hero.Artifacts().Take(Artifacts(), true, cRightFingers), cNoArtifact);
    EXPECT_EQ(hero.Artifacts().Take(Artifacts(), true, 14), cNoArtifact);
    // The remaining ring comes out, and a further pop on the empty backpack gives cNoArtifact, so
    // a caller can pop until it sees that value.
    EXPECT_EQ(hero.Artifacts().PopBackpack(), cRing1);
    EXPECT_EQ(hero.Artifacts().PopBackpack(), cNoArtifact);
    EXPECT_EQ(hero.Artifacts().Take(Artifacts(), true, cHead), cCrownArtifact);
    EXPECT_EQ(hero.GetDerivedStats(), derived);

    hero.Artifacts().Equip(Artifacts(), cHelm3, cHead);
    hero.Artifacts().EquipOrStash(Artifacts(), cRing3);
    hero.Artifacts().AddToBackpack(cRing1);
    hero.Artifacts().AddToBackpack(cRing1); // duplicates are allowed
    iDynArray<uint16_t> backpack;
    // TakeBackpack moves out the two stowed rings and leaves the worn artifacts on, which is why
    // TakeAll afterwards finds just the helm and the value-3 ring.
    hero.Artifacts().TakeBackpack(backpack);
    EXPECT_EQ(backpack.GetSize(), 2u);
    iDynArray<uint16_t> all;
    hero.Artifacts().TakeAll(Artifacts(), all);
    ASSERT_EQ(all.GetSize(), 2u);
    EXPECT_EQ(all[0], cHelm3); // slot order
    EXPECT_EQ(all[1], cRing3);
    EXPECT_EQ(hero.Artifacts().Count(), 0u);
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot)
        EXPECT_TRUE(hero.Artifacts().IsSlotEmpty(slot));
    EXPECT_EQ(hero.GetDerivedStats(), derived);
}

// Any sequence of receiving, equipping and taking out leaves the stats as they were once everything is off.
TEST_F(HeroWorld, RandomSequencesLeaveTheStatsAsTheyWere)
{
    // Skill 9 lets the first hero wear the Necromancy amulet, while the second lacks it and stows
    // it, so the same sequence of ids follows different paths through the equip code.
    iHero& player = MakeHero(human, HC_SORCERESS, {2, 2}, {{9, 0}, {1, 1}});
    iHero& robot = MakeHero(computer, HC_BARBARIAN, {3, 3}, {{1, 0}});
    const uint16_t count = uint16_t(Artifacts().GetCount());
    for (iHero* hero : {&player, &robot}) {
        // Both snapshots are needed: the derived set catches a bonus that was not taken off, and
        // the full set also catches a change made to the base stats.
        const iStatSet derived = hero->GetDerivedStats();
        const iStatSet all = hero->GetAllStats();
        // Each hero starts from the same fixed seed, and no draw depends on the hero's state, so
        // both get the same steps and a failing round can be repeated.
        uint32_t random = 12345;
        for (int32_t round = 0; round < 40; ++round) {
            for (int32_t step = 0; step < 30; ++step) {
                // The crown is drawn more often than an even choice would give, because its
                // bonuses depend on the hero's class. It can also be present several times at
                // once.
                const uint16_t id = RandomUpTo(random, 10) == 0 ? cCrownArtifact : uint16_t(RandomUpTo(random, count));
                switch (RandomUpTo(random, 5)) {
                case 0:
                    hero->Artifacts().EquipOrStash(Artifacts(), id);
                    break;
                case 1:
                    hero->Artifacts().EquipBest(Artifacts(), id);
                    break;
                case 2:
                    // Many of these slots are empty when drawn, so taking from an empty slot is
                    // exercised along with real removals. The pop below does the same for an empty
                    // backpack.
                    hero->Artifacts().Take(Artifacts(), true, uint32_t(RandomUpTo(random, ART_SLOT_COUNT)));
                    break;
                case 3:
                    hero->ApplyReward({RIT_ARTIFACT, id, 0});
                    break;
                default:
                    hero->Artifacts().PopBackpack();
                    break;
                }
            }
            iDynArray<uint16_t> taken;
            // Emptying the hero after every 30 steps returns it to a known state. The assertions
            // then stop at the first round that leaves a difference, before later rounds could
            // hide it or add to it.
            hero->Artifacts().TakeAll(Artifacts(), taken);
            ASSERT_EQ(hero->GetDerivedStats(), derived) << round;
            ASSERT_EQ(hero->GetAllStats(), all) << round;
        }
    }
}

TEST_F(HeroWorld, TheCrownGivesEachClassItsBonusesAndPower)
{
    for (int32_t heroClass = 0; heroClass < HERO_CLASS_COUNT; ++heroClass) {
        // The class number also serves as the column, so each hero gets a cell of its own.
        iHero& hero = MakeHero(computer, heroClass, {heroClass, 1});
        const iStatSet before = hero.GetAllStats();
        // The range reaches from -1 to 4 and is first checked without the crown, so a power
        // reported below comes from wearing it.
        for (int32_t power = -1; power <= 4; ++power)
            EXPECT_FALSE(hero.HasCrownPower(power));
        // A worn helm gives the crown something to displace. The stats in "before" were read
        // without the helm, so the exact sums below also show that the helm's bonus has gone.
        hero.Artifacts().Equip(Artifacts(), cHelm1, cHead);
        // The crown takes the head in place of the helm, which goes to the backpack.
        hero.Artifacts().EquipBest(Artifacts(), cCrownArtifact);
        EXPECT_EQ(hero.Artifacts().GetEquipped(cHead), cCrownArtifact);
        EXPECT_EQ(hero.Artifacts().Backpack()[0], cHelm1);
        // The expected power is the class number minus one: class 3 has power 2 and none of the
        // others tried, and for class 0 the match falls on -1.
        for (int32_t power = -1; power <= 4; ++power)
            EXPECT_EQ(hero.HasCrownPower(power), power == heroClass - 1) << heroClass;
        EXPECT_EQ(hero.GetStat(STAT_INCOME_GOLD), before[STAT_INCOME_GOLD] + 5000);
        EXPECT_EQ(hero.GetStat(STAT_ATTACK), before[STAT_ATTACK] + 4);
        // The range test relies on the classes from HC_WIZARD to HC_SORCERESS having consecutive
        // numbers. They get 6 power from the crown, the others 4.
        const int32_t magic = heroClass >= HC_WIZARD && heroClass <= HC_SORCERESS ? 6 : 4;
        EXPECT_EQ(hero.GetStat(STAT_POWER), before[STAT_POWER] + magic) << heroClass;
        hero.Artifacts().Take(Artifacts(), true, cHead);
        // The helm is still in the backpack at this point, so equal stats also show that a stowed
        // artifact gives no bonus.
        EXPECT_EQ(hero.GetAllStats(), before) << heroClass;
    }
}

TEST_F(HeroWorld, SpoilsAreShownToAHumanAndPlacedByOwner)
{
    iHero& player = MakeHero(human, HC_KNIGHT, {2, 2});
    iHero& robot = MakeHero(computer, HC_KNIGHT, {3, 3});
    iDynArray<uint16_t> spoils;
    for (uint16_t id : {cRing1, cRing2, cRing3, cHelm1, cNecromancyAmulet})
        spoils.PushBack(id);

    // The whole list is reported in one call that carries its size, and placing the artifacts
    // follows the rule for a human's hero: a full pair of hands sends the third ring to the
    // backpack.
    player.ReceiveArtifacts(spoils);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], "captured 5");
    EXPECT_EQ(player.Artifacts().GetEquipped(cLeftFingers), cRing1); // in list order
    EXPECT_EQ(player.Artifacts().GetEquipped(cRightFingers), cRing2);
    EXPECT_EQ(player.Artifacts().GetEquipped(cHead), cHelm1);
    ASSERT_EQ(player.Artifacts().Backpack().GetSize(), 2u);
    EXPECT_EQ(player.Artifacts().Backpack()[0], cRing3);

    // The same list is used again, so this also depends on the first call leaving it unchanged.
    // The rings of value 1 and 2 fill the hands, then value 3 pushes out value 1. That puts the
    // value-1 ring in the backpack ahead of the amulet. The sink's count stays at 1, as nothing is
    // shown for this owner.
    robot.ReceiveArtifacts(spoils);
    EXPECT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(robot.Artifacts().GetEquipped(cLeftFingers), cRing3); // replaced the value-1 ring
    EXPECT_EQ(robot.Artifacts().GetEquipped(cRightFingers), cRing2);
    ASSERT_EQ(robot.Artifacts().Backpack().GetSize(), 2u);
    EXPECT_EQ(robot.Artifacts().Backpack()[0], cRing1);
    EXPECT_EQ(robot.Artifacts().Backpack()[1], cNecromancyAmulet);
}

} // namespace
