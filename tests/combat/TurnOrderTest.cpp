// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the turn order: speeds and rows, alternating sides, waiting, good morale, a siege's turrets and
// catapult, blinded and summoned groups.
#include "CombatFixture.h"

#include "combat/iCastleFort.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"

namespace {

using namespace combattest;

// Builds small battles of peasant groups whose speeds are set by hand and compares the order of
// turns with short strings. A test sets up both armies, starts a round on the battle, and then
// reads the order either as a forecast that leaves the sequence alone or by advancing it until
// nothing is left. Blindness, damage and summoning change the groups in between, after which the
// order is rebuilt or a new round begun. The siege fixture further down replaces the setup with a
// castle, so that turrets and the catapult join the same strings.
class TurnOrder : public CombatTest
{
protected:
    // Groups of peasants of the given speeds on each side, morale 0.
    void Fight(std::initializer_list<int32_t> attackerSpeeds, std::initializer_list<int32_t> defenderSpeeds)
    {
        for (int32_t i = 0; i < int32_t(attackerSpeeds.size()); ++i)
            attacker.army.SetStack(i, PEASANT, 10);
        for (int32_t i = 0; i < int32_t(defenderSpeeds.size()); ++i)
            defender.army.SetStack(i, PEASANT, 10);
        // The armies must be filled first, because the battle's groups are made from them, and the
        // speeds come after, because they are written to those groups.
        SetUpBattle();
        SetSpeeds(Battle().Attackers(), attackerSpeeds);
        SetSpeeds(Battle().Defenders(), defenderSpeeds);
    }
    static void SetSpeeds(iBattleRoster& roster, std::initializer_list<int32_t> speeds)
    {
        uint32_t i = 0;
        for (int32_t speed : speeds) {
            iBattleGroup& group = *roster.Groups()[i++];
            // The stat is a bonus on top of the creature's own speed, so the difference is stored:
            // for a wanted 5 and a base of 3 it would be 2. The list must not be longer than the
            // roster, as the index is not checked.
            group.Stats()[STAT_SPEED] = speed - group.Creature().speed;
        }
    }

    // "A<speed>" or "D<speed>" for a group, "T<piece>" for a turret, "C" for the catapult.
    static std::string Name(const iTurnEntry* entry)
    {
        if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry))
            return (unit->Group().SideIndex() == 0 ? "A" : "D") + std::to_string(unit->Group().Speed());
        if (const iTurretEntry* turret = DynamicCast<iTurretEntry>(entry))
            return "T" + std::to_string(turret->Piece());
        return DynamicCast<iCatapultEntry>(entry) ? "C" : "?";
    }
    // The current entry and the rest of the round, as planned now.
    std::string Planned() const
    {
        // Nothing is advanced here, so a test can call this repeatedly within a round.
        const iTurnSequence& seq = controller.Battle().TurnSeq();
        std::string order = seq.Current() ? Name(seq.Current()) : "-";
        for (const iTurnEntry* entry : seq.RoundList())
            order += " " + Name(entry);
        return order;
    }
    // The entries as they act until the round is over.
    std::string Played()
    {
        std::string order = Name(Battle().TurnSeq().Current());
        // Advancing uses the round up: afterwards there is no current entry, and another call
        // needs a new round first.
        while (const iTurnEntry* entry = Battle().TurnSeq().Advance())
            order += " " + Name(entry);
        return order;
    }
};

TEST_F(TurnOrder, FasterGroupsFirstWhileTheSidesAlternate)
{
    // Speed comes before alternation: after A5 the attacker's A4 acts again, since 4 beats the
    // defender's 3.
    Fight({5, 4}, {6, 3});
    Battle().NextRound();
    EXPECT_EQ(Battle().Round(), 1);
    EXPECT_EQ(Played(), "D6 A5 A4 D3");
    EXPECT_EQ(Battle().TurnSeq().Current(), nullptr);
    EXPECT_EQ(controller.log.back(), "#S1#FFFFRound 1");
    // Between rounds every queue is empty; the next round starts afresh.
    Battle().NextRound();
    EXPECT_EQ(Played(), "D6 A5 A4 D3");
}

TEST_F(TurnOrder, EqualSpeedsAlternateStartingWithTheSideThatDidNotMoveLast)
{
    // With all speeds equal only the alternation decides, so the side with three groups gets the
    // first, third and fifth turns.
    Fight({4, 4, 4}, {4, 4});
    Battle().NextRound();
    EXPECT_EQ(Planned(), "A4 D4 A4 D4 A4");
    EXPECT_EQ(&static_cast<iUnitEntry*>(Battle().TurnSeq().Current())->Group(), &Attacker(0));
}

TEST_F(TurnOrder, TheUpperRowGoesFirstAndAmongWaitersTheLowerRow)
{
    Fight({4, 4}, {});
    // The first slot is put in the lower row, so an order by slot would give the opposite result.
    Attacker(0).SetPos({0, 6});
    Attacker(1).SetPos({0, 2});
    Battle().NextRound();
    const iTurnSequence& seq = Battle().TurnSeq();
    EXPECT_EQ(&static_cast<iUnitEntry*>(seq.Current())->Group(), &Attacker(1));
    // Waiting takes two calls: the group is told first, then the sequence, which moves on to the
    // next entry.
    Attacker(1).Wait();
    Battle().TurnSeq().Wait();
    EXPECT_EQ(&static_cast<iUnitEntry*>(seq.Current())->Group(), &Attacker(0));
    Attacker(0).Wait();
    Battle().TurnSeq().Wait();
    EXPECT_EQ(&static_cast<iUnitEntry*>(seq.Current())->Group(), &Attacker(0)); // row 6 first among waiters
    EXPECT_FALSE(seq.Current()->NotWaited());
    EXPECT_FALSE(Battle().CanWait());
    EXPECT_EQ(&static_cast<iUnitEntry*>(Battle().TurnSeq().Advance())->Group(), &Attacker(1));
    EXPECT_EQ(Battle().TurnSeq().Advance(), nullptr);
}

TEST_F(TurnOrder, WaitersActAfterEveryoneElseSlowestFirst)
{
    Fight({9, 7}, {8, 2});
    Battle().NextRound();
    EXPECT_EQ(Planned(), "A9 D8 A7 D2");
    EXPECT_TRUE(Battle().CanWait());
    Attacker(0).Wait();
    EXPECT_EQ(Name(Battle().TurnSeq().Wait()), "D8");
    // A9 now stands behind even D2; once D8 waits too, it goes ahead of A9, because 8 is slower
    // than 9.
    EXPECT_EQ(Planned(), "D8 A7 D2 A9");
    Defender(0).Wait();
    Battle().TurnSeq().Wait();
    EXPECT_EQ(Planned(), "A7 D2 D8 A9"); // among waiters the slower first
    EXPECT_EQ(Played(), "A7 D2 D8 A9");
}

TEST_F(TurnOrder, GoodMoraleActsTwiceInARow)
{
    Fight({5}, {4});
    Battle().NextRound();
    // The roll is set once the round has begun and is used up by the extra turn, so it reads
    // RK_NONE at the end.
    Attacker(0).SetMoraleRoll(RK_GOOD);
    EXPECT_EQ(Played(), "A5 A5 D4");
    EXPECT_EQ(Attacker(0).MoraleRoll(), RK_NONE);
}

TEST_F(TurnOrder, ASpellLeavesTheTurnWithTheActingGroup)
{
    Fight({5}, {4});
    Battle().NextRound();
    // The pending entry stands in front of the current one without replacing it, so the next
    // advance gives A5 its turn back instead of moving on to D4.
    Battle().TurnSeq().SetPending(new iCasterEntry(attacker, Battle()));
    EXPECT_NE(DynamicCast<iCasterEntry>(Battle().ActingEntry()), nullptr);
    EXPECT_EQ(Battle().ActingEntry()->Kind(), TEK_CASTER);
    EXPECT_EQ(Battle().ActingGroup(), &Attacker(0));
    EXPECT_EQ(Name(Battle().TurnSeq().Advance()), "A5");
    EXPECT_EQ(Battle().TurnSeq().Pending(), nullptr);
    EXPECT_EQ(Name(Battle().TurnSeq().Advance()), "D4");
}

TEST_F(TurnOrder, ABlindedGroupSitsOutUntilItRejoins)
{
    Fight({5, 3}, {4});
    Attacker(1).SetBlind(true, 2);
    Battle().NextRound();
    EXPECT_EQ(Planned(), "A5 D4");
    ASSERT_EQ(Battle().TurnSeq().Inactive().GetSize(), 1u);
    Attacker(1).SetBlind(false, 1);
    // The group regains its sight in mid-round, so the order is rebuilt with RO_REACTIVATE to
    // fetch it from the inactive list.
    Battle().TurnSeq().BuildRoundOrder(RO_REKEY | RO_REACTIVATE);
    EXPECT_EQ(Planned(), "A5 D4 A3");
    // A dead group leaves the order at the next rebuild.
    int32_t damage = 1000;
    Defender(0).TakeDamage(damage);
    Battle().TurnSeq().BuildRoundOrder(RO_REKEY | RO_REACTIVATE);
    EXPECT_EQ(Planned(), "A5 A3");
}

TEST_F(TurnOrder, ASummonedGroupTakesItsPlaceBySpeed)
{
    Fight({5}, {4, 3});
    Battle().NextRound();
    iBattleGroup* summoned = Battle().AddSummonedGroup(BSIDE_ATTACKER, {PEASANT, 5}, {3, 3});
    ASSERT_NE(summoned, nullptr);
    summoned->Stats()[STAT_SPEED] = 20;
    Battle().TurnSeq().BuildRoundOrder(RO_REKEY);
    // A5 already has the turn and keeps it; the newcomer is placed only among the entries still to
    // come.
    EXPECT_EQ(Planned(), "A5 A" + std::to_string(summoned->Speed()) + " D4 D3");
    EXPECT_EQ(summoned->ArmySlot(), -1);
    // Side 2 is neither attacker nor defender, so no group is made and the attackers still number
    // two.
    EXPECT_EQ(Battle().AddSummonedGroup(2, {PEASANT, 5}, {3, 4}), nullptr);
    EXPECT_EQ(Battle().Attackers().Groups().GetSize(), 2u);
}

class SiegeOrder : public TurnOrder
{
protected:
    void SetUpSiege(std::initializer_list<int32_t> built)
    {
        auto& castle =
            *castles.emplace_back(std::make_unique<iCastle>(tmpl, iPoint{4, 4}, u"Harrowgate", false, world));
        for (int32_t id : built)
            castle.Buildings().Find(id)->SetState(BS_BUILT);
        // The garrison is filled before the battle is set up, as it supplies the defender's only
        // group.
        castle.Garrison() = ArmyOf({{PEASANT, 10}});
        side = std::make_unique<iCastleMember>(world, castle);
        attacker.army = ArmyOf({{PEASANT, 10}, {PEASANT, 10}});
        iBattleInfo info;
        info.attacker = &attacker;
        info.defender = side.get();
        Battle().Setup(info);
        SetSpeeds(Battle().Attackers(), {5, 4});
        SetSpeeds(Battle().Defenders(), {6});
        // Morale is zeroed because a good roll would add a second turn to the expected strings.
        for (iBattleRoster* roster : {&Battle().Attackers(), &Battle().Defenders()})
            for (iBattleGroup* group : roster->Groups())
                group->Stats()[STAT_MORALE] = 0;
    }

    // Members are destroyed in reverse order, so the side goes before its castle and the castle
    // before the template it was built from.
    iCastleTemplate tmpl{0, 0, 4, 3, 0};
    std::vector<std::unique_ptr<iCastle>> castles;
    std::unique_ptr<iCastleMember> side;
};

TEST_F(SiegeOrder, TurretsOpenTheRoundAndTheCatapultPrecedesTheAttackersFirstGroup)
{
    // These three buildings bring the turrets at pieces 6, 11 and 0; without them the round opens
    // with D6.
    SetUpSiege({53, 54, 55});
    ASSERT_NE(Battle().Fort(), nullptr);
    Battle().NextRound();
    EXPECT_EQ(Played(), "T6 T11 T0 D6 C A5 A4");

    // A turret destroyed this round does not shoot in the next; the catapult fires while any target stands.
    Battle().Fort()->Piece(11)->TakeDamage(1000);
    Battle().NextRound();
    EXPECT_EQ(Played(), "T6 T0 D6 C A5 A4");
    // Only the main turret, piece 6, is spared, which is still target enough for the catapult to
    // fire.
    for (int32_t piece = 0; piece < FORT_PIECES; ++piece)
        if (piece != cMainTurret)
            Battle().Fort()->Piece(piece)->TakeDamage(1000);
    Battle().NextRound();
    EXPECT_EQ(Played(), "T6 D6 C A5 A4");
    Battle().Fort()->Piece(cMainTurret)->TakeDamage(1000);
    Battle().NextRound();
    EXPECT_EQ(Played(), "D6 A5 A4");
}

TEST_F(SiegeOrder, NoCatapultIsLeftPendingWhenNoAttackerActs)
{
    SetUpSiege({});
    Attacker(0).SetBlind(true, 2);
    Attacker(1).SetBlind(true, 2);
    Battle().NextRound();
    EXPECT_EQ(Played(), "D6");
    // The catapult waits for an attacker's turn, and with both groups blind none came, so it is
    // still pending after the round.
    EXPECT_TRUE(Battle().TurnSeq().CatapultPending());
    for (int32_t piece = 0; piece < FORT_PIECES; ++piece)
        Battle().Fort()->Piece(piece)->TakeDamage(1000);
    // Only the first group sees again, so A4 stays out of the next round; with every piece
    // destroyed, that round has no catapult turn either.
    Attacker(0).SetBlind(false, 1);
    Battle().NextRound();
    EXPECT_FALSE(Battle().TurnSeq().CatapultPending());
    EXPECT_EQ(Played(), "D6 A5");
}

} // namespace
