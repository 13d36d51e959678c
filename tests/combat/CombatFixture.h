// SPDX-License-Identifier: GPL-3.0-or-later
// What the combat tests share: a side with an army of its own, a controller that records what the battle
// reports, and a battle set up between two such sides on a world whose generator the test seeds.
#pragma once

#include "combat/iBattleActEvent.h"
#include "combat/iBattleActSiege.h"
#include "combat/iBattleActStrike.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "world/TestArmy.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace combattest {

// Creature types of the table with the abilities the tests need.
enum Creature : int32_t
{
    PEASANT = 0,   // walker, 1 hit point in 2, damage 1
    ARCHER = 1,    // shoots twice
    PIKEMAN = 2,   // defence 9
    CAVALRY = 4,   // two cells, charges
    PALADIN = 5,   // strikes twice
    WOLF = 8,      // two cells, walks, strikes twice
    TROLL = 10,    // regenerates
    CYCLOPS = 11,  // breath: strikes the cell behind the target too
    GOLEM = 14,    // lifeless, a quarter of spell damage
    ROC = 15,      // two cells, flies
    MAGE = 16,     // shoots without a melee penalty
    GARGOYLE = 19, // flies, lifeless
    GRIFFIN = 20,  // two cells, flies, retaliates without limit
    HYDRA = 22,    // two cells, strikes all around, no retaliation
    SPRITE = 24,   // flies, no retaliation
    DWARF = 25,    // resists magic
    SKELETON = 30, // undead
    VAMPIRE = 33,  // drains life
    LICH = 34,     // undead, shoots a death cloud
    GHOST = 38,    // raises ghosts
    GENIE = 39,    // destroys half
};

// A side with an army of its own; kind, owner and stats as the test sets them.
class TestSide final : public iDerivedObj<TestSide, iBattleMember>
{
public:
    TestSide(iGameWorld& world, int32_t side, BattleMemberKind kind = BMK_HERO)
        : iDerivedObj(world, kind, side, m_object)
    {
    }
    int32_t OwnerId() const override { return owner; }
    iArmy& Army() override { return army; }
    const iArmy& ConstArmy() const override { return army; }
    iHero* Hero() const override { return hero; }
    iStatSet& Modifiers() { return m_stats; }

    iArmy army;
    int32_t owner = -1;
    iHero* hero = nullptr;

private:
    iRootObj m_object;
};

class RecordingController final : public iBattleController
{
public:
    explicit RecordingController(bool actingGroupOnly = true) : iBattleController(actingGroupOnly, true) {}
    void OnBegin() override {}
    void Run() override {}
    void OnEnd() override {}
    void AddLogLine(const iString& text) override { log.push_back(text.ToUtf8()); }
    void ShowCellText(const iString& text, const iPoint& cell) override
    {
        cellTexts.push_back(text.ToUtf8());
        cells.push_back(cell);
    }

    std::vector<std::string> log;
    std::vector<std::string> cellTexts;
    std::vector<iPoint> cells;
};

// The kind of an action as the tests name it: a retaliation is "retaliate", any other melee strike "strike".
inline std::string ActionName(iBattleAct& act)
{
    if (const iBattleActMelee* melee = DynamicCast<iBattleActMelee>(&act))
        return melee->IsRetaliation() ? "retaliate" : "strike";
    if (DynamicCast<iBattleActMove>(&act))
        return "move";
    if (DynamicCast<iBattleActRotate>(&act))
        return "rotate";
    if (DynamicCast<iBattleActShot>(&act))
        return "shot";
    if (DynamicCast<iBattleActDelay>(&act))
        return "delay";
    if (DynamicCast<iBattleActGoodMorale>(&act))
        return "good-morale";
    if (DynamicCast<iBattleActBadMorale>(&act))
        return "bad-morale";
    if (DynamicCast<iBattleActGoodLuck>(&act))
        return "good-luck";
    if (DynamicCast<iBattleActBadLuck>(&act))
        return "bad-luck";
    if (DynamicCast<iBattleActCatapult>(&act))
        return "catapult";
    if (DynamicCast<iBattleActTurret>(&act))
        return "turret";
    if (const iBattleActGate* gate = DynamicCast<iBattleActGate>(&act))
        return gate->IsEntering() ? "open" : "close";
    if (DynamicCast<iBattleActMoat>(&act))
        return "moat";
    return "?";
}

// A world for the generator, two sides and a controller with its battle; groups made alone are owned here.
class CombatTest : public ::testing::Test
{
protected:
    CombatTest() { world.Random() = 12345; }

    // A group outside any roster, on the cell with the side's facing, with no morale to roll.
    iBattleGroup& MakeGroup(TestSide& side, int32_t type, int32_t count, const iPoint& cell = {0x7FFF, 0x7FFF})
    {
        groups.push_back(std::make_unique<iBattleGroup>(iArmyStack{type, count}, 0, side, controller, 0));
        iBattleGroup& group = *groups.back();
        if (IsOnField(cell)) {
            group.UpdatePassability(battleField, nullptr);
            group.SetPos(cell);
        }
        return group;
    }

    // The game data, for heroes and castles; read on first use.
    iGameData& Data()
    {
        if (!dataLoaded) {
            EXPECT_EQ(data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
            data.PrepareGame(world.Random());
            dataLoaded = true;
        }
        return data;
    }
    // A hero of the game data without owner, owned by the test.
    iHero& MakeHero(uint16_t id = 0)
    {
        heroes.emplace_back(Data().TakeHero(id));
        EXPECT_NE(heroes.back(), nullptr);
        return *heroes.back();
    }
    // A 16 x 12 map with a human player (id 0) and a computer player (id 3), for battles between their heroes.
    void AddHumanAndComputer()
    {
        Data();
        ASSERT_TRUE(world.InitMap(16, 12));
        human = world.AddPlayer(PAT_ANY, 0, 1, PCT_HUMAN);
        computer = world.AddPlayer(PAT_ANY, 3, 2, PCT_COMPUTER);
    }
    // The first large castle of the game data, where every fortification building exists.
    const iCastleTemplate& LargeCastle()
    {
        const iCastleTemplate* large = nullptr;
        for (uint32_t i = 0; const iCastleTemplate* tmpl = Data().GetCastleTemplate(i); ++i)
            if (!large && tmpl->GetSize() == 3)
                large = tmpl;
        EXPECT_NE(large, nullptr);
        return *large;
    }
    // The defender becomes the garrison of a Citadel with the buildings built.
    iCastle& Besiege(std::initializer_list<int32_t> buildings)
    {
        Data();
        EXPECT_TRUE(world.InitMap(16, 12));
        auto* castle = new iCastle(LargeCastle(), {4, 4}, u"Harrowgate", false, world);
        world.AddCastle(castle);
        for (int32_t id : buildings) {
            EXPECT_NE(castle->Buildings().Find(id), nullptr) << id;
            castle->Buildings().Find(id)->SetState(BS_BUILT);
        }
        castle->Garrison() = defender.army;
        siegeSide = std::make_unique<iCastleMember>(world, *castle);
        return *castle;
    }

    // The battle between the two sides' armies; every group's morale is set to 0 so no roll changes a turn.
    void SetUpBattle()
    {
        iBattleInfo info;
        info.attacker = &attacker;
        info.defender = siegeSide ? static_cast<iBattleMember*>(siegeSide.get()) : &defender;
        controller.Battle().Setup(info);
        for (iBattleRoster* roster : {&controller.Battle().Attackers(), &controller.Battle().Defenders()})
            for (iBattleGroup* group : roster->Groups())
                group->Stats()[STAT_MORALE] = 0;
    }
    using Stands = std::initializer_list<std::pair<iArmyStack, iPoint>>;
    // The battle between the attacker's groups and the defender's, each group moved to its cell, the
    // attackers facing right and the defenders left. The first attacker group gets the lead speed, every
    // defender group the defender speed unless it is 0.
    void SetUpStanding(Stands attackers, Stands defenders, int32_t leadSpeed, int32_t defenderSpeed = 0)
    {
        int32_t slot = 0;
        for (const auto& [stack, cell] : attackers)
            attacker.army.SetStack(slot++, stack.type, stack.count);
        slot = 0;
        for (const auto& [stack, cell] : defenders)
            defender.army.SetStack(slot++, stack.type, stack.count);
        SetUpBattle();
        uint32_t i = 0;
        for (const auto& [stack, cell] : attackers)
            Put(Attacker(i++), cell, BF_RIGHT);
        i = 0;
        for (const auto& [stack, cell] : defenders)
            Put(Defender(i++), cell, BF_LEFT);
        SetSpeed(Attacker(0), leadSpeed);
        for (uint32_t d = 0; defenderSpeed != 0 && d < Battle().Defenders().Groups().GetSize(); ++d)
            SetSpeed(Defender(d), defenderSpeed);
    }
    // The first round begins as a controller starts it: morale and luck 0 leave no roll to chance.
    void Begin()
    {
        Battle().NextRound();
        Battle().PrepareActions();
    }
    // Plays the queued actions to the end, as an automatic battle does.
    void PlayQueue()
    {
        while (Battle().CurrentAction())
            delete Battle().PlayNext();
    }
    // The queued actions, from the one being played on, separated by spaces.
    std::string Queued()
    {
        std::string names;
        for (iBattleAct& act : Battle().ActionQueue())
            names += (names.empty() ? "" : " ") + ActionName(act);
        return names;
    }
    // The first queued action of the kind, or null.
    template <class T> T* FirstQueued()
    {
        for (iBattleAct& act : Battle().ActionQueue())
            if (T* found = DynamicCast<T>(&act))
                return found;
        return nullptr;
    }
    // A siege round begins with the catapult: it fires as the AI would and the next entry acts.
    void LetTheCatapultFire()
    {
        if (DynamicCast<iCatapultEntry>(Battle().ActingEntry())) {
            delete Battle().CatapultTurn(-1);
            PlayQueue();
            Battle().NextTurn();
        }
    }
    static void SetSpeed(iBattleGroup& group, int32_t speed)
    {
        group.Stats()[STAT_SPEED] = speed - group.Creature().speed;
    }
    // Moves a group to the cell with the facing, as if it had walked there.
    void Put(iBattleGroup& group, const iPoint& cell, int32_t facing)
    {
        if (group.Facing() != facing)
            group.Rotate();
        group.SetPos(cell);
    }
    iBattle& Battle() { return controller.Battle(); }
    iBattleGroup& Attacker(uint32_t i) { return *Battle().Attackers().Groups()[i]; }
    iBattleGroup& Defender(uint32_t i) { return *Battle().Defenders().Groups()[i]; }

    iGameData data;
    bool dataLoaded = false;
    iGameWorld world{data};
    TestSide attacker{world, BSIDE_ATTACKER};
    TestSide defender{world, BSIDE_DEFENDER};
    std::unique_ptr<iCastleMember> siegeSide;
    iPlayer* human = nullptr;
    iPlayer* computer = nullptr;
    std::vector<std::unique_ptr<iHero>> heroes;
    RecordingController controller;
    iBattleGrid battleField = [] {
        iBattleGrid field;
        field.fill(CK_FREE);
        return field;
    }();
    std::vector<std::unique_ptr<iBattleGroup>> groups;
};

} // namespace combattest
