// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the automatic battle: the result dialog, the round limit, the same battle from the same seed, and
// thousands of random battles (armies of one to seven stacks, heroes with spells and artifacts, sieges) that
// must all end with counts that never go negative and survivors written back as the battle left them.
#include "CombatFixture.h"

#include "combat/iAutoBattle.h"
#include "combat/iCastleFort.h"
#include "shell/RandomUpTo.h"
#include "world/iArtifactMgr.h"
#include "world/iCastleTemplate.h"

#include <cstdlib>

namespace {

using namespace combattest;

// A side that writes down its army when the outcome reaches it; it may lead a hero it does not own.
class RecordingSide final : public iDerivedObj<RecordingSide, iBattleMember>
{
public:
    // The side owns neither the hero nor the record. The record has to outlive the battle, because
    // it is written when the outcome arrives and read by the test after the side itself is gone.
    RecordingSide(iGameWorld& world, int32_t side, iHero* hero, iArmy& record)
        : iDerivedObj(world, BMK_HERO, side, m_object), m_hero(hero), m_record(&record)
    {
        // The hero's stats are read once, at construction, so skills and artifacts have to be
        // given to the hero before its side is made. Without a hero the stats stay as the base
        // class set them up.
        if (hero)
            m_stats = hero->GetAllStats();
    }
    iArmy& Army() override { return army; }
    const iArmy& ConstArmy() const override { return army; }
    iHero* Hero() const override { return m_hero; }
    // Victory and defeat both copy the army, so a record tells what survived but not who won. If
    // two sides share one record, the copy made last is the one that stays.
    void OnVictory(iBattleResult) override { *m_record = army; }
    void OnDefeat(iBattleResult) override { *m_record = army; }
    iStatSet& Modifiers() { return m_stats; }

    iArmy army;

private:
    iHero* m_hero;
    iArmy* m_record;
    iRootObj m_object;
};

using AutoBattle = CombatTest;

TEST_F(AutoBattle, AHumanSeesTheFilledResultBeforeItIsApplied)
{
    // Both sides write to this one record. The final check that it is empty therefore relies on
    // the beaten side's copy being made after the winner's, which still holds paladins.
    iArmy record;
    auto* a = new RecordingSide(world, BSIDE_ATTACKER, nullptr, record);
    auto* d = new RecordingSide(world, BSIDE_DEFENDER, nullptr, record);
    a->army = ArmyOf({{PALADIN, 20}});
    d->army = ArmyOf({{PEASANT, 5}});
    iBattleInfo info;
    info.attacker = a;
    info.defender = d;
    int32_t shown = 0;
    // The callback may compare a and d because the sides still exist while it runs. Once
    // FightAutoBattle has returned, both pointers dangle and must not be followed.
    const iBattleResult result = FightAutoBattle(info, [&](const iBattle& battle, const iBattleResult& r) {
        ++shown;
        EXPECT_EQ(r.winner, BW_ATTACKER);
        EXPECT_EQ(r.winnerSide, a);
        EXPECT_EQ(r.loserCasualties, 5);
        EXPECT_TRUE(battle.IsStarted()); // not yet applied
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result.winner, BW_ATTACKER);
    EXPECT_EQ(result.winnerSide, nullptr); // the sides are gone
    // The caller's info is cleared like the side pointer in the result, so neither keeps the
    // address of a deleted side.
    EXPECT_EQ(info.attacker, nullptr);
    EXPECT_TRUE(record.IsEmpty()); // the loser's army: nobody survived
}

TEST_F(AutoBattle, ABattleThatCannotEndStopsAtTheRoundLimitAsTheDefendersWin)
{
    // Titans that take 1 point from every blow: no side can win in a hundred rounds.
    iArmy record;
    auto* a = new RecordingSide(world, BSIDE_ATTACKER, nullptr, record);
    auto* d = new RecordingSide(world, BSIDE_DEFENDER, nullptr, record);
    for (RecordingSide* side : {a, d}) {
        side->army = ArmyOf({{17, 1000}});
        // A strike does no less than 1 point, so full armour cuts a blow down to that 1, while a
        // titan has 300 hit points. The blows of the whole battle don't kill even the top
        // creature, which is why the count is still 1000 at the end.
        side->Modifiers()[STAT_ARMORER] = 100;
    }
    iBattleInfo info;
    info.attacker = a;
    info.defender = d;
    iAutoBattle battle;
    battle.Start(info);
    EXPECT_EQ(battle.LastResult().winner, BW_DEFENDER);
    EXPECT_EQ(battle.LastResult().endKind, BEK_BEATEN);
    // The battle stops when the counter has moved past the last permitted round, hence the 1 added
    // to the limit.
    EXPECT_EQ(battle.Battle().Round(), iAutoBattle::cRoundLimit + 1);
    EXPECT_EQ(battle.Battle().Attackers().Groups()[0]->Count(), 1000);
}

TEST_F(AutoBattle, ASideWithoutCreaturesLosesAtOnce)
{
    iArmy record;
    // This army is never filled. With no creature on one side the battle is decided before the
    // counter leaves round 1.
    auto* a = new RecordingSide(world, BSIDE_ATTACKER, nullptr, record);
    auto* d = new RecordingSide(world, BSIDE_DEFENDER, nullptr, record);
    d->army = ArmyOf({{PEASANT, 5}});
    iBattleInfo info;
    info.attacker = a;
    info.defender = d;
    iAutoBattle battle;
    battle.Start(info);
    EXPECT_EQ(battle.LastResult().winner, BW_DEFENDER);
    EXPECT_EQ(battle.Battle().Round(), 1);
}

// The random battles: one game data for all of them, a small world per battle.
class RandomBattles : public ::testing::Test
{
protected:
    // GoogleTest calls this once per suite, so the shards and the plain RandomBattles test each
    // load the data anew and release it afterwards. PrepareGame gets a fixed seed, so the data is
    // prepared from the same start each time.
    static void SetUpTestSuite()
    {
        data = new iGameData;
        ASSERT_EQ(data->LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
        uint32_t random = 1;
        data->PrepareGame(random);
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }

    // How many battles in all: the suite's default, or TARNWICK_BATTLES for a longer soak.
    static int32_t Count(int32_t fallback)
    {
        // The value goes through atoi, so text that isn't a number counts as 0, and the shard loop
        // then runs no battle.
        const char* text = std::getenv("TARNWICK_BATTLES");
        return text ? std::atoi(text) : fallback;
    }

    static iArmy RandomArmy(uint32_t& random)
    {
        iArmy army;
        // RandomUpTo stays below its bound, so adding 1 gives anything from one stack to a full
        // army, filled from slot 0 without gaps.
        const int32_t stacks = 1 + RandomUpTo(random, ARMY_SLOTS);
        for (int32_t slot = 0; slot < stacks; ++slot) {
            const int32_t type = RandomUpTo(random, CREAT_COUNT);
            // The higher the level, the smaller the stack: level 1 gives 1 to 60 creatures, level
            // 6 gives 1 to 10. The division needs a level of at least 1, and above 60 the bound
            // would drop to 0.
            army.SetStack(slot, type, 1 + RandomUpTo(random, 60 / gCreatureDesc[type].level));
        }
        return army;
    }

    // A hero with random skills, spell points, spells of the book and worn artifacts.
    static void Equip(iHero& hero, uint32_t& random)
    {
        for (int32_t stat : {STAT_ATTACK, STAT_DEFENCE, STAT_POWER, STAT_KNOWLEDGE})
            hero.GetBaseStats()[stat] = RandomUpTo(random, 8);
        // Adding the school to STAT_MASTERY_AIR needs the four mastery stats to follow one another
        // in the enumeration. Each gets a value from 0 to 3.
        for (int32_t school = 0; school < 4; ++school)
            hero.GetBaseStats()[STAT_MASTERY_AIR + school] = RandomUpTo(random, 4);
        hero.GetBaseStats()[STAT_BALLISTICS] = RandomUpTo(random, 4);
        // Emptying the book first leaves just the spells drawn below. The same spell can come up
        // twice, so seven draws may give fewer than seven spells.
        hero.SpellBook().ClearKnown();
        const int32_t spells = RandomUpTo(random, 8);
        for (int32_t i = 0; i < spells; ++i)
            hero.SpellBook().AddKnown(uint16_t(RandomUpTo(random, 45)));
        hero.SetSpellPoints(RandomUpTo(random, 60));
        const iArtifactMgr& artifacts = data->GetArtifacts();
        const int32_t worn = RandomUpTo(random, 4);
        for (int32_t slot = 0; slot < worn; ++slot)
            hero.Artifacts().Equip(artifacts, uint16_t(RandomUpTo(random, artifacts.GetCount())), slot);
        // The loop above fills slots 0 to worn - 1, three at most, so the crown goes to the next
        // slot and replaces none of them.
        if (RandomUpTo(random, 10) == 0)
            hero.Artifacts().Equip(artifacts, cCrownArtifact, worn);
    }

    // The survivors of the roster as written back into its army.
    static void ExpectWrittenBack(const iBattleRoster& roster, const iArmy& army, uint32_t seed)
    {
        // A count of zero is legal for a dead group. The upper bound also holds for stacks that
        // grow by killing, because their initial count rises with them.
        for (const iBattleGroup* group : roster.Groups()) {
            EXPECT_GE(group->Count(), 0) << seed;
            EXPECT_GE(group->TopHitPoints(), 0) << seed;
            EXPECT_LE(group->Count(), group->InitialCount()) << seed;
            if (group->ArmySlot() < 0)
                continue; // summoned
            const iArmyStack& stack = army[group->ArmySlot()];
            if (group->Count() == 0) {
                EXPECT_TRUE(stack.IsEmpty()) << seed;
            } else {
                EXPECT_EQ(stack.type, group->Type()) << seed;
                EXPECT_EQ(stack.count, group->Count()) << seed;
            }
        }
    }

    static void Fight(uint32_t seed)
    {
        // This stream draws the armies, heroes and castle, while the battle draws from
        // world.Random(), which is seeded separately. The unsigned product wraps around and sets
        // neighbouring seeds far apart: seed 1 starts at 2654435762, seed 2 at 1013904227.
        uint32_t random = seed * 2654435761u + 1;
        iGameWorld world(*data);
        world.Random() = seed;
        ASSERT_TRUE(world.InitMap(16, 12));
        iPlayer* players[2] = {world.AddPlayer(PAT_ANY, 0, 1, RandomUpTo(random, 2) ? PCT_HUMAN : PCT_COMPUTER),
                               world.AddPlayer(PAT_ANY, 3, 2, PCT_COMPUTER)};
        std::vector<iHero*> heroes;
        // One call in four gives no hero. The side number picks both the player and the map cell,
        // so the two heroes stand on different cells.
        const auto hero = [&](int32_t side) -> iHero* {
            if (RandomUpTo(random, 4) == 0)
                return nullptr;
            auto* made = new iHero(*data->GetHeroTemplate(RandomUpTo(random, 36)), random);
            world.AddHero(made, players[side], {2 + side, 2}, 3, false);
            Equip(*made, random);
            heroes.push_back(made);
            return made;
        };
        iArmy attackerRecord;
        iArmy defenderRecord;
        // hero(0) has finished equipping before the constructor reads the hero's stats. Its draws
        // also come before those of the army, and another order would change the battle that a
        // seed stands for.
        auto* attacker = new RecordingSide(world, BSIDE_ATTACKER, hero(0), attackerRecord);
        attacker->army = RandomArmy(random);
        iBattleInfo info;
        info.attacker = attacker;
        iCastle* castle = nullptr;
        if (RandomUpTo(random, 3) == 0) {
            const iCastleTemplate* tmpl = data->GetCastleTemplate(RandomUpTo(random, 10));
            castle = new iCastle(*tmpl, {4, 4}, u"Harrowgate", false, world);
            if (RandomUpTo(random, 2))
                castle->SetOwner(players[1]);
            world.AddCastle(castle);
            // The draw is made only if the castle has the building, so the number of draws depends
            // on the template. A building that isn't picked keeps the state it came with.
            for (int32_t id : {52, 53, 54, 55, 63})
                if (iBuilding* building = castle->Buildings().Find(id); building && RandomUpTo(random, 2))
                    building->SetState(BS_BUILT);
            castle->Garrison() = RandomArmy(random);
            info.defender = new iCastleMember(world, *castle);
        } else {
            auto* defender = new RecordingSide(world, BSIDE_DEFENDER, hero(1), defenderRecord);
            defender->army = RandomArmy(random);
            info.defender = defender;
        }
        iAutoBattle battle;
        battle.Start(info);
        const iBattleResult& result = battle.LastResult();
        ASSERT_TRUE(result.winner == BW_ATTACKER || result.winner == BW_DEFENDER) << seed;
        EXPECT_LE(battle.Battle().Round(), iAutoBattle::cRoundLimit + 1) << seed;
        EXPECT_GE(result.winnerCasualties, 0) << seed;
        EXPECT_GE(result.loserCasualties, 0) << seed;
        EXPECT_GE(result.experience, 0) << seed;
        // After a siege, too, the fort has to be gone by now, not only after open battles that had
        // none.
        EXPECT_EQ(battle.Battle().Fort(), nullptr) << seed;
        EXPECT_TRUE(battle.Battle().ActionQueue().IsEmpty()) << seed;
        ExpectWrittenBack(battle.Battle().Attackers(), attackerRecord, seed);
        // A castle has no RecordingSide, so its survivors are looked up in the garrison itself and
        // defenderRecord stays unused.
        ExpectWrittenBack(battle.Battle().Defenders(), castle ? castle->Garrison() : defenderRecord, seed);
        for (const iHero* h : heroes)
            EXPECT_GE(h->GetSpellPoints(), 0) << seed;
    }

    static iGameData* data;
};

iGameData* RandomBattles::data = nullptr;

// The battles are shared out among shards that the suite runs side by side.
constexpr int32_t cShards = 8;

class RandomBattleShard : public RandomBattles, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(RandomBattleShard, EveryBattleEndsWithSoundCountsAndItsSurvivorsWrittenBack)
{
    const int32_t count = Count(2000);
    // Each shard strides through the seeds by cShards: shard 0 fights 1, 9, 17 up to 1993 and
    // shard 7 fights 8, 16 up to 2000, which is 250 each with the default count. A failed ASSERT
    // leaves only Fight, so the loop itself has to ask before it goes on.
    for (int32_t seed = 1 + GetParam(); seed <= count && !HasFatalFailure(); seed += cShards)
        Fight(uint32_t(seed));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattleShard, ::testing::Range(0, cShards));

TEST_F(RandomBattles, TheSameSeedFightsTheSameBattle)
{
    for (uint32_t seed : {7u, 99u, 1234u}) {
        uint32_t states[2];
        // Both passes build the same armies from a local copy of the seed. The final state of the
        // world's generator serves as a fingerprint of the battle, since a different number of
        // draws would leave a different state.
        for (uint32_t& state : states) {
            iGameWorld world(*data);
            world.Random() = seed;
            iArmy record;
            auto* a = new RecordingSide(world, BSIDE_ATTACKER, nullptr, record);
            auto* d = new RecordingSide(world, BSIDE_DEFENDER, nullptr, record);
            uint32_t random = seed;
            a->army = RandomArmy(random);
            d->army = RandomArmy(random);
            iBattleInfo info;
            info.attacker = a;
            info.defender = d;
            FightAutoBattle(info);
            state = world.Random();
        }
        EXPECT_EQ(states[0], states[1]) << seed;
    }
}

} // namespace
